// The intro, played on the real game from the title's start button: the blink, the fourteen
// portions of the story line by line, the skip button and the hand-over to room 1 (at once, or
// after 700 ms when an interstitial is ready), and its teardown through the home button.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "Global.h"
#include "Global_STATUS.h"
#include "Intro.h"
#include "Intro_end.h"
#include "Popup/PopUp.h"
#include "Title.h"
#include "core/engine.h"
#include "core/stage.h"
#include "game_fixture.h"
#include "text/TextContent.h"

namespace {

// The title's start button (the fixture names the other places).
constexpr float START_X = 660, START_Y = 220;

class IntroTest : public GameTest {
 protected:
  void SetUp() override { ASSERT_NO_FATAL_FAILURE(freshGame()); }

  // A new game on a new save record, booted to the title.
  void freshGame() {
    ASSERT_NO_FATAL_FAILURE(freshGameAtTitle());
    ASSERT_TRUE(Global::_intro);
    game->sounds().clear();
    game->fakes().second->calls.clear();
  }

  Intro& intro() { return *Global::_intro; }
  TextContent& box() { return *Global::_textContent; }

  // The title's start button opens the intro.
  void startIntro() {
    ASSERT_EQ(status(), Global_STATUS::STATUS_TITLE);
    game->tap(START_X, START_Y);
    ASSERT_EQ(status(), Global_STATUS::STATUS_INTRO);
    ASSERT_EQ(intro().stageNum, 1);
  }
  // Through the blink: the first two lines start at 3500 ms.
  void startStory() {
    startIntro();
    game->wait(3500 + HeadlessGame::FRAME_MS);
    ASSERT_EQ(intro().stageNum, 2);
  }
  // Taps until a tap moves the story on (a first tap may only complete a line).
  void advance() {
    int before = intro().stageNum;
    game->tap(SPOT_X, SPOT_Y);
    if (intro().stageNum == before && status() == Global_STATUS::STATUS_INTRO) game->tap(SPOT_X, SPOT_Y);
  }
  void playToTheEnd() {
    while (status() == Global_STATUS::STATUS_INTRO && intro().stageNum < 15) advance();
    ASSERT_EQ(intro().stageNum, 15);
    game->wait(4000);  // the last line is whole
  }
  // Every piece of the intro is off the screen.
  void expectTornDown() {
    for (const eng::DisplayObjectPtr& o :
         std::vector<eng::DisplayObjectPtr>{Global::_eye, Global::_eye2, Global::btn_skip, Global::char_devil,
                                            box()._quad, box().text1, box().text2, box().img_enter})
      EXPECT_FALSE(onRoot(o));
    EXPECT_FALSE(Global::char_devil->visible);
    EXPECT_FLOAT_EQ(Global::_eye->alpha, 1);
    EXPECT_FLOAT_EQ(Global::_eye2->alpha, 1);
    EXPECT_TRUE(box().text1->text().empty());
    EXPECT_FALSE(intro().shown());
  }
  int interstitialShows() { return game->fakes().second->interstitialShows; }
};

TEST_F(IntroTest, StartShowsTheBlinkAboveTheTitleBackgroundWithSkipOnTop) {
  auto* before = Global::img_back->texture().get();
  startIntro();
  EXPECT_EQ(Global::img_back->texture().get(), before) << "the background stays as the title set it";
  ASSERT_TRUE(onRoot(Global::char_devil));
  EXPECT_FALSE(Global::char_devil->visible);
  EXPECT_FLOAT_EQ(Global::char_devil->x, 0);
  EXPECT_FLOAT_EQ(Global::char_devil->y, 80);
  ASSERT_TRUE(onRoot(box()._quad));
  EXPECT_EQ(box().text1->color(), YELLOW);
  ASSERT_TRUE(onRoot(Global::_eye2));
  ASSERT_TRUE(onRoot(Global::_eye));
  EXPECT_EQ(Global::_eye->texture(), Global::tex("img_eye"));
  EXPECT_FLOAT_EQ(Global::_eye->alpha, 1);
  EXPECT_FLOAT_EQ(Global::_eye2->alpha, 1);
  EXPECT_LT(depth(Global::char_devil), depth(box()._quad));
  EXPECT_LT(depth(box().img_enter), depth(Global::_eye2));
  EXPECT_LT(depth(Global::_eye2), depth(Global::_eye));
  EXPECT_EQ(depth(Global::btn_skip), static_cast<int>(Global::root().numChildren()) - 1);
  EXPECT_FLOAT_EQ(Global::btn_skip->x, 620);
  EXPECT_FLOAT_EQ(Global::btn_skip->y, 0);
}

TEST_F(IntroTest, TheEyeBlinksTwiceAndTapsDuringTheBlinkDoNothing) {
  startIntro();
  struct Moment {
    double atMs;
    float eyeMin, eyeMax;  // the blink picture's opacity
    bool eyeShown;
    float blackMin, blackMax;  // the black layer's opacity
  };
  const std::vector<Moment> moments = {
      {900, 1, 1, true, 1, 1},          {1250, 0.05f, 0.95f, true, 1, 1}, {1520, 0, 0.05f, true, 1, 1},
      {2020, 0.95f, 1, true, 1, 1},     {2400, 1, 1, true, 1, 1},         {2800, 0.05f, 0.3f, true, 1, 1},
      {3020, 0, 0.05f, false, 0.9f, 1}, {3250, 0, 0.05f, false, 0.05f, 0.95f}, {3470, 0, 0.05f, false, 0, 0.1f},
  };
  double now = 0;
  for (const auto& m : moments) {
    SCOPED_TRACE(m.atMs);
    game->wait(m.atMs - now);
    now = m.atMs + HeadlessGame::FRAME_MS;  // the tap below takes a frame
    EXPECT_GE(Global::_eye->alpha, m.eyeMin - 1e-4f);
    EXPECT_LE(Global::_eye->alpha, m.eyeMax + 1e-4f);
    EXPECT_EQ(onRoot(Global::_eye), m.eyeShown);
    EXPECT_TRUE(onRoot(Global::_eye2)) << "the black layer stays, transparent in the end";
    EXPECT_GE(Global::_eye2->alpha, m.blackMin - 1e-4f);
    EXPECT_LE(Global::_eye2->alpha, m.blackMax + 1e-4f);
    // A tap now does nothing: no line, no step.
    game->tap(SPOT_X, SPOT_Y);
    EXPECT_EQ(intro().stageNum, 1);
    EXPECT_TRUE(box().text1->text().empty());
    EXPECT_FALSE(Global::stageFlag);
    EXPECT_FALSE(box().img_enter->visible);
  }
  game->wait(3500 - now + HeadlessGame::FRAME_MS);
  EXPECT_EQ(intro().stageNum, 2);
  EXPECT_EQ(box().text1->text(), Global::text("stage1_001"));
  EXPECT_EQ(box().text2->text(), Global::text("stage1_002"));
  EXPECT_TRUE(Global::stageFlag);
  EXPECT_FLOAT_EQ(Global::_eye2->alpha, 0);
  EXPECT_TRUE(onRoot(Global::_eye2));
}

// Whenever the blink starts, frame by frame: each phase has the eye to itself (never two tweens
// on it at once) and the eye closes fully before it opens again. A tween starts on the step after
// its timeout, so where a phase ends against the next one's timeout depends on the clock's phase.
TEST_F(IntroTest, TheBlinksPhasesNeverOverlapWhenEverItStarts) {
  for (int lateFrames = 0; lateFrames < 45; ++lateFrames) {
    SCOPED_TRACE(lateFrames);
    game->frames(lateFrames);
    startIntro();
    bool closed = false;
    for (double t = 0; t < 3000; t += HeadlessGame::FRAME_MS) {
      game->frames(1);
      ASSERT_FALSE(eng::engine().tweensCollide(Global::_eye.get())) << "at " << t << " ms";
      if (t > 1000 && t < 1500 + 2 * HeadlessGame::FRAME_MS && Global::_eye->alpha <= 1e-4f) closed = true;
    }
    EXPECT_TRUE(closed) << "the eye closes fully before it opens again";
    // Home through the back key's question, and the title again for the next start.
    ASSERT_NO_FATAL_FAILURE(pressBack());
    ASSERT_TRUE(Global::_popUp->shown());
    game->tap(HOME_X, HOME_Y);
    ASSERT_EQ(status(), Global_STATUS::STATUS_TITLE);
  }
}

TEST_F(IntroTest, TapsWalkThroughEveryPortionLineByLineThenEnterRoom1) {
  struct Portion {
    int stageNum;  // the step shown (after the tap that played it)
    const char* line1;
    const char* line2;
    uint32_t color;
    bool host;
    bool tapMidLine;  // tap while it is typed (completes it), else wait until it is whole
  };
  const std::vector<Portion> portions = {
      {2, "stage1_001", "stage1_002", YELLOW, false, true},  // after the blink
      {3, "stage1_003", "stage1_004", YELLOW, false, true},  {4, "stage1_005", nullptr, YELLOW, false, false},
      {5, "stage1_006", nullptr, WHITE, false, true},        {6, "stage1_007", nullptr, WHITE, true, true},
      {7, "stage1_008", "stage1_009", WHITE, true, false},   {8, "stage1_010", "stage1_011", YELLOW, false, true},
      {9, "stage1_012", "stage1_013", WHITE, true, true},    {10, "stage1_014", nullptr, WHITE, true, true},
      {11, "stage1_015", "stage1_016", WHITE, true, false},  {12, "stage1_017", "stage1_018", WHITE, true, true},
      {13, "stage1_019", "stage1_020", WHITE, true, true},   {14, "stage1_021", "stage1_022", WHITE, true, true},
      {15, "stage1_023", nullptr, WHITE, true, true},
  };
  startStory();
  bool first = true;
  for (const auto& p : portions) {
    SCOPED_TRACE(p.line1);
    if (!first) game->tap(SPOT_X, SPOT_Y);  // moves the story on
    first = false;
    ASSERT_EQ(intro().stageNum, p.stageNum);
    EXPECT_EQ(box().text1->text(), Global::text(p.line1));
    EXPECT_EQ(box().text2->text(), p.line2 ? Global::text(p.line2) : std::string());
    EXPECT_EQ(box().text1->color(), p.color);
    EXPECT_EQ(box().text2->color(), p.color);
    EXPECT_EQ(Global::char_devil->visible, p.host);
    EXPECT_EQ(Global::text_line, p.line2 ? 2 : 1);
    EXPECT_TRUE(Global::stageFlag);
    EXPECT_FALSE(box().img_enter->visible);
    if (p.tapMidLine) {
      game->wait(150);
      ASSERT_TRUE(Global::stageFlag);
      game->tap(SPOT_X, SPOT_Y);
      EXPECT_EQ(intro().stageNum, p.stageNum) << "completing a line does not move the story";
      EXPECT_FLOAT_EQ(box().text1->width(), TextContent::LINE_W);
      if (p.line2) {
        EXPECT_FLOAT_EQ(box().text2->width(), TextContent::LINE_W);
      }
    } else {
      game->wait(4000);
      EXPECT_FLOAT_EQ(box().text1->width(), box().revealWidth(1));
    }
    EXPECT_FALSE(Global::stageFlag);
    EXPECT_TRUE(box().img_enter->visible);
    EXPECT_EQ(status(), Global_STATUS::STATUS_INTRO);
  }
  // No interstitial is ready: the last tap enters room 1 at once.
  game->tap(SPOT_X, SPOT_Y);
  EXPECT_EQ(status(), Global_STATUS::STATUS_STAGE1);
  EXPECT_EQ(Global::so->stage(), 1);
  expectTornDown();
}

TEST_F(IntroTest, SkipDuringTheBlinkEntersRoom1AndNoLineEverShows) {
  for (double at : {300.0, 1200.0, 2900.0, 3300.0}) {
    SCOPED_TRACE(at);
    ASSERT_NO_FATAL_FAILURE(freshGame());
    startIntro();
    game->wait(at);
    game->tap(SKIP_X, SKIP_Y);
    EXPECT_EQ(status(), Global_STATUS::STATUS_STAGE1);
    expectTornDown();
    game->wait(5000);  // the blink's timeouts were cleared with it
    EXPECT_TRUE(box().text1->text().empty());
    EXPECT_FALSE(Global::stageFlag);
    EXPECT_EQ(intro().stageNum, 1);
    EXPECT_FALSE(onRoot(Global::_eye2));
    EXPECT_FLOAT_EQ(Global::_eye->alpha, 1);
    EXPECT_FLOAT_EQ(Global::_eye2->alpha, 1);
    EXPECT_EQ(status(), Global_STATUS::STATUS_STAGE1);
  }
}

TEST_F(IntroTest, SkipLateInTheBlinkWithAnInterstitialReadyShowsNoLineWhileRoom1Waits) {
  ASSERT_NO_FATAL_FAILURE(freshGame());
  Global::so->setAds(2);
  game->fakes().second->interstitialIsReady = true;
  startIntro();
  game->wait(3200);  // the first lines are due at 3500 ms
  game->tap(SKIP_X, SKIP_Y);
  ASSERT_TRUE(intro().handoverPending());
  game->wait(500);
  EXPECT_TRUE(box().text1->text().empty());
  EXPECT_FALSE(Global::stageFlag);
  EXPECT_EQ(intro().stageNum, 1);
  game->wait(300);
  EXPECT_EQ(status(), Global_STATUS::STATUS_STAGE1);
}

TEST_F(IntroTest, ATouchOnSkipIsAlsoATapOfTheStory) {
  startStory();
  ASSERT_TRUE(Global::stageFlag);
  game->down(SKIP_X, SKIP_Y);  // completes the line being typed
  EXPECT_FALSE(Global::stageFlag);
  EXPECT_FLOAT_EQ(box().text1->width(), TextContent::LINE_W);
  EXPECT_EQ(status(), Global_STATUS::STATUS_INTRO);
  game->frames(1);
  game->up(SKIP_X, SKIP_Y);  // the skip acts on release
  EXPECT_EQ(status(), Global_STATUS::STATUS_STAGE1);

  // With the line whole, the touch's begin plays the next step first.
  ASSERT_NO_FATAL_FAILURE(freshGame());
  startStory();
  game->wait(4000);
  game->down(SKIP_X, SKIP_Y);
  EXPECT_EQ(intro().stageNum, 3);
  EXPECT_EQ(box().text1->text(), Global::text("stage1_003"));
  game->frames(1);
  game->up(SKIP_X, SKIP_Y);
  EXPECT_EQ(status(), Global_STATUS::STATUS_STAGE1);
}

TEST_F(IntroTest, WithAnInterstitialReadyRoom1StartsOnce700msLaterWhateverIsTappedMeanwhile) {
  // Reached by the skip button or by the last tap of the story; then taps and skips while it waits.
  for (bool bySkip : {true, false}) {
    SCOPED_TRACE(bySkip ? "skip" : "last tap");
    ASSERT_NO_FATAL_FAILURE(freshGame());
    Global::so->setAds(2);
    game->fakes().second->interstitialIsReady = true;
    if (bySkip) {
      startStory();
    } else {
      startStory();
      playToTheEnd();
    }
    const int shows = interstitialShows();
    if (bySkip) game->tap(SKIP_X, SKIP_Y);
    else game->tap(SPOT_X, SPOT_Y);
    EXPECT_EQ(Global::so->ads(), 3) << "the intro's pacing moved once";
    EXPECT_EQ(status(), Global_STATUS::STATUS_INTRO);
    EXPECT_TRUE(intro().handoverPending());
    const int step = intro().stageNum;
    const std::string line1 = box().text1->text(), line2 = box().text2->text();
    const bool typing = Global::text_ing;

    for (int i = 0; i < 3; ++i) {
      game->wait(100);
      game->tap(SKIP_X, SKIP_Y);
      game->tap(SPOT_X, SPOT_Y);
    }
    EXPECT_EQ(Global::so->ads(), 3) << "a tap or skip while waiting does nothing";
    EXPECT_EQ(intro().stageNum, step) << "the story does not move on while room 1 waits";
    EXPECT_EQ(box().text1->text(), line1);
    EXPECT_EQ(box().text2->text(), line2);
    EXPECT_EQ(Global::text_ing, typing) << "not even a line being typed is completed";
    EXPECT_EQ(interstitialShows(), shows);
    EXPECT_EQ(status(), Global_STATUS::STATUS_INTRO);
    EXPECT_TRUE(intro().handoverPending());

    game->wait(700 - 3 * (100 + 2 * HeadlessGame::FRAME_MS) - 2 * HeadlessGame::FRAME_MS);
    EXPECT_EQ(status(), Global_STATUS::STATUS_INTRO) << "not before 700 ms";
    game->wait(6 * HeadlessGame::FRAME_MS);
    EXPECT_EQ(status(), Global_STATUS::STATUS_STAGE1);
    EXPECT_FALSE(intro().handoverPending());
    expectTornDown();
    // Room 1 was entered once: its own entry pacing moved the counter by one.
    const int afterEntry = Global::so->ads();
    EXPECT_EQ(afterEntry, 4);
    game->wait(2000);
    EXPECT_EQ(Global::so->ads(), afterEntry);
    EXPECT_EQ(status(), Global_STATUS::STATUS_STAGE1);
  }
}

TEST_F(IntroTest, HomeWhileTheHandOverWaitsCancelsIt) {
  game->fakes().second->interstitialIsReady = true;
  startStory();
  game->tap(SKIP_X, SKIP_Y);
  ASSERT_TRUE(intro().handoverPending());
  const int ads = Global::so->ads();
  game->wait(300);
  ASSERT_NO_FATAL_FAILURE(pressBack());  // the return-to-title question
  ASSERT_TRUE(Global::_popUp->shown());
  EXPECT_EQ(status(), Global_STATUS::STATUS_INTRO);
  game->tap(HOME_X, HOME_Y);
  EXPECT_EQ(status(), Global_STATUS::STATUS_TITLE);
  expectTornDown();
  EXPECT_FALSE(intro().handoverPending());
  game->wait(2000);
  EXPECT_EQ(status(), Global_STATUS::STATUS_TITLE) << "room 1 never starts over the title";
  EXPECT_EQ(Global::so->ads(), ads);
  EXPECT_EQ(Global::so->stage(), 0);

  // The next intro can hand over again.
  game->fakes().second->interstitialIsReady = false;
  startIntro();
  game->tap(SKIP_X, SKIP_Y);
  EXPECT_EQ(status(), Global_STATUS::STATUS_STAGE1);
}

TEST_F(IntroTest, AHandOverDueWhileTheQuestionIsOpenWaitsForItsAnswer) {
  game->fakes().second->interstitialIsReady = true;
  startStory();
  game->tap(SKIP_X, SKIP_Y);
  ASSERT_NO_FATAL_FAILURE(pressBack());
  ASSERT_FALSE(Global::nextStageOn);
  game->wait(1500);
  EXPECT_EQ(status(), Global_STATUS::STATUS_INTRO) << "room 1 does not start under the open question";
  EXPECT_TRUE(intro().shown());
  game->tap(CONTINUE_X, CONTINUE_Y);
  ASSERT_TRUE(Global::nextStageOn);
  game->wait(150);
  EXPECT_EQ(status(), Global_STATUS::STATUS_STAGE1);
  expectTornDown();
}

TEST_F(IntroTest, WhileTheQuestionIsOpenATapOnlyCompletesALine) {
  startStory();
  ASSERT_TRUE(Global::stageFlag);
  ASSERT_NO_FATAL_FAILURE(pressBack());
  ASSERT_FALSE(Global::nextStageOn);
  game->tap(SPOT_X, SPOT_Y);  // lands on the popup's layer, still heard by the intro
  EXPECT_FALSE(Global::stageFlag);
  EXPECT_FLOAT_EQ(box().text1->width(), TextContent::LINE_W);
  for (int i = 0; i < 3; ++i) game->tap(SPOT_X, SPOT_Y);
  EXPECT_EQ(intro().stageNum, 2) << "the story does not move while the question is open";
  game->tap(CONTINUE_X, CONTINUE_Y);
  EXPECT_TRUE(Global::nextStageOn);
  game->tap(SPOT_X, SPOT_Y);
  EXPECT_EQ(intro().stageNum, 3);
}

TEST_F(IntroTest, HomeAtAnyMomentTearsTheIntroDownForGood) {
  // The moments: in each part of the blink, as the first lines start, mid-story while typing.
  for (double at : {500.0, 1200.0, 1700.0, 2700.0, 3200.0, 3600.0, 6000.0}) {
    SCOPED_TRACE(at);
    startIntro();
    game->wait(at);
    if (at > 5000) game->tap(SPOT_X, SPOT_Y), game->tap(SPOT_X, SPOT_Y);
    const int step = intro().stageNum;
    ASSERT_NO_FATAL_FAILURE(pressBack());
    game->tap(HOME_X, HOME_Y);
    ASSERT_EQ(status(), Global_STATUS::STATUS_TITLE);
    expectTornDown();
    game->wait(5000);
    EXPECT_EQ(intro().stageNum, step) << "no timeout of the blink fires later";
    EXPECT_FLOAT_EQ(Global::_eye->alpha, 1) << "no blink tween runs on";
    EXPECT_FLOAT_EQ(Global::_eye2->alpha, 1);
    EXPECT_TRUE(box().text1->text().empty());
    EXPECT_FALSE(onRoot(box()._quad));
    EXPECT_EQ(status(), Global_STATUS::STATUS_TITLE);
  }
}

TEST_F(IntroTest, RemoveDoesNothingToWhatTheIntroIsNotShowing) {
  // The host picture shown by someone else (as the failure sequence does) stays as it is.
  Global::char_devil->visible = true;
  Global::root().addChild(Global::char_devil);
  Global::root().addChild(Global::_eye2);
  Global::_eye2->alpha = 0.4f;
  intro().remove_intro();
  EXPECT_TRUE(onRoot(Global::char_devil));
  EXPECT_TRUE(Global::char_devil->visible);
  EXPECT_TRUE(onRoot(Global::_eye2));
  EXPECT_FLOAT_EQ(Global::_eye2->alpha, 0.4f);
  Global::root().removeChild(Global::char_devil);
  Global::root().removeChild(Global::_eye2);
  Global::char_devil->visible = false;
  Global::_eye2->alpha = 1;

  // And the ending's teardown leaves a running intro alone.
  startStory();
  Global::_end->remove_intro();
  EXPECT_TRUE(intro().shown());
  EXPECT_TRUE(onRoot(Global::_eye2));
  EXPECT_TRUE(onRoot(Global::btn_skip));
  EXPECT_TRUE(onRoot(box().text1));
  EXPECT_EQ(box().text1->text(), Global::text("stage1_001"));
  game->tap(SPOT_X, SPOT_Y);
  game->tap(SPOT_X, SPOT_Y);
  EXPECT_EQ(intro().stageNum, 3);
}

TEST_F(IntroTest, EveryIntroStartsAgainFromTheBlink) {
  startStory();
  for (int i = 0; i < 8; ++i) advance();
  ASSERT_NO_FATAL_FAILURE(pressBack());
  game->tap(HOME_X, HOME_Y);
  ASSERT_EQ(status(), Global_STATUS::STATUS_TITLE);
  startIntro();
  EXPECT_TRUE(box().text1->text().empty());
  EXPECT_FALSE(Global::char_devil->visible);
  EXPECT_EQ(box().text1->color(), YELLOW);
  EXPECT_TRUE(onRoot(Global::_eye));
  EXPECT_FLOAT_EQ(Global::_eye2->alpha, 1);
  game->wait(3500 + HeadlessGame::FRAME_MS);
  EXPECT_EQ(intro().stageNum, 2);
  EXPECT_EQ(box().text1->text(), Global::text("stage1_001"));
}

// What the player sees: the blink hides the story, a line being typed shows only its start, a
// tap shows it whole, and the host stands beside the box when it speaks.
TEST_F(IntroTest, PicturesOfTheBlinkALineMidRevealAndWholeAndTheHost) {
  const eng::Rect line1{10, 330, 780, 60}, line1Right{250, 330, 540, 60}, hostArea{0, 80, 300, 240};
  startIntro();
  game->wait(500);
  auto blink = picture("intro_blink");
  ASSERT_EQ(blink.width, 800);
  EXPECT_EQ(countNear(blink, line1, YELLOW), 0) << "no line during the blink";
  EXPECT_GT(countNear(blink, {0, 400, 800, 80}, 0x000000, 24), 800 * 80 * 9 / 10) << "the eye's dark lid";

  game->wait(3000 + 300);
  auto mid = picture("intro_line_mid");
  const int midLine = countNear(mid, line1, YELLOW);
  EXPECT_GT(midLine, 50) << "the start of the first line shows";
  EXPECT_EQ(countNear(mid, line1Right, YELLOW), 0) << "its end is not typed yet";

  game->tap(SPOT_X, SPOT_Y);
  auto whole = picture("intro_line_whole");
  EXPECT_GT(countNear(whole, line1, YELLOW), midLine * 2);
  EXPECT_GT(countNear(whole, line1Right, YELLOW), 0) << "the whole line shows at once";

  EXPECT_LT(countNear(whole, hostArea, 0xc0404a), 500) << "the host is not there yet";
  for (int i = 0; i < 4; ++i) advance();
  game->wait(4000);
  auto host = picture("intro_host");
  EXPECT_TRUE(shown(Global::char_devil));
  EXPECT_GT(countNear(host, hostArea, 0xc0404a), 5000) << "the host stands beside the box";
  EXPECT_GT(countNear(host, line1, WHITE), 50) << "and speaks in white";
}

}  // namespace
