#include "Intro.h"

#include "Game.h"
#include "Global_STATUS.h"
#include "ads/Ads_reward.h"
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
constexpr int LAST_STEP = 14, HANDOVER_STEP = 15;
static_assert(sizeof STEPS / sizeof STEPS[0] == LAST_STEP - Story::FIRST_STEP + 1);

// While a popup is open the hand-over waits, so room 1 never draws over the question.
constexpr double POPUP_RETRY_MS = 100;
}  // namespace

void Intro::create_intro() {
  Global::_eye = eng::Image::make(Global::tex("img_eye"));
  Global::_eye->x = 0, Global::_eye->y = 0;
  Global::btn_skip = eng::Button::make(Global::tex("btn_skip"));
  Global::btn_skip->x = 620, Global::btn_skip->y = 0;
}

void Intro::init_intro() {
  // A fresh start: no hand-over of an earlier intro may still be waiting.
  eng::clearTimeout(u_go);
  u_go = 0;
  handingOver_ = false;
  beginOpening();
  endOpening(Global::tex("img_eye"), "stage1_001", "stage1_002");
}

void Intro::remove_intro() {
  // The pending hand-over goes first: once the intro is torn down (the home button), room 1
  // must never start over the title.
  eng::clearTimeout(u_go);
  u_go = 0;
  closeStory();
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
