#include "stage/STAGE2.h"

#include "stage/RoomTemplate.h"

namespace {
ButtonPtr placedEgg(const char* picture, float x, float y) {
  auto b = eng::Button::make(Global::tex(picture));
  b->x = x, b->y = y;
  return b;
}
}  // namespace

void STAGE2::Create_stage() {
  Global::count_hint = 0;
  Global::turn_hint = 0;
  // The places never change: the X-ray shows the eggs exactly as they lie here.
  img_mark = eng::Image::make(Global::tex("img_mark2"));
  img_mark->x = 150, img_mark->y = 200;
  btn_red = placedEgg("btn_egg_red", 300, 280);
  btn_green = placedEgg("btn_egg_green", 350, 350);
  btn_blue = placedEgg("btn_egg_blue", 400, 270);
  btn_sky = placedEgg("btn_egg_sky", 450, 340);
  btn_yellow = placedEgg("btn_egg_yellow", 500, 270);
}

void STAGE2::init_stage() {
  room::beginEntry(STAGE_NUMBER, "img_back2");
  room::setDoor("img_door1", 370, 90);
  room::setCaption("title_002");
  // Later eggs lie on top where they overlap, and take the touch there. An egg that a wrong
  // tap removed comes back in its own place in the order.
  room::add({Global::text_title, Global::img_door, Global::btn_hint, img_mark, btn_red, btn_green, btn_blue,
             btn_sky, btn_yellow});
  room::setHintLabel();
  addTouchHandler();
}

void STAGE2::touch_event(eng::TouchEvent& e) {
  if (room::commonBegan(e, [this] { open_hint(); })) return;
  if (e.phase == eng::TouchPhase::Began) {
    for (auto* egg : {&btn_yellow, &btn_red, &btn_green, &btn_blue, &btn_sky}) {
      if (!*egg || e.target != egg->get()) continue;
      const bool key = *egg == btn_yellow;
      room::remove(*egg);  // gone at once, without a sound
      if (key) Open();
      else Die();
      return;
    }
  }
  room::commonEnded(e, STAGE_NUMBER, [this] { remove_stage(); }, [this] { init_stage(); });
}

void STAGE2::Open() { room::open(STAGE_NUMBER); }

void STAGE2::Die() { room::die(); }

void STAGE2::open_hint() { room::openHint(STAGE_NUMBER, 1, 1); }

void STAGE2::remove_stage() {
  room::leave();
  removeTouchHandler();
  room::remove({img_mark, btn_red, btn_green, btn_blue, btn_sky, btn_yellow});
  img_mark.reset();
  btn_red.reset(), btn_green.reset(), btn_blue.reset(), btn_sky.reset(), btn_yellow.reset();
}
