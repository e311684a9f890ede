/*
 * Runs a room answered on the shared number pad. The clue picture is the room's own: Create_stage
 * makes it and init_stage shows it beside the pad. A touch goes to the common controls, then to
 * the pad, and reaches the common end-of-touch step if neither took it.
 */
#include "stage/STAGE19.h"

#include "stage/RoomTemplate.h"

void STAGE19::Create_stage() {
  Global::count_hint = 0;
  Global::turn_hint = 0;
  img_mark6 = eng::Image::make(Global::tex("img_mark6"));
}

void STAGE19::init_stage() {
  room::beginEntry(STAGE_NUMBER, "img_back5");
  room::setDoor("img_door2", 480, 210, 0.7f, 0.45f);
  room::setCaption("title_019");
  room::add({Global::text_title, Global::img_door, Global::btn_hint});

  img_mark6->x = 30, img_mark6->y = 100;
  room::add(img_mark6);
  pad::show(pad::roomDigits({420, 120}, {420, 380}));

  room::setHintLabel();
  addTouchHandler();
}

void STAGE19::touch_event(eng::TouchEvent& e) {
  if (room::commonBegan(e, [this] { open_hint(); })) return;
  if (pad::touch(e, kPad, [this] { Open(); }, [this] { Die(); })) return;
  room::commonEnded(e, STAGE_NUMBER, [this] { remove_stage(); }, [this] { init_stage(); });
}

// The clue and the pad stay under either sequence; the replay's entry empties the entry.
void STAGE19::Open() { room::open(STAGE_NUMBER); }

void STAGE19::Die() { room::die(); }

void STAGE19::open_hint() { room::openHint(STAGE_NUMBER, 1, 1); }

void STAGE19::remove_stage() {
  room::leave();
  removeTouchHandler();
  room::remove(img_mark6);
  img_mark6.reset();
  // The digit keys are shared, so they are hidden here, while the clue above is released.
  pad::hide(pad::Keys::Digits);
}
