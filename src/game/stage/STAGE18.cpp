/*
 * Runs a room answered on the shared syllable pad. Create_stage makes the clue and the keys,
 * init_stage lays them out, and touch_event offers each touch to the common controls first, then
 * to the pad, which ends in Open or Die. remove_stage takes the setup down again.
 */
#include "stage/STAGE18.h"

#include "stage/RoomTemplate.h"

void STAGE18::Create_stage() {
  Global::count_hint = 0;
  Global::turn_hint = 0;
  img_mark5 = eng::Image::make(Global::tex("img_mark5"));
  pad::makeSyllableKeys();
}

void STAGE18::init_stage() {
  room::beginEntry(STAGE_NUMBER, "img_back5");
  room::setDoor("img_door2", 480, 210, 0.7f, 0.45f);
  room::setCaption("title_018");
  room::add({Global::text_title, Global::img_door, Global::btn_hint});

  pad::styleSyllableKeys();
  const auto layout = pad::roomSyllables({420, 120}, {420, 380});
  // Placing and showing use the same layout, and the labels go on in between, so the keys are
  // ready before they appear.
  pad::place(layout);
  pad::writeLabels(kLabels);
  img_mark5->x = 100, img_mark5->y = 70;
  room::add(img_mark5);
  pad::show(layout);

  room::setHintLabel();
  addTouchHandler();
}

void STAGE18::touch_event(eng::TouchEvent& e) {
  if (room::commonBegan(e, [this] { open_hint(); })) return;
  if (pad::touch(e, kPad, [this] { Open(); }, [this] { Die(); })) return;
  room::commonEnded(e, STAGE_NUMBER, [this] { remove_stage(); }, [this] { init_stage(); });
}

// The clue and the pad stay under either sequence; the replay's entry empties the entry.
void STAGE18::Open() { room::open(STAGE_NUMBER); }

void STAGE18::Die() { room::die(); }

void STAGE18::open_hint() { room::openHint(STAGE_NUMBER, 1, 1); }

void STAGE18::remove_stage() {
  room::leave();
  removeTouchHandler();
  room::remove(img_mark5);
  img_mark5.reset();
  pad::hide(pad::Keys::Syllables);
}
