#include "Popup/PopUp.h"

#include "Game.h"
#include "Global.h"
#include "Global_STATUS.h"
#include "Intro.h"
#include "Intro_end.h"
#include "Load.h"
#include "Popup/Hint.h"
#include "Popup/StageNotice.h"
#include "Popup/Talk.h"
#include "Title.h"
#include "core/state.h"
#include "credit.h"
#include "services/services.h"
#include "stage/Rooms.h"
#include "stage/STAGE17.h"

namespace {
void banner(int mode) {
  if (Global::_game) Global::_game->Show_Banner(mode);
}

void setRoom17Lock(bool on) {
  if (Global::_stage17) Global::_stage17->s_flag = on;
}

// True while the hint memo (text or picture) is on screen: both kinds show the memo's paper.
bool memoShown() { return Global::_hint && Global::_hint->img_memo && Global::_hint->img_memo->parent(); }

bool sequenceShown() {
  return (Global::btn_result && Global::btn_result->i_position == 1) ||
         (Global::btn_result2 && Global::btn_result2->i_position == 1);
}

// A touch that began before the popup opened must not end on the screen below: its target was
// fixed when it began, so its end would still reach that screen's handler under the popup. Its
// target hears a cancel instead, while the screen id is still the screen's own, so a room can
// put back a piece it was dragging.
void cancelTouchInProgress() {
  if (auto* app = eng::Application::current()) app->stage().cancelTouch();
}
}  // namespace

PopUp::~PopUp() {
  if (Global::_game) Global::_game->off<&PopUp::MOUSE_CLICK_EVENT>(eng::EventType::Triggered, this);
}

void PopUp::keyPressed(eng::KeyEvent& e) {
  using S = Global_STATUS;
  if (e.keyCode != eng::KEY_BACK) return;
  // The back key never closes the game.
  e.preventDefault();
  e.stopImmediatePropagation();

  auto* popup = Global::_popUp.get();
  const int id = S::STATUS;
  if (id == S::STATUS_TITLE) {
    if (!popup) return;
    popup->init_popUp2();
    S::STATUS = id;
  } else if (id == S::STATUS_CREDIT) {
    if (!Global::_credit || !Global::_title) return;
    Global::_credit->remove_credit();
    Global::_title->init_title();
  } else if (id == S::STATUS_LOAD) {
    if (!Global::_load || !Global::_title) return;
    // A notice over the level select goes with it, so nothing is left under the title.
    if (Global::_notice && Global::_notice->shown()) Global::_notice->close_notice();
    Global::_load->remove_load();
    Global::_title->init_title();
  } else if (id == S::STATUS_INTRO || id == S::STATUS_END || S::isRoom(id)) {
    if (!popup) return;
    popup->init_popUp();
    S::STATUS = id;
  }
  // 0 (the boot screen) and anything else: nothing further.
}

void PopUp::Create_popUp() {
  _quad = eng::Quad::make(800, 480, 0x000000);
  p_text = eng::TextField::make(800, 150, "", Global::headerFont, 45, 0xFFFFFF, false);
  p_text->x = 0, p_text->y = 15;
  btn_exit = eng::Button::make(Global::tex("btn_exit"));
  btn_exit->x = 440, btn_exit->y = 180;
  btn_replay = eng::Button::make(Global::tex("btn_replay"));
  btn_replay->x = 120, btn_replay->y = 180;
  btn_home = eng::Button::make(Global::tex("btn_home"));
  btn_home->x = 440, btn_home->y = 180;
}

void PopUp::open(const char* text, const eng::ButtonPtr& second) {
  auto& root = Global::root();
  root.addChild(_quad);
  p_text->setText(text);
  root.addChild(p_text);
  root.addChild(second);
  root.addChild(btn_replay);
  Global::_game->on<&PopUp::MOUSE_CLICK_EVENT>(eng::EventType::Triggered, this);
}

void PopUp::init_popUp() {
  cancelTouchInProgress();
  banner(0);
  Global_STATUS::STATUS = Global_STATUS::STATUS_REPLAY;
  Global::nextStageOn = false;
  setRoom17Lock(true);
  open(TEXT_HOME, btn_home);
}

void PopUp::init_popUp2() {
  cancelTouchInProgress();
  Global_STATUS::STATUS = Global_STATUS::STATUS_REPLAY;
  Global::nextStageOn = false;
  open(TEXT_QUIT, btn_exit);
}

void PopUp::remove_popUp() {
  auto& root = Global::root();
  for (const eng::DisplayObjectPtr& o : {eng::DisplayObjectPtr(_quad), eng::DisplayObjectPtr(p_text),
                                         eng::DisplayObjectPtr(btn_exit), eng::DisplayObjectPtr(btn_replay),
                                         eng::DisplayObjectPtr(btn_home)})
    if (o) root.removeChild(o);
  Global::_game->off<&PopUp::MOUSE_CLICK_EVENT>(eng::EventType::Triggered, this);
}

bool PopUp::shown() const { return _quad && _quad->parent() != nullptr; }

void PopUp::MOUSE_CLICK_EVENT(eng::Event& e) {
  const auto* t = e.target;
  if (!t) return;
  if (t == btn_exit.get()) {
    if (auto& device = eng::Services::get().device) device->exit(0);
  } else if (t == btn_replay.get()) {
    onContinue();
  } else if (t == btn_home.get()) {
    onHome();
  }
}

void PopUp::onContinue() {
  if (Global_STATUS::STATUS != Global_STATUS::STATUS_TITLE) banner(0);
  remove_popUp();
  if (sequenceShown()) {
    setRoom17Lock(true);
    banner(1);
  } else {
    // Room 17 judges raw touch positions: while its hint memo is up, a tap on the memo's paper
    // would be judged as a guess on the board beneath, so the lock stays until the memo closes.
    setRoom17Lock(Global_STATUS::STATUS == 17 && memoShown());
    banner(0);
  }
  Global::nextStageOn = true;
}

void PopUp::onHome() {
  remove_popUp();
  Global::nextStageOn = true;
  Global::_intro->remove_intro();
  Global::_hint->remove_hint();
  Global::_hint->remove_image();
  Global::_notice->remove_notice();
  Global::_talk->remove_Talk();
  Global::_talk->remove_paper();
  Global::_end->remove_intro();
  const int id = Global_STATUS::STATUS;
  if (Global_STATUS::isRoom(id)) Rooms::remove_stage(id);
  Global::_title->init_title();
}
