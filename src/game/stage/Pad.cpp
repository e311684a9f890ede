/*
 * Runs one pad whose pieces and entry text live on Global, so the rooms share them and the entry
 * is simply the text of text1. show places the pieces, empties the entry and adds them to the
 * root; touch then types, clears or judges until hide takes them down. The layout says where
 * things go and the variant how touches behave, and both must name the same kind of keys.
 */
#include "stage/Pad.h"

#include "core/fonts.h"

namespace pad {

namespace {

void click() { Global::playEffect("sound_btn"); }

size_t keyCount(Keys keys) { return keys == Keys::Digits ? 9 : 16; }
size_t columnCount(Keys keys) { return keys == Keys::Digits ? 3 : 4; }

}  // namespace

Layout roomDigits(eng::Point frame, eng::Point entry) {
  return {Keys::Digits, frame, {50, 130, 210}, {30, 100, 175}, entry};
}

Layout roomSyllables(eng::Point frame, eng::Point entry) {
  Layout l{Keys::Syllables, frame, {40, 110, 180, 250}, {40, 95, 150, 205}, entry};
  l.entrySize = kSyllableEntrySize;
  return l;
}

Layout doorLock() {
  const eng::Point frame{230, 70};
  // The entry line lands at (230, 330), level with confirm, whose default offset puts it at (400,
  // 330).
  return {Keys::Digits, frame, {40, 120, 200}, {40, 110, 185}, {frame.x, frame.y + 260}};
}

const std::string& entry() { return Global::text1->text(); }

// Counting characters lets a syllable of several bytes use up one place of the limit.
size_t length() { return eng::utf8Length(entry()); }

void clearEntry() { Global::text1->setText(""); }

bool matches(const std::string& answer) { return entry() == answer; }

// Keys count from 1, so 0 or a tenth digit key gives null, as does a key not made yet.
eng::Button* key(Keys keys, int k) {
  if (k < 1 || static_cast<size_t>(k) > keyCount(keys)) return nullptr;
  if (keys == Keys::Digits) return Global::padKey(k).get();
  return Global::btn_black[k].get();
}

int keyOf(Keys keys, const eng::DisplayObject* target) {
  // Without this test a null target would equal the first key that does not exist and be reported
  // as touched.
  if (!target) return 0;
  for (int k = 1; static_cast<size_t>(k) <= keyCount(keys); ++k)
    if (target == key(keys, k)) return k;
  return 0;
}

bool check_value(const eng::Button& k, const Variant& v) {
  // Measured before anything is appended: with 7 digits the eighth still fits, with 8 the next is
  // refused.
  const bool room = length() < maxLength(v.keys);
  if (v.keys == Keys::Syllables) {
    click();
    if (room) Global::text1->setText(entry() + k.text());
    return room;
  }
  if (!room) {
    if (v.clickWhenFull) click();
    return false;
  }
  // The digit is the key's tag, never its picture (room 6's gray key still types "1").
  const auto* digit = dynamic_cast<const CButton*>(&k);
  // The click comes after this test, so a key that is not a CButton stays silent and types
  // nothing.
  if (!digit) return false;
  click();
  Global::text1->setText(entry() + std::to_string(digit->i_position));
  return true;
}

// The frame, entry line, confirm and clear must already exist, as they are used unchecked; missing
// keys are skipped.
void place(const Layout& l) {
  auto& frame = *Global::img_frame2;
  frame.x = l.frame.x, frame.y = l.frame.y;
  const size_t cols = columnCount(l.keys);
  for (int k = 1; static_cast<size_t>(k) <= keyCount(l.keys); ++k) {
    auto* b = key(l.keys, k);
    if (!b) continue;
    // Digit key 6 has i 5, so column 2 and row 1; roomDigits with its frame at (250, 45) puts it
    // at (460, 145).
    const size_t i = static_cast<size_t>(k - 1);
    const size_t col = i % cols, row = i / cols;
    if (col < l.columns.size()) b->x = l.frame.x + l.columns[col];
    if (row < l.rows.size()) b->y = l.frame.y + l.rows[row];
  }
  Global::text1->x = l.entry.x, Global::text1->y = l.entry.y;
  Global::text1->setBoxSize(l.entryWidth, Global::text1->boxHeight());
  // Set on each placing because both pads share text1: a digit pad shown after a syllable pad must
  // go from 26 back to 28.
  Global::text1->setFontSize(l.entrySize);
  Global::btn_confirm->x = l.frame.x + l.confirm.x, Global::btn_confirm->y = l.frame.y + l.confirm.y;
  Global::btn_clear->x = l.frame.x + l.clear.x, Global::btn_clear->y = l.frame.y + l.clear.y;
}

void show(const Layout& l, std::initializer_list<eng::DisplayObjectPtr> between) {
  place(l);
  clearEntry();
  auto& root = Global::root();
  root.addChild(Global::img_frame2);
  root.addChild(Global::text1);
  for (const auto& o : between)
    if (o) root.addChild(o);
  for (int k = 1; static_cast<size_t>(k) <= keyCount(l.keys); ++k)
    if (auto* b = key(l.keys, k)) root.addChild(b->shared_from_this());
  root.addChild(Global::btn_confirm);
  root.addChild(Global::btn_clear);
}

void hide(Keys keys) {
  clearEntry();
  // The syllable keys outlive the room, so old labels would otherwise still be on them when the
  // pad is next shown.
  if (keys == Keys::Syllables) clearLabels();
  auto& root = Global::root();
  root.removeChild(Global::img_frame2);
  root.removeChild(Global::text1);
  for (int k = 1; static_cast<size_t>(k) <= keyCount(keys); ++k)
    if (auto* b = key(keys, k)) root.removeChild(b);
  root.removeChild(Global::btn_confirm);
  root.removeChild(Global::btn_clear);
}

bool touch(const eng::TouchEvent& e, const Variant& v, const std::function<void()>& open,
           const std::function<void()>& die) {
  const eng::DisplayObject* t = e.target;
  if (!t) return false;
  // Judging leaves the entry as it stands; it is emptied by clear, hide or the next show.
  auto judge = [&] {
    click();
    if (matches(v.answer)) open();
    else die();
  };
  if (e.phase == eng::TouchPhase::Began) {
    // A touched key claims the touch even when the full entry takes nothing more.
    if (int k = keyOf(v.keys, t)) {
      check_value(*key(v.keys, k), v);
      return true;
    }
    if (t == Global::btn_confirm.get() && v.confirmOn == eng::TouchPhase::Began) {
      judge();
      return true;
    }
    if (t == Global::btn_clear.get()) {
      click();
      clearEntry();
      return true;
    }
    return false;
  }
  // When confirm acts on the end of a touch, its begin returns false above and is left to the
  // caller.
  if (e.phase == eng::TouchPhase::Ended && v.confirmOn == eng::TouchPhase::Ended &&
      t == Global::btn_confirm.get()) {
    judge();
    return true;
  }
  return false;
}

// Keys that exist are kept, so calling this again changes nothing.
void makeSyllableKeys() {
  for (int k = 1; k <= 16; ++k)
    if (!Global::btn_black[k]) Global::btn_black[k] = eng::Button::make(Global::tex("btn_black"));
}

void styleSyllableKeys() {
  for (int k = 1; k <= 16; ++k) {
    auto& b = Global::btn_black[k];
    if (!b) continue;
    b->setFontName(Global::headerFont);
    b->setFontSize(32);
    b->setFontColor(0xFFFFFF);
  }
}

// Key k takes labels[k - 1], so key 6, second in the second row, shows labels[5].
void writeLabels(const std::array<const char*, 16>& labels) {
  for (int k = 1; k <= 16; ++k)
    if (auto& b = Global::btn_black[k]) b->setText(labels[static_cast<size_t>(k - 1)]);
}

void clearLabels() {
  for (int k = 1; k <= 16; ++k)
    if (auto& b = Global::btn_black[k]) b->setText("");
}

}  // namespace pad
