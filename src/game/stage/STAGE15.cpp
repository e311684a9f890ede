/*
 * Records presses of two tagged buttons in _arr and compares the full sequence with kAnswer on the
 * fifth. Touch handling passes the pressed button to check_value, which needs the tags that
 * init_stage assigns. Only init_stage empties _arr, so after a judgement the array stays full
 * until the room is entered again.
 */
#include "stage/STAGE15.h"

#include <algorithm>

#include "stage/RoomTemplate.h"

void STAGE15::Create_stage() {
  Global::count_hint = 0;
  Global::turn_hint = 0;
  btn_left = CButton::make(Global::tex("btn_left"));
  btn_right = CButton::make(Global::tex("btn_right"));
}

void STAGE15::init_stage() {
  room::beginEntry(STAGE_NUMBER, "img_back7");
  room::setDoor("img_door2", 305, 170, 1.3f, 1.3f);
  room::setCaption("title_015");
  room::add({Global::text_title, Global::img_door, Global::btn_hint});

  _arr.fill(0);
  btn_left->x = 230, btn_left->y = 380;
  btn_left->i_position = 1;
  btn_right->x = 500, btn_right->y = 380;
  btn_right->i_position = 2;
  room::add({btn_left, btn_right});

  room::setHintLabel();
  addTouchHandler();
}

void STAGE15::touch_event(eng::TouchEvent& e) {
  if (room::commonBegan(e, [this] { open_hint(); })) return;
  if (e.phase == eng::TouchPhase::Began) {
    for (auto* b : {&btn_left, &btn_right}) {
      if (!*b || e.target != b->get()) continue;
      check_value(*b);
      return;
    }
  }
  room::commonEnded(e, STAGE_NUMBER, [this] { remove_stage(); }, [this] { init_stage(); });
}

void STAGE15::check_value(const CButtonPtr& button) {
  // Zero can mark a free place because the tags are 1 and 2. After left, left the array is 1, 1,
  // 0, 0, 0, so a right press writes 2 at index 2.
  auto place = std::find(_arr.begin(), _arr.end(), 0);
  if (!button || place == _arr.end()) return;
  Global::playEffect("sound_btn");
  *place = button->i_position;
  if (place + 1 != _arr.end()) return;
  if (_arr == kAnswer) Open();
  else Die();
}

void STAGE15::Open() { room::open(STAGE_NUMBER); }

void STAGE15::Die() { room::die(); }

void STAGE15::open_hint() { room::openHint(STAGE_NUMBER, 1, 1); }

void STAGE15::remove_stage() {
  room::leave();
  removeTouchHandler();
  room::remove({btn_left, btn_right});
  btn_left.reset(), btn_right.reset();
}
