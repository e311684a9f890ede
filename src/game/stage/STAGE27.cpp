/*
 * Shows a wall picture as the riddle and leaves typing and judging to the door lock, whose
 * callbacks lead to Open or Die. Create_stage makes the picture that init_stage places, and
 * remove_stage releases it, so the three have to run in that order.
 */
#include "stage/STAGE27.h"

#include "stage/RoomTemplate.h"

eng::TextureAtlas& STAGE27::getAtlas() { return room::atlas(stageTextureAtlas, STAGE_NUMBER); }

void STAGE27::Create_stage() {
  Global::count_hint = 0;
  Global::turn_hint = 0;
  img_wall = CImage::make(getAtlas().getTexture("wall.png"));
}

void STAGE27::init_stage() {
  room::beginEntry(STAGE_NUMBER, "img_back6");
  room::setDoor("img_door2", 580, 210, 0.8f, 0.8f);
  room::showTalkChoices();
  room::setCaption("title_027", "title_027_1", "title_027_2");
  room::add({Global::text_title, Global::text_sub1, Global::text_sub2, Global::img_door});
  img_wall->x = 55, img_wall->y = 190;
  room::add(img_wall);
  lock.addLock();
  room::add(Global::btn_hint);
  room::setHintLabel();
  addTouchHandler();
}

void STAGE27::touch_event(eng::TouchEvent& e) {
  if (room::commonBegan(e, [this] { open_hint(); })) return;
  if (lock.touch(e, [this] { Open(); }, [this] { Die(); })) return;
  room::commonEnded(e, STAGE_NUMBER, [this] { remove_stage(); }, [this] { init_stage(); });
}

// The panel is hidden first, so that it is not left up during the success sequence.
void STAGE27::Open() {
  lock.hide_Number_Panel();
  room::open(STAGE_NUMBER);
}

void STAGE27::Die() {
  lock.hide_Number_Panel();
  room::die();
}

// Hint 1 is the picture "hint1.png" of this room's atlas; hint 2 two lines of text.
void STAGE27::open_hint() { room::openHint(STAGE_NUMBER, 0, 2, 1); }

void STAGE27::remove_stage() {
  room::leave(true);
  removeTouchHandler();
  for (auto* sub : {&Global::text_sub1, &Global::text_sub2}) {
    (*sub)->setText("");
    room::remove(*sub);
  }
  lock.hide_Number_Panel();
  lock.removeLock();
  room::remove(img_wall);
  // Only the picture is released; the atlas stays in its member, ready for the next Create_stage
  // or hintFrame.
  img_wall.reset();
}
