/*
 * Plays a room where one of five wires must be cut: red opens the door, the others lose.
 * Create_stage makes the pieces, init_stage places them and starts a blinking patch, and a touch
 * on a wire leads through cut to Open or Die. Both stop the blinking but keep the pieces, since a
 * replay calls init_stage again without creating them; remove_stage releases them.
 */
#include "stage/STAGE1.h"

#include "stage/RoomTemplate.h"

void STAGE1::Create_stage() {
  Global::count_hint = 2;  // both hints of the first room are free
  Global::turn_hint = 1;
  img_mark1 = eng::Image::make(Global::tex("img_mark1"));
  img_dark = eng::Image::make(Global::tex("img_dark"));
  btn_yellow = eng::Button::make(Global::tex("btn_Line_yellow"));
  btn_blue = eng::Button::make(Global::tex("btn_Line_blue"));
  btn_sky = eng::Button::make(Global::tex("btn_Line_sky"));
  btn_red = eng::Button::make(Global::tex("btn_Line_red"));
  btn_green = eng::Button::make(Global::tex("btn_Line_green"));
  img_cut = eng::Image::make(Global::tex("img_cut"));
}

void STAGE1::init_stage() {
  if (Global::so->stage() == 0) Global::so->setStage(1);
  room::beginEntry(STAGE_NUMBER, "img_back1");
  room::setDoor("img_door1", 560, 130, 0.7f, 1.2f);
  room::setCaption("title_001");

  img_mark1->x = 25, img_mark1->y = 90;
  img_dark->x = 54, img_dark->y = 195;
  btn_red->x = 312, btn_red->y = 260;
  btn_yellow->x = 312, btn_yellow->y = 110;
  btn_green->x = 312, btn_green->y = 310;
  btn_sky->x = 312, btn_sky->y = 210;
  btn_blue->x = 312, btn_blue->y = 160;
  // Only x is fixed here; cut sets y from the wire that was touched.
  img_cut->x = 450;
  // A replay reuses this piece, so the mark left by the losing cut has to be hidden again.
  img_cut->visible = false;

  room::add({Global::text_title, img_mark1, img_dark, Global::img_door, Global::btn_hint, btn_red, btn_yellow,
             btn_green, btn_sky, btn_blue, img_cut});

  // Exactly one blinking interval runs while the room can be played: an entry first stops one that
  // may still run. The patch keeps whatever state it had (a fresh entry starts with it shown).
  eng::clearInterval(count_block);
  count_block = eng::setInterval([this] { img_dark->visible = !img_dark->visible; }, 1500);

  room::setHintLabel();
  addTouchHandler();
}

void STAGE1::touch_event(eng::TouchEvent& e) {
  if (room::commonBegan(e, [this] { open_hint(); })) return;
  if (e.phase == eng::TouchPhase::Began) {
    for (auto* wire : {&btn_yellow, &btn_blue, &btn_sky, &btn_green, &btn_red}) {
      if (e.target == wire->get()) {
        cut(*wire);
        return;
      }
    }
  }
  room::commonEnded(e, STAGE_NUMBER, [this] { remove_stage(); }, [this] { init_stage(); });
}

void STAGE1::cut(const ButtonPtr& wire) {
  Global::playEffect("sound_knock");
  // The mark sits slightly below the wire's top: yellow at 110 puts it at 120, red at 260 puts it
  // at 280.
  img_cut->y = wire->y + (wire == btn_yellow ? 10 : 20);
  img_cut->visible = true;
  if (wire == btn_red) Open();
  else Die();
}

void STAGE1::Open() {
  eng::clearInterval(count_block);
  // Zeroed so that the later clear in init_stage or remove_stage does not act on a handle that has
  // already ended.
  count_block = 0;
  room::open(STAGE_NUMBER);
}

void STAGE1::Die() {
  eng::clearInterval(count_block);
  count_block = 0;
  room::die();
}

// One line per hint: hint 1 reads "hint1_001" and hint 2 "hint1_002".
void STAGE1::open_hint() { room::openHint(STAGE_NUMBER, 1, 1); }

void STAGE1::remove_stage() {
  room::leave();
  removeTouchHandler();
  // Stopped before img_dark is reset below, because the interval's callback dereferences it.
  eng::clearInterval(count_block);
  count_block = 0;
  room::remove({img_mark1, img_dark, btn_yellow, btn_blue, btn_sky, btn_red, btn_green});
  if (img_cut) img_cut->visible = false;
  room::remove(img_cut);
  img_mark1.reset(), img_dark.reset(), img_cut.reset();
  btn_yellow.reset(), btn_blue.reset(), btn_sky.reset(), btn_red.reset(), btn_green.reset();
}
