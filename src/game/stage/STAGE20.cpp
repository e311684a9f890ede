/*
 * Runs a minefield of touchable boxes. Create_stage makes the boxes and one hidden bomb, and
 * init_stage puts them all back in place from kBoxes. A touch begin on a box goes to end_stage for
 * a mine or to remove_box for a safe one, which counts up to the opening of the room.
 */
#include "stage/STAGE20.h"

#include "stage/RoomTemplate.h"

void STAGE20::Create_stage() {
  Global::count_hint = 0;
  Global::turn_hint = 0;
  img_bomb = eng::Image::make(Global::tex("img_bomb"));
  for (int k = 1; k <= 22; ++k) btn_box[k] = eng::Button::make(Global::tex("btn_box"));
}

void STAGE20::init_stage() {
  room::beginEntry(STAGE_NUMBER, "img_back9");
  room::setDoor("img_door2", 250, 40, 2, 2);
  room::setCaption("title_020");
  room::add({Global::text_title, Global::img_door, Global::btn_hint});

  i_count = 0;
  img_bomb->visible = false;
  room::add(img_bomb);
  for (int k = 1; k <= 22; ++k) {
    const Box& b = kBoxes[k - 1];
    btn_box[k]->x = b.x, btn_box[k]->y = b.y;
  }
  for (int k = 1; k <= 22; ++k) {
    auto& box = *btn_box[k];
    // Tests the label's first character, so a box with an empty label gets no text styling.
    if (!*kBoxes[k - 1].label) continue;
    box.setFontName(Global::headerFont);
    box.setFontSize(30);
    box.setFontColor(0xFFFFFF);
    box.setText(kBoxes[k - 1].label);
  }
  // Added after the bomb, so a box is drawn over it.
  for (int k = 1; k <= 22; ++k) room::add(btn_box[k]);

  room::setHintLabel();
  addTouchHandler();
}

void STAGE20::touch_event(eng::TouchEvent& e) {
  if (room::commonBegan(e, [this] { open_hint(); })) return;
  if (e.phase == eng::TouchPhase::Began) {
    for (int k = 1; k <= 22; ++k) {
      // Box k is btn_box[k] but kBoxes[k - 1], as the button array leaves index 0 unused.
      if (!btn_box[k] || e.target != btn_box[k].get()) continue;
      if (kBoxes[k - 1].mine) end_stage(btn_box[k]);
      else remove_box(btn_box[k]);
      return;
    }
  }
  room::commonEnded(e, STAGE_NUMBER, [this] { remove_stage(); }, [this] { init_stage(); });
}

void STAGE20::remove_box(const ButtonPtr& box) {
  Global::playEffect("sound_btn");
  // The box leaves the screen but stays in btn_box, so init_stage can add it again for a replay.
  room::remove(box);
  if (++i_count == kSafeBoxes) Open();
}

void STAGE20::end_stage(const ButtonPtr& box) {
  Global::playEffect("sound_btn");
  room::remove(box);
  // The bomb sits 10 pixels in from the box's corner: the mine at (120, 310) puts it at (130,
  // 320).
  img_bomb->x = box->x + 10, img_bomb->y = box->y + 10;
  img_bomb->visible = true;
  Die();
}

// The mines stay standing under the success sequence, whose backdrop takes every touch.
void STAGE20::Open() { room::open(STAGE_NUMBER); }

void STAGE20::Die() { room::die(); }

void STAGE20::open_hint() { room::openHint(STAGE_NUMBER, 1, 3); }

void STAGE20::remove_stage() {
  room::leave();
  removeTouchHandler();
  room::remove(img_bomb);
  img_bomb.reset();
  for (auto& b : btn_box) {
    room::remove(b);
    b.reset();
  }
}
