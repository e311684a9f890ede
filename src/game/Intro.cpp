#include "Intro.h"

#include "Game.h"
#include "Global_STATUS.h"
#include "ads/Ads_reward.h"
#include "core/state.h"
#include "stage/Rooms.h"
#include "text/TextContent.h"

namespace {
// One portion of the story: the lines it shows and what changes before them.
struct Step {
  const char* line1;
  const char* line2;  // null: a one-line portion
  const char* color;  // null: the colour stays
  int host;           // 1 shows the host's picture, -1 hides it, 0 leaves it
};

// Steps 2 ... 14; step 1 is the blink, whose end shows stage1_001 and stage1_002.
constexpr Step STEPS[] = {
    {"stage1_003", "stage1_004", nullptr, 0},   // 2
    {"stage1_005", nullptr, nullptr, 0},        // 3
    {"stage1_006", nullptr, "white", 0},        // 4
    {"stage1_007", nullptr, nullptr, 1},        // 5
    {"stage1_008", "stage1_009", nullptr, 0},   // 6
    {"stage1_010", "stage1_011", "yellow", -1}, // 7
    {"stage1_012", "stage1_013", "white", 1},   // 8
    {"stage1_014", nullptr, nullptr, 0},        // 9
    {"stage1_015", "stage1_016", nullptr, 0},   // 10
    {"stage1_017", "stage1_018", nullptr, 0},   // 11
    {"stage1_019", "stage1_020", nullptr, 0},   // 12
    {"stage1_021", "stage1_022", nullptr, 0},   // 13
    {"stage1_023", nullptr, nullptr, 0},        // 14
};
constexpr int FIRST_STEP = 2, LAST_STEP = 14, HANDOVER_STEP = 15;
static_assert(sizeof STEPS / sizeof STEPS[0] == LAST_STEP - FIRST_STEP + 1);

// While a popup is open the hand-over waits, so room 1 never draws over the question.
constexpr double POPUP_RETRY_MS = 100;
}  // namespace

Intro::Intro() {
  if (auto* app = eng::Application::current()) {
    app->stage().on<&Intro::touch_Event>(eng::EventType::Touch, this);
    stage_ = app->stagePtr();
  }
  if (Global::_game) {
    Global::_game->on<&Intro::skip_Event>(eng::EventType::Triggered, this);
    game_ = Global::_game;
  }
}

Intro::~Intro() {
  if (auto s = stage_.lock()) s->off<&Intro::touch_Event>(eng::EventType::Touch, this);
  if (auto g = game_.lock()) g->off<&Intro::skip_Event>(eng::EventType::Triggered, this);
}

void Intro::create_intro() {
  Global::_eye = eng::Image::make(Global::tex("img_eye"));
  Global::_eye->x = 0, Global::_eye->y = 0;
  Global::btn_skip = eng::Button::make(Global::tex("btn_skip"));
  Global::btn_skip->x = 620, Global::btn_skip->y = 0;
}

void Intro::init_intro() {
  using G = Global;
  // A fresh start: nothing of an earlier intro may still be waiting.
  blink.stop();
  eng::clearTimeout(u_go);
  u_go = 0;
  handingOver_ = false;
  shown_ = true;

  Global_STATUS::STATUS = Global_STATUS::STATUS_INTRO;
  stageNum = 1;
  auto& root = G::root();

  G::char_devil->x = 0, G::char_devil->y = 80;
  G::char_devil->visible = false;
  root.addChild(G::char_devil);

  G::_textContent->init_text();
  G::_textContent->set_textColor("yellow");

  blink.start(G::tex("img_eye"), "stage1_001", "stage1_002", [this] { stageNum = FIRST_STEP; });

  root.addChild(G::btn_skip);
}

void Intro::remove_intro() {
  // The pending hand-over goes first: once the intro is torn down (the home button), room 1
  // must never start over the title.
  eng::clearTimeout(u_go);
  u_go = 0;
  blink.stop();
  if (!shown_) return;
  shown_ = false;

  using G = Global;
  auto& root = G::root();
  blink.removeLayers();
  root.removeChild(G::btn_skip);
  G::char_devil->visible = false;
  root.removeChild(G::char_devil);
  G::_textContent->remove_text();
}

void Intro::touch_Event(eng::TouchEvent& e) {
  if (e.phase != eng::TouchPhase::Began) return;
  if (Global_STATUS::STATUS != Global_STATUS::STATUS_INTRO || !shown_) return;
  // During the blink a tap does nothing; once the hand-over has begun, neither does any other.
  if (stageNum < FIRST_STEP || handingOver_) return;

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

void Intro::playStep() {
  auto& box = *Global::_textContent;
  box.clear_text();
  if (stageNum >= HANDOVER_STEP) {
    Go_stage1();
    return;
  }
  const Step& s = STEPS[stageNum - FIRST_STEP];
  if (s.color) box.set_textColor(s.color);
  if (s.host != 0) Global::char_devil->visible = s.host > 0;
  box.set_text(1, Global::text(s.line1));
  if (s.line2) box.set_text(2, Global::text(s.line2));
  box.set_textAnimation(s.line2 ? 2 : 1);
  ++stageNum;
}

void Intro::skip_Event(eng::Event& e) {
  if (e.target != Global::btn_skip.get()) return;
  if (Global_STATUS::STATUS != Global_STATUS::STATUS_INTRO || !shown_) return;
  Go_stage1();
}

void Intro::Go_stage1() {
  // One hand-over per intro: a further tap or skip while it waits changes nothing, and the
  // pacing counter moves only once.
  if (handingOver_) return;
  handingOver_ = true;
  // The blink stops where it is: a skip late in the blink must not start the first lines while
  // room 1 waits behind the interstitial.
  blink.stop();
  if (introPacing()) {
    u_go = eng::setTimeout([this] { enterRoom1(); }, HANDOVER_MS);
  } else {
    enterRoom1();
  }
}

void Intro::enterRoom1() {
  u_go = 0;
  if (!Global::nextStageOn) {
    // The return-to-title question is open: wait until it is answered. Its home button cancels
    // the hand-over (remove_intro); its continue button lets it go on.
    u_go = eng::setTimeout([this] { enterRoom1(); }, POPUP_RETRY_MS);
    return;
  }
  remove_intro();
  Rooms::startFresh(Global_STATUS::STATUS_STAGE1);
}
