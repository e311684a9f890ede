/*
 * Runs three digit wheels that are compared with kAnswer after each turn, so there is no confirm
 * button and no losing move. A wheel's i_position is its digit and the text only mirrors it, which
 * is why the two are changed together. Create_stage makes the wheels, init_stage sets them to 0,
 * and touch_event passes a touch that ends on one to check_answer.
 */
#include "stage/STAGE29.h"

#include <string>

#include "stage/RoomTemplate.h"

eng::TextureAtlas& STAGE29::getAtlas() { return room::atlas(stageTextureAtlas, STAGE_NUMBER); }

void STAGE29::Create_stage() {
  Global::count_hint = 0;
  Global::turn_hint = 0;
  auto& atlas = getAtlas();
  img_wall = CImage::make(atlas.getTexture("wall.png"));
  // wheel returns a reference, so this assignment fills the button member itself.
  for (int n = 1; n <= 3; ++n) wheel(n) = CButton::make(atlas.getTexture("button.png"));
}

void STAGE29::init_stage() {
  room::beginEntry(STAGE_NUMBER, "img_back14");
  room::showTalkChoices();
  room::setCaption("title_029", "title_029_1", "title_029_2");
  room::add({Global::text_title, Global::text_sub1, Global::text_sub2});

  img_wall->x = 20, img_wall->y = 50;
  img_wall->setScale(0.95f);
  room::add(img_wall);
  const float ys[3] = {100, 205, 305};
  for (int n = 1; n <= 3; ++n) {
    auto& w = *wheel(n);
    w.x = 160, w.y = ys[n - 1];
    w.setText("0");
    w.setFontSize(40);
    w.i_position = 0;
    room::add(wheel(n));
  }

  room::add(Global::btn_hint);
  room::setHintLabel();
  addTouchHandler();
}

void STAGE29::touch_event(eng::TouchEvent& e) {
  if (room::commonBegan(e, [this] { open_hint(); })) return;
  if (e.phase == eng::TouchPhase::Ended) {
    for (int n = 1; n <= 3; ++n) {
      // Without the null test, an empty wheel pointer would match a null target.
      if (wheel(n) && e.target == wheel(n).get()) {
        check_answer(n);
        return;
      }
    }
  }
  room::commonEnded(e, STAGE_NUMBER, [this] { remove_stage(); }, [this] { init_stage(); });
}

void STAGE29::check_answer(int n) {
  // Once the room is open the wheels stand still under the success sequence: a touch that
  // began on a wheel before it and ends after it turns nothing.
  if (Global::btn_result->i_position == 1) return;
  Global::playEffect("sound_btn");
  auto& w = *wheel(n);
  // The remainder wraps 9 round to 0. From the start the wheels need 1, 8 and 5 taps, 14 in all,
  // in any order; a wheel turned too far has to go round again.
  w.i_position = (w.i_position + 1) % 10;
  w.setText(std::to_string(w.i_position));
  for (int k = 1; k <= 3; ++k)
    if (wheel(k)->i_position != kAnswer[k - 1]) return;
  Open();
}

void STAGE29::Open() {
  Global::img_back->setTexture(Global::tex("img_back9"));
  room::open(STAGE_NUMBER);
}

void STAGE29::open_hint() { room::openHint(STAGE_NUMBER, 2, 3); }

void STAGE29::remove_stage() {
  room::leave();
  removeTouchHandler();
  for (auto* sub : {&Global::text_sub1, &Global::text_sub2}) {
    (*sub)->setText("");
    room::remove(*sub);
  }
  room::remove(img_wall);
  img_wall.reset();
  for (int n = 1; n <= 3; ++n) {
    room::remove(wheel(n));
    wheel(n).reset();
  }
}
