/*
 * Runs a room where the number buttons under five birds must be pressed in one set order.
 * touch_event sends each fresh press to change_value, which files the button's tag in _arr, shows
 * its place and judges the row once it is full. The flags, i_value and _arr describe the same
 * progress, so resetBoard resets them together, at entry and on clear. Bubbles work apart from
 * this: they fill the shared dialogue box and set stageNum to 4, which rootTap hands to
 * room::closeTalkOnTap.
 */
#include "stage/STAGE7.h"

#include <string>

#include "Popup/Talk.h"
#include "stage/RoomTemplate.h"

namespace {
// The dialogue lines of each bubble (an empty key leaves the line empty).
constexpr const char* kLines[6][2] = {
    {"", ""},
    {"talk7_001", "talk7_002"},
    {"talk7_003", ""},
    {"talk7_004", "talk7_005"},
    {"talk7_006", ""},
    {"talk7_007", ""},
};

// Offset of column k from the first, 120 per step: 0 for k = 1, 480 for k = 5, which puts the
// fifth bird at x 560.
float column(int k) { return 120.0f * static_cast<float>(k - 1); }
}  // namespace

eng::TextureAtlas& STAGE7::getAtlas() { return room::atlas(stageTextureAtlas, STAGE_NUMBER); }

void STAGE7::Create_stage() {
  Global::count_hint = 0;
  Global::turn_hint = 0;
  auto& atlas = getAtlas();
  for (int k = 1; k <= 5; ++k) {
    if (!btn_bird.count(k)) btn_bird[k] = eng::Image::make(atlas.getTexture("btn_bird.png"));
    if (!btn_talk.count(k)) btn_talk[k] = CButton::make(atlas.getTexture("btn_talk" + std::to_string(k) + ".png"));
  }
  for (auto* b : numberButtons()) *b = CButton::make(Global::tex("btn0"));
  btn_clear = eng::Button::make(atlas.getTexture("btn_clear2.png"));
}

void STAGE7::init_stage() {
  room::beginEntry(STAGE_NUMBER, "img_back5");
  stageNum = 1;
  room::setDoor("img_door2", 495, 210, 0.7f, 0.45f);
  room::setCaption("title_007");
  room::add({Global::text_title, Global::img_door, Global::btn_hint});

  // Each bubble draws over its own bird, each next bird over the bubble before it.
  for (int k = 1; k <= 5; ++k) {
    auto& bird = btn_bird[k];
    auto& bubble = btn_talk[k];
    bird->x = 80 + column(k), bird->y = 230;
    bubble->x = 130 + column(k), bubble->y = 130;
    room::add({bird, bubble});
  }

  resetBoard();
  int tag = 1;
  for (auto* b : numberButtons()) {
    auto& button = **b;
    button.x = 95 + column(tag), button.y = 380;
    button.i_position = tag++;
    button.setUpState(Global::tex("btn0"));
    room::add(*b);
  }
  btn_clear->x = 670, btn_clear->y = 380;
  room::add(btn_clear);

  room::setHintLabel();
  addTouchHandler();
}

// Resets the state only; the button pictures stay as they are, so both callers set btn0
// themselves.
void STAGE7::resetBoard() {
  for (auto* f : flags()) *f = true;
  i_value = 0;
  _arr.fill(0);
}

void STAGE7::touch_event(eng::TouchEvent& e) {
  if (room::commonBegan(e, [this] { open_hint(); })) return;
  if (e.phase == eng::TouchPhase::Began) {
    auto buttons = numberButtons();
    auto fl = flags();
    for (size_t i = 0; i < buttons.size(); ++i) {
      if (e.target != buttons[i]->get()) continue;
      // A button already numbered since the last reset clicks and changes nothing.
      Global::playEffect("sound_btn");
      // buttons and fl run in the same order, so index i pairs a button with its flag, and the
      // flag lets a button take one place only.
      if (*fl[i]) change_value(*buttons[i]);
      *fl[i] = false;
      return;
    }
    if (e.target == btn_clear.get()) {
      Global::playEffect("sound_btn");
      resetBoard();
      for (auto* b : buttons) (*b)->setUpState(Global::tex("btn0"));
      return;
    }
  }
  if (e.phase == eng::TouchPhase::Ended) {
    // A bubble acts when the touch that began on it ends, wherever the finger is lifted.
    for (auto& [k, bubble] : btn_talk) {
      if (e.target != bubble.get()) continue;
      Global::playEffect("sound_btn");
      stageNum = 4;
      auto& talk = *Global::_talk;
      for (int line = 0; line < 2; ++line)
        if (*kLines[k][line]) talk.set_text(line + 1, Global::text(kLines[k][line]));
      talk.init_Talk();
      return;
    }
  }
  room::commonEnded(e, STAGE_NUMBER, [this] { remove_stage(); }, [this] { init_stage(); });
}

void STAGE7::change_value(const CButtonPtr& button) {
  // Places count from 1, the array from 0: pressing button 5 first stores 5 in _arr[0] and gives
  // that button the picture btn1. The guard keeps the index within the five places.
  const int place = i_value + 1;
  if (place < 1 || place > 5) return;
  _arr[static_cast<size_t>(place - 1)] = button->i_position;
  button->setUpState(Global::tex("btn" + std::to_string(place)));
  ++i_value;
  for (int v : _arr)
    if (v == 0) return;
  // The right order 5, 4, 1, 3, 2 leaves the buttons reading 3, 5, 4, 2, 1 from left to right.
  if (_arr == kAnswer) Open();
  else Die();
}

void STAGE7::Open() {
  Global::_talk->remove_Talk();
  room::open(STAGE_NUMBER);
}

void STAGE7::Die() {
  Global::_talk->remove_Talk();
  room::die();
}

void STAGE7::open_hint() { room::openHint(STAGE_NUMBER, 1, 2); }

void STAGE7::remove_stage() {
  room::leave();
  removeTouchHandler();
  i_value = 0;
  for (auto* b : numberButtons()) {
    room::remove(*b);
    b->reset();
  }
  room::remove(btn_clear);
  btn_clear.reset();
  for (auto& [k, bird] : btn_bird) room::remove(bird);
  for (auto& [k, bubble] : btn_talk) room::remove(bubble);
  // Create_stage skips any key still in these maps, so they must be emptied for birds and bubbles
  // to be built again.
  btn_bird.clear();
  btn_talk.clear();
}

void STAGE7::rootTap() { room::closeTalkOnTap(stageNum); }
