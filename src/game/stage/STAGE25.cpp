/*
 * Sets up a room whose answer is typed on a number panel, with four signs laid out from kSigns as
 * the riddle. Touches go to the shared handling first, then to the lock, then to the shared
 * end-of-touch handling; the lock reports its verdict through callbacks that lead to Open or Die.
 * Create_stage has to fill the sign maps before init_stage places them.
 */
#include "stage/STAGE25.h"

#include "stage/RoomTemplate.h"

void STAGE25::Create_stage() {
  Global::count_hint = 0;
  Global::turn_hint = 0;
  img_sign.clear();
  text_sign.clear();
  for (int i = 1; i <= 4; ++i) {
    img_sign[i] = eng::Image::make(Global::tex("img_sign"));
    // Text centred in its field, as a field with no alignment set does.
    text_sign[i] = eng::TextField::make(150, 70, "", Global::headerFont, 30, 0xFFFFFF, false);
  }
}

void STAGE25::init_stage() {
  room::beginEntry(STAGE_NUMBER, "img_back6");
  room::setDoor("img_door2", 580, 210, 0.8f, 0.8f);
  room::setCaption("title_025");
  room::add({Global::text_title, Global::img_door});
  for (int i = 1; i <= 4; ++i) {
    // kSigns counts from 0 and the maps from 1, so sign 4 takes kSigns[3]: its picture goes to
    // 500, 280 and its text to 480, 305.
    const Sign& s = kSigns[i - 1];
    img_sign[i]->x = s.x, img_sign[i]->y = s.y;
    text_sign[i]->setText(s.text);
    text_sign[i]->x = s.x - 20, text_sign[i]->y = s.y + 25;
  }
  for (int i = 1; i <= 4; ++i) room::add({img_sign[i], text_sign[i]});
  lock.addLock();
  room::add(Global::btn_hint);
  room::setHintLabel();
  addTouchHandler();
}

void STAGE25::touch_event(eng::TouchEvent& e) {
  if (room::commonBegan(e, [this] { open_hint(); })) return;
  if (lock.touch(e, [this] { Open(); }, [this] { Die(); })) return;
  room::commonEnded(e, STAGE_NUMBER, [this] { remove_stage(); }, [this] { init_stage(); });
}

void STAGE25::Open() {
  lock.hide_Number_Panel();
  room::open(STAGE_NUMBER);
}

void STAGE25::Die() {
  lock.hide_Number_Panel();
  room::die();
}

void STAGE25::open_hint() { room::openHint(STAGE_NUMBER, 1, 1); }

void STAGE25::remove_stage() {
  room::leave(true);
  removeTouchHandler();
  lock.removeLock();
  for (auto& [i, s] : img_sign) room::remove(s);
  for (auto& [i, t] : text_sign) room::remove(t);
  img_sign.clear();
  text_sign.clear();
  lock.hide_Number_Panel();
}
