#include "stage/STAGE14.h"

#include "Popup/Talk.h"
#include "stage/RoomTemplate.h"

namespace {
ButtonPtr placedDoor(const char* picture, float x, float y) {
  auto b = eng::Button::make(Global::tex(picture));
  b->x = x, b->y = y;
  return b;
}
}  // namespace

void STAGE14::Create_stage() {
  Global::count_hint = 0;
  Global::turn_hint = 0;
  // The keys are shared with room 18 and made by whichever of the two comes first.
  pad::makeSyllableKeys();
  pad::styleSyllableKeys();
  btn_door5 = placedDoor("btn_door5", 30, 270);
  btn_door6 = placedDoor("btn_door6", 180, 330);
  btn_door7 = placedDoor("btn_door7", 270, 240);
}

void STAGE14::init_stage() {
  room::beginEntry(STAGE_NUMBER, "img_back6");
  stageNum = 1;
  room::setDoor("img_door2", 580, 210, 0.8f, 0.8f);
  room::setCaption("title_014");
  room::add({Global::text_title, Global::img_door, Global::btn_hint});

  // The frame and the entry line first, then the doors, then the keys, confirm and clear.
  pad::writeLabels(kLabels);
  pad::show(pad::roomSyllables({420, 120}, {420, 380}), {btn_door5, btn_door6, btn_door7});

  room::setHintLabel();
  addTouchHandler();
}

void STAGE14::touch_event(eng::TouchEvent& e) {
  if (room::commonBegan(e, [this] { open_hint(); })) return;
  if (pad::touch(e, kPad, [this] { Open(); }, [this] { Die(); })) return;
  if (e.phase == eng::TouchPhase::Ended) {
    // A door speaks when the touch that began on it ends, wherever the finger is lifted.
    const std::pair<ButtonPtr*, const char*> doors[] = {
        {&btn_door5, "talk14_001"}, {&btn_door6, "talk14_002"}, {&btn_door7, "talk14_003"}};
    for (auto& [door, line] : doors) {
      if (!*door || e.target != door->get()) continue;
      Global::playEffect("sound_btn");
      stageNum = 4;
      Global::_talk->set_text(1, Global::text(line));
      Global::_talk->init_Talk();
      return;
    }
  }
  room::commonEnded(e, STAGE_NUMBER, [this] { remove_stage(); }, [this] { init_stage(); });
}

// The doors and the pad stay under either sequence; the replay's entry empties the entry.
void STAGE14::Open() { room::open(STAGE_NUMBER); }

void STAGE14::Die() { room::die(); }

void STAGE14::open_hint() { room::openHint(STAGE_NUMBER, 1, 1); }

void STAGE14::remove_stage() {
  room::leave();
  removeTouchHandler();
  // The keys stay on Global for room 18; their labels go with this room.
  pad::hide(pad::Keys::Syllables);
  room::remove({btn_door5, btn_door6, btn_door7});
  btn_door5.reset(), btn_door6.reset(), btn_door7.reset();
}

void STAGE14::rootTap() { room::closeTalkOnTap(stageNum); }
