#include "stage/STAGE6.h"

#include "stage/RoomTemplate.h"

void STAGE6::Create_stage() {
  Global::count_hint = 0;
  Global::turn_hint = 0;
  img_mark3 = eng::Image::make(Global::tex("img_mark3"));
}

pad::Layout STAGE6::layout() {
  const float frameX = (800 - Global::img_frame2->width()) / 2 + 20;
  return pad::roomDigits({frameX, 45}, {250, 305});
}

void STAGE6::init_stage() {
  room::beginEntry(STAGE_NUMBER, "img_back5");
  room::setDoor("img_door2", 495, 210, 0.7f, 0.45f);
  room::setCaption("title_006");
  room::add({Global::text_title, Global::img_door, Global::btn_hint});

  img_mark3->x = 100, img_mark3->y = 150;
  img_mark3->setScale(0.95f);
  room::add(img_mark3);
  Global::btn1->setUpState(Global::tex("btn1_gray"));
  pad::show(layout());

  room::setHintLabel();
  addTouchHandler();
}

void STAGE6::touch_event(eng::TouchEvent& e) {
  if (room::commonBegan(e, [this] { open_hint(); })) return;
  if (pad::touch(e, kPad, [this] { Open(); }, [this] { Die(); })) return;
  room::commonEnded(e, STAGE_NUMBER, [this] { remove_stage(); }, [this] { init_stage(); });
}

// The clue and the pad stay under either sequence; the replay's entry empties the entry.
void STAGE6::Open() { room::open(STAGE_NUMBER); }

void STAGE6::Die() { room::die(); }

// Hint 1 is three lines of text; hint 2 is the memo's picture for this room.
void STAGE6::open_hint() { room::openHint(STAGE_NUMBER, 3, 0, 2); }

void STAGE6::remove_stage() {
  room::leave();
  removeTouchHandler();
  room::remove(img_mark3);
  img_mark3.reset();
  // Every other pad room finds the 1 key with its own picture.
  Global::btn1->setUpState(Global::tex("btn1"));
  pad::hide(pad::Keys::Digits);
}
