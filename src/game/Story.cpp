#include "Story.h"

#include "Game.h"
#include "Global_STATUS.h"
#include "core/state.h"
#include "text/TextContent.h"

Story::Story(int screenId) : screenId_(screenId) {
  if (auto* app = eng::Application::current()) {
    app->stage().on<&Story::touch_Event>(eng::EventType::Touch, this);
    stage_ = app->stagePtr();
  }
  if (Global::_game) {
    Global::_game->on<&Story::skip_Event>(eng::EventType::Triggered, this);
    game_ = Global::_game;
  }
}

Story::~Story() {
  if (auto s = stage_.lock()) s->off<&Story::touch_Event>(eng::EventType::Touch, this);
  if (auto g = game_.lock()) g->off<&Story::skip_Event>(eng::EventType::Triggered, this);
}

void Story::beginOpening() {
  // A fresh start: nothing of an earlier blink may still be running.
  blink.stop();
  shown_ = true;
  Global_STATUS::STATUS = screenId_;
  stageNum = 1;
  auto& host = Global::char_devil;
  host->x = 0, host->y = 80;
  host->visible = false;
  Global::root().addChild(host);
}

void Story::endOpening(const eng::TexturePtr& picture, const char* line1, const char* line2) {
  Global::_textContent->init_text();
  Global::_textContent->set_textColor("yellow");
  blink.start(picture, line1, line2, [this] { stageNum = FIRST_STEP; });
  Global::root().addChild(Global::btn_skip);
}

bool Story::closeStory() {
  blink.stop();
  if (!shown_) return false;
  shown_ = false;
  auto& root = Global::root();
  blink.removeLayers();
  root.removeChild(Global::btn_skip);
  Global::char_devil->visible = false;
  root.removeChild(Global::char_devil);
  Global::_textContent->remove_text();
  return true;
}

void Story::touch_Event(eng::TouchEvent& e) {
  if (e.phase != eng::TouchPhase::Began) return;
  if (Global_STATUS::STATUS != screenId_ || !shown_) return;
  // During the blink a tap does nothing (the touch that started the screen lands here too).
  if (stageNum < FIRST_STEP || tapsWait()) return;

  auto& box = *Global::_textContent;
  if (Global::stageFlag && Global::text_ing) {
    // A line is being typed: show it whole, and that is all this tap does.
    Global::text_ing = false;
    box.set_textAnimation(Global::text_line);
    return;
  }
  if (!Global::nextStageOn) return;
  playStep();
}

void Story::skip_Event(eng::Event& e) {
  if (e.target != Global::btn_skip.get()) return;
  if (Global_STATUS::STATUS != screenId_ || !shown_) return;
  skip();
}
