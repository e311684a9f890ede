/*
 * Runs a room of four doors that must be pressed in a set order. Each press goes through
 * change_value, which writes the door's tag into the next place of _arr, hides the door, and
 * compares the row with kAnswer once it is full. init_stage clears the row and shows the doors
 * again, so an entry can reuse buttons that an earlier round hid.
 */
#include "stage/STAGE8.h"

#include "stage/RoomTemplate.h"

void STAGE8::Create_stage() {
  Global::count_hint = 0;
  Global::turn_hint = 0;
  btn1 = CButton::make(Global::tex("btn_door1"));
  btn2 = CButton::make(Global::tex("btn_door2"));
  btn3 = CButton::make(Global::tex("btn_door3"));
  btn4 = CButton::make(Global::tex("btn_door4"));
}

void STAGE8::init_stage() {
  room::beginEntry(STAGE_NUMBER, "img_back6");
  room::setDoor("img_door2", 580, 210, 0.8f, 0.8f);
  room::setCaption("title_008");
  room::add({Global::text_title, Global::img_door, Global::btn_hint});

  // Every entry, a replay included, starts with four doors and no press.
  i_value = 0;
  _arr = {0, 0, 0, 0};
  struct Place {
    const CButtonPtr& door;
    float x, y;
  };
  const Place places[] = {{btn1, 60, 270}, {btn2, 260, 270}, {btn3, 440, 270}, {btn4, 620, 275}};
  int tag = 1;
  for (const Place& p : places) {
    p.door->x = p.x, p.door->y = p.y;
    p.door->i_position = tag++;
    p.door->visible = true;
  }
  room::add({btn1, btn2, btn3, btn4});

  room::setHintLabel();
  addTouchHandler();
}

void STAGE8::touch_event(eng::TouchEvent& e) {
  if (room::commonBegan(e, [this] { open_hint(); })) return;
  if (e.phase == eng::TouchPhase::Began) {
    for (auto* door : {&btn1, &btn2, &btn3, &btn4}) {
      if (*door && e.target == door->get()) {
        change_value(*door);
        return;
      }
    }
  }
  room::commonEnded(e, STAGE_NUMBER, [this] { remove_stage(); }, [this] { init_stage(); });
}

void STAGE8::change_value(const CButtonPtr& door) {
  Global::playEffect("sound_btn");
  _arr[i_value] = door->i_position;
  // The index stops at 3, so it never runs past the fourth place.
  if (i_value < 3) ++i_value;
  door->visible = false;  // a hidden door cannot be pressed again
  // Tags run from 1 to 4, so 0 marks an open place: after doors 3 and 1 the row is 3, 1, 0, 0 and
  // nothing is judged yet.
  for (int d : _arr)
    if (d == 0) return;
  if (_arr == kAnswer) Open();
  else Die();
}

void STAGE8::Open() { room::open(STAGE_NUMBER); }

void STAGE8::Die() { room::die(); }

void STAGE8::open_hint() { room::openHint(STAGE_NUMBER, 1, 1); }

void STAGE8::remove_stage() {
  room::leave();
  removeTouchHandler();
  room::remove({btn1, btn2, btn3, btn4});
  btn1.reset(), btn2.reset(), btn3.reset(), btn4.reset();
}
