#include "stage/STAGE9.h"

#include "stage/RoomTemplate.h"

void STAGE9::Create_stage() {
  Global::count_hint = 0;
  Global::turn_hint = 0;
  img_mark4 = eng::Image::make(Global::tex("img_mark4"));
}

void STAGE9::init_stage() {
  room::beginEntry(STAGE_NUMBER, "img_back5");
  room::setDoor("img_door2", 480, 210, 0.7f, 0.45f);
  room::setCaption("title_009");
  room::add({Global::text_title, Global::img_door, Global::btn_hint});

  img_mark4->x = 30, img_mark4->y = 120;
  room::add(img_mark4);
  // The frame on the right; the replay's entry empties what the last attempt typed.
  pad::show(pad::roomDigits({420, 120}, {420, 380}));

  room::setHintLabel();
  addTouchHandler();
}

void STAGE9::touch_event(eng::TouchEvent& e) {
  if (room::commonBegan(e, [this] { open_hint(); })) return;
  if (pad::touch(e, kPad, [this] { Open(); }, [this] { Die(); })) return;
  room::commonEnded(e, STAGE_NUMBER, [this] { remove_stage(); }, [this] { init_stage(); });
}

// The card and the pad stay under either sequence.
void STAGE9::Open() { room::open(STAGE_NUMBER); }

void STAGE9::Die() { room::die(); }

// Two text hints of two lines each.
void STAGE9::open_hint() { room::openHint(STAGE_NUMBER, 2, 2); }

void STAGE9::remove_stage() {
  room::leave();
  removeTouchHandler();
  room::remove(img_mark4);
  img_mark4.reset();
  pad::hide(pad::Keys::Digits);
}
