/*
 * Runs the board that two card rooms share: placing, turning and enabling the cards, sorting out
 * touches, and the timed preview. The cards live on Global, so they keep their state from one room
 * to the next and a room must reset them on entry. touch handles what is common to both rooms and
 * calls back into the room for picks, for dropping them and for starting a preview.
 */
#include "stage/CardSet.h"

#include "stage/RoomTemplate.h"

namespace cards {

void make() {
  if (!Global::btn_view) Global::btn_view = CButton::make(Global::tex("btn_view"));
  for (int k = 1; k <= kCards; ++k) {
    auto& c = Global::btn_card[k];
    if (!c) c = CButton::make(Global::tex(kBack));
    c->alphaWhenDisabled = 1;
  }
}

const CButtonPtr& card(int k) { return Global::btn_card[k]; }

int cardOf(const eng::DisplayObject* target) {
  // Before make has run the slots are empty, and a null target would otherwise match card 1.
  if (!target) return 0;
  for (int k = 1; k <= kCards; ++k)
    if (Global::btn_card[k].get() == target) return k;
  return 0;
}

eng::Point place(int k) {
  // Card 7 has i = 6, so it sits in column 1 of the second row, at x = 60 + 140 = 200 and y = 320.
  const int i = k - 1;
  return {60.0f + 140.0f * static_cast<float>(i % 5), i < 5 ? 150.0f : 320.0f};
}

void place() {
  for (int k = 1; k <= kCards; ++k) {
    const eng::Point p = place(k);
    card(k)->x = p.x, card(k)->y = p.y;
  }
}

void showFaces(const Faces& faces) {
  for (int k = 1; k <= kCards; ++k) card(k)->setUpState(Global::tex(faces[k]));
}

void showBacks() {
  auto back = Global::tex(kBack);
  for (int k = 1; k <= kCards; ++k) card(k)->setUpState(back);
}

void setEnabled(bool enabled) {
  for (int k = 1; k <= kCards; ++k) card(k)->enabled = enabled;
}

void add() {
  for (int k = 1; k <= kCards; ++k) room::add(card(k));
}

void remove() {
  for (int k = 1; k <= kCards; ++k) room::remove(card(k));
}

// With seconds = 3 the text reads 3 at once, 2 after 1000 ms and 1 after 2000 ms, and the end
// comes at 3000 ms. The end timeout uses this object, so stop must be called before a running
// Preview is destroyed.
void Preview::start(const TextFieldPtr& countdown, int seconds, const Faces& faces) {
  stop();
  countdown->setText(std::to_string(seconds));
  for (int step = 1; step < seconds; ++step)
    i_timer.push_back(
        eng::setTimeout([countdown, left = seconds - step] { countdown->setText(std::to_string(left)); }, 1000.0 * step));
  setEnabled(false);
  showFaces(faces);
  u_set1 = eng::setTimeout(
      [this, countdown] {
        // Zeroing the id makes running() false; the countdown steps were all due earlier, so their
        // ids are simply forgotten.
        u_set1 = 0;
        i_timer.clear();
        countdown->setText("");
        showBacks();
        setEnabled(true);
        if (Global::btn_view->i_position2 == 1) Global::btn_view->enabled = true;
      },
      1000.0 * seconds);
}

void Preview::stop() {
  for (auto id : i_timer) eng::clearTimeout(id);
  i_timer.clear();
  eng::clearTimeout(u_set1);
  u_set1 = 0;
}

bool touch(const eng::TouchEvent& e, const Faces& faces, const std::function<void(CButton&)>& pick,
           const std::function<void()>& forget, const std::function<void()>& preview) {
  if (e.phase != eng::TouchPhase::Began) return false;
  if (int k = cardOf(e.target)) {
    auto& c = *card(k);
    // True is returned even though nothing happens, so the caller treats the touch as dealt with.
    if (!c.enabled) return true;  // a preview is running: silently ignored
    Global::playEffect("sound_btn");
    c.setUpState(Global::tex(faces[k]));
    pick(c);
    return true;
  }
  if (!Global::btn_view || e.target != Global::btn_view.get()) return false;
  auto& view = *Global::btn_view;
  if (!view.enabled) return true;
  Global::playEffect("sound_btn");
  forget();
  view.enabled = false;
  // The tag drops to 0 after preview() has started, but the preview's end reads it seconds later,
  // finds 0 and leaves the button disabled. In the other branch it finds 1 and enables the button
  // again.
  if (Global::count_hint == 0) {
    if (view.i_position2 == 1) preview();
    view.i_position2 = 0;
  } else {
    view.i_position2 = 1;
    preview();
  }
  return true;
}

}  // namespace cards
