/*
 * Puts a dark layer, a line of text and a back button on the root state and closes the input gate
 * Global::nextStageOn while they are up. The objects are made once by Create_notice, which has to
 * run before init_notice_back, and are then added and removed as often as needed. The click
 * handler stays registered for the object's lifetime.
 */
#include "Popup/StageNotice.h"

#include "Game.h"
#include "Global.h"
#include "language/FixedTexts.h"
#include "stage/STAGE17.h"

StageNotice::StageNotice() {
  if (Global::_game) Global::_game->on<&StageNotice::MOUSE_CLICK_EVENT>(eng::EventType::Triggered, this);
}

StageNotice::~StageNotice() {
  if (Global::_game) Global::_game->off<&StageNotice::MOUSE_CLICK_EVENT>(eng::EventType::Triggered, this);
}

void StageNotice::Create_notice() {
  _quad = eng::Quad::make(800, 480, 0x000000);
  _quad->alpha = 0.8f;
  p_text = eng::TextField::make(800, 150, "", Global::headerFont, 45, 0xFFFFFF, false);
  p_text->x = 0, p_text->y = 100;
  btn_back = eng::Button::make(Global::tex("btn_back2"));
  btn_back->x = (800 - btn_back->width()) / 2;
  btn_back->y = 280;
}

void StageNotice::init_notice_back() {
  Global::nextStageOn = false;
  auto& root = Global::root();
  root.addChild(_quad);
  p_text->setText(FixedTexts::NOTICE_LOCKED_ROOM);
  root.addChild(p_text);
  root.addChild(btn_back);
}

// Leaves the gate alone: nextStageOn stays false until close_notice or other code sets it.
void StageNotice::remove_notice() {
  if (!_quad) return;
  auto& root = Global::root();
  root.removeChild(_quad);
  root.removeChild(p_text);
  root.removeChild(btn_back);
}

// Having a parent is the state itself, so no flag can disagree with the screen.
bool StageNotice::shown() const { return _quad && _quad->parent() != nullptr; }

void StageNotice::close_notice() {
  remove_notice();
  Global::nextStageOn = true;
  if (Global::_stage17) Global::_stage17->s_flag = false;
}

void StageNotice::MOUSE_CLICK_EVENT(eng::Event& e) {
  if (!btn_back || e.target != btn_back.get()) return;
  Global::playEffect("sound_btn");
  close_notice();
}
