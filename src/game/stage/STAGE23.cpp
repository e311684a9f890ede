/*
 * Runs a room solved on a door-lock panel. The room holds the clue picture, while the lock member
 * handles the panel and calls Open or Die. init_stage adds the lock after the picture, and
 * remove_stage takes both away.
 */
#include "stage/STAGE23.h"

#include "stage/RoomTemplate.h"

void STAGE23::Create_stage() {
  Global::count_hint = 0;
  Global::turn_hint = 0;
  img_pic = eng::Image::make(Global::tex("img_pic"));
}

void STAGE23::init_stage() {
  room::beginEntry(STAGE_NUMBER, "img_back3");
  room::setDoor("img_door2", 325, 90);
  room::setCaption("title_023");
  room::add({Global::text_title, Global::img_door});
  img_pic->x = 230, img_pic->y = 260;
  room::add(img_pic);
  lock.addLock();
  room::add(Global::btn_hint);
  room::setHintLabel();
  addTouchHandler();
}

void STAGE23::touch_event(eng::TouchEvent& e) {
  if (room::commonBegan(e, [this] { open_hint(); })) return;
  // The lock sees a touch before the common end-of-touch step, and a touch it takes goes no
  // further.
  if (lock.touch(e, [this] { Open(); }, [this] { Die(); })) return;
  room::commonEnded(e, STAGE_NUMBER, [this] { remove_stage(); }, [this] { init_stage(); });
}

void STAGE23::Open() {
  // The panel is closed before the sequence starts, here as in Die.
  lock.hide_Number_Panel();
  room::open(STAGE_NUMBER);
}

void STAGE23::Die() {
  lock.hide_Number_Panel();
  room::die();
}

void STAGE23::open_hint() { room::openHint(STAGE_NUMBER, 2, 2); }

void STAGE23::remove_stage() {
  room::leave();
  removeTouchHandler();
  room::remove(img_pic);
  img_pic.reset();
  lock.removeLock();
}
