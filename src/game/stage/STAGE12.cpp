/*
 * Lets the player drag seven tagged cards into seven places and judges the order once the places
 * are full. Each touch that began on a card goes to the drag callbacks: moves keep the card under
 * the finger and light the places it covers, and a drop either snaps it into a place or sends it
 * home. _arr records which tag lies in which place and must change together with the card
 * positions, because the judgement reads _arr alone. Create_stage builds the objects, and
 * init_stage puts cards, places and _arr back to the start.
 */
#include "stage/STAGE12.h"

#include <string>

#include "stage/Drag.h"
#include "stage/RoomTemplate.h"

namespace {
constexpr float kSlotY = 330;
// Places stand 110 apart: place 1 starts at x = 30 and place 7 at x = 690.
float slotX(int k) { return 30.0f + 110.0f * static_cast<float>(k - 1); }

void centreOn(eng::DisplayObject& o, eng::Point p) {
  o.x = p.x - o.width() / 2;
  o.y = p.y - o.height() / 2;
}
}  // namespace

bool STAGE12::inWindow(const eng::DisplayObject& card, const eng::DisplayObject& slot) {
  return card.x >= slot.x - 30 && card.x <= slot.x + slot.width() - 40 && card.y >= slot.y - 50 &&
         card.y <= slot.y + slot.height() - 40;
}

// The order here is the tag order: init_stage gives entry t - 1 the tag t, and kAnswer is written
// in those tags, so reordering this list would change which cards open the door.
std::array<CButtonPtr, 7> STAGE12::cards() const {
  return {btn_king1, btn_4, btn_joker, btn_king2, btn_5, btn_king3, btn_10};
}

std::array<CImagePtr, 7> STAGE12::slots() const {
  return {img_card1, img_card2, img_card3, img_card4, img_card5, img_card6, img_card7};
}

void STAGE12::Create_stage() {
  Global::count_hint = 0;
  Global::turn_hint = 0;
  _quad = eng::Quad::make(800, 140, 0x000000);
  _title = eng::TextField::make(710, 200, "", Global::headerFont, 25, 0xFFFF7E, false);
  btn_king1 = CButton::make(Global::tex("btn_king1"));
  btn_4 = CButton::make(Global::tex("btn_4"));
  btn_joker = CButton::make(Global::tex("btn_joker"));
  btn_king2 = CButton::make(Global::tex("btn_king2"));
  btn_5 = CButton::make(Global::tex("btn_5"));
  btn_king3 = CButton::make(Global::tex("btn_king3"));
  btn_10 = CButton::make(Global::tex("btn_10"));
  for (CImagePtr* s : {&img_card1, &img_card2, &img_card3, &img_card4, &img_card5, &img_card6, &img_card7})
    *s = CImage::make(Global::tex("btn_card"));
}

void STAGE12::init_stage() {
  room::beginEntry(STAGE_NUMBER, "img_back7");
  room::setDoor("img_door2", 305, 170, 1.3f, 1.3f);

  _quad->alpha = 0.5f;
  room::add(_quad);
  _title->setText(Global::text("title_012"));
  _title->x = 20, _title->y = 10;
  _title->setHAlign(eng::HAlign::Left);
  _title->setVAlign(eng::VAlign::Top);
  room::add({_title, Global::img_door, Global::btn_hint});

  _arr = {0, 0, 0, 0, 0, 0, 0};
  const auto s = slots();
  for (int k = 1; k <= 7; ++k) {
    s[k - 1]->x = slotX(k), s[k - 1]->y = kSlotY;
    s[k - 1]->setTexture(Global::tex("btn_card"));
  }
  const auto c = cards();
  for (int t = 1; t <= 7; ++t) {
    c[t - 1]->i_position = t;
    c[t - 1]->x = home(t).x, c[t - 1]->y = home(t).y;
  }
  // The places first, then the cards in the order of their tags, so the cards lie over the places.
  for (const auto& slot : s) room::add(slot);
  for (const auto& card : c) room::add(card);

  room::setHintLabel();
  addTouchHandler();
}

CButtonPtr STAGE12::cardOf(const eng::TouchEvent& e) const {
  for (const auto& c : cards())
    if (c && e.target == c.get()) return c;
  return nullptr;
}

void STAGE12::touch_event(eng::TouchEvent& e) {
  if (room::commonBegan(e, [this] { open_hint(); })) return;  // a card does nothing at a touch begin

  // A touch that belongs to a card stops here in whatever phase it is, so it does not reach the
  // shared end handling below.
  if (CButtonPtr card = cardOf(e)) {
    drag::route(e, {
                       .move =
                           [this, card](eng::Point finger) {
                             centreOn(*card, finger);
                             // Every place is tested on each move, so one that the card has just
                             // left turns plain again.
                             for (const auto& slot : slots()) Set_Move(card, slot);
                           },
                       .drop =
                           [this, card](eng::Point finger) {
                             centreOn(*card, finger);
                             Set_end(card);
                           },
                       // Cut off by the confirm popup: home, its place freed, no place lit.
                       .dropOutside =
                           [this, card] {
                             goHome(card);
                             plainSlots();
                           },
                   });
    return;
  }
  room::commonEnded(e, STAGE_NUMBER, [this] { remove_stage(); }, [this] { init_stage(); });
}

void STAGE12::Set_Move(const CButtonPtr& card, const CImagePtr& slot) {
  if (inWindow(*card, *slot)) {
    slot->setTexture(Global::tex("img_card2"));
    room::add(card);  // above every other card while it is over a place
  } else {
    slot->setTexture(Global::tex("btn_card"));
  }
}

void STAGE12::Set_end(const CButtonPtr& card) {
  const int t = card->i_position;
  const auto s = slots();
  bool placed = false;
  // The lowest-numbered place whose window holds the card decides.
  for (int k = 0; k < 7 && !placed; ++k) {
    if (!inWindow(*card, *s[k])) continue;
    placed = true;
    // A place also counts as free for the card it already holds, so a card lifted a little and let
    // go there snaps back.
    if (_arr[k] == 0 || _arr[k] == t) {
      card->x = s[k]->x, card->y = s[k]->y;
      // The old place is cleared before the new one is written. With tag 3 moving from place 5 to
      // place 2, the other order would let forget() meet the fresh entry in place 2 first and wipe
      // it, leaving the card listed in place 5.
      forget(t);
      _arr[k] = t;
    } else {
      // Taken by another card, which stays: this one goes home, not back to a place it left.
      goHome(card);
      s[k]->setTexture(Global::tex("btn_card"));
    }
  }
  if (!placed) goHome(card);

  for (int v : _arr)
    if (v == 0) return;
  if (_arr == kAnswer) Open();
  else Die();
}

// Moves the card and frees its place in one step, so a card sent home no longer counts as placed.
// Tag 4, for example, returns to (370, 170).
void STAGE12::goHome(const CButtonPtr& card) {
  const int t = card->i_position;
  card->x = home(t).x, card->y = home(t).y;
  forget(t);
}

// A tag stands in at most one place, so the search stops at the first match. A card that came from
// home matches nothing, and _arr stays as it is.
void STAGE12::forget(int tag) {
  for (int& v : _arr)
    if (v == tag) {
      v = 0;
      return;
    }
}

void STAGE12::plainSlots() {
  for (const auto& s : slots())
    if (s) s->setTexture(Global::tex("btn_card"));
}

void STAGE12::Open() { room::open(STAGE_NUMBER); }

void STAGE12::Die() { room::die(); }

void STAGE12::open_hint() { room::openHint(STAGE_NUMBER, 4, 2); }

void STAGE12::remove_stage() {
  // The room never shows the shared caption line, so it leaves it alone.
  room::leave(false, false);
  removeTouchHandler();
  room::remove({_quad, _title});
  for (const auto& c : cards()) room::remove(c);
  for (const auto& s : slots()) room::remove(s);
  _quad.reset(), _title.reset();
  // The members are reset through their addresses, since cards() and slots() return arrays of
  // copied pointers, and resetting those would leave the members set.
  for (CButtonPtr* c : {&btn_king1, &btn_4, &btn_joker, &btn_king2, &btn_5, &btn_king3, &btn_10}) c->reset();
  for (CImagePtr* s : {&img_card1, &img_card2, &img_card3, &img_card4, &img_card5, &img_card6, &img_card7})
    s->reset();
}
