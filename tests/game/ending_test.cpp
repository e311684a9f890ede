// The ending, started the way the root's stage handler starts it after room 30 (a fresh
// Create_intro, then init_intro): the blink, its steps with their sounds, dark music,
// backgrounds and host picture, the closing captions, the skip button and its teardown.
#include <gtest/gtest.h>

#include <algorithm>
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
#include "game_fixture.h"
#include "stage/STAGE30.h"
#include "text/TextContent.h"

namespace {

// Drives the ending through shared Global objects and a headless game whose sound calls are
// recorded. A test calls startEnding first, then throughBlink, then advance or advanceTo, because
// each helper asserts the step the one before it leaves behind: 1 at the start, 2 after the blink.
// The steps are read from stageNum, and expectTornDown checks the state that each way out must
// leave.
class EndingTest : public GameTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(freshGameAtTitle());
    ASSERT_TRUE(Global::_end);
  }

  Intro_end& end() { return *Global::_end; }
  TextContent& box() { return *Global::_textContent; }
  std::vector<eng::RecordingSoundSink::Call>& calls() { return game->sounds().calls; }
  // Both the kind of call and the id must match, and the search covers only what was recorded
  // since the last clear, so a test clears the list just before the action it wants to judge.
  bool called(const std::string& what, const std::string& id = "") {
    return std::any_of(calls().begin(), calls().end(), [&](auto& c) { return c.what == what && c.id == id; });
  }

  // As the root does when room 30's exit is tapped (the room itself has gone by then).
  void startEnding() {
    // The title is taken down only when it is the current screen. Tests that loop set the status
    // back to the title by hand, so their next pass comes through here as well.
    if (status() == Global_STATUS::STATUS_TITLE) Global::_title->remove_title();
    // Cleared after the title has gone and before the ending is built, so whatever is recorded
    // from here on belongs to the ending.
    game->sounds().clear();
    end().Create_intro();
    end().init_intro();
    ASSERT_EQ(status(), Global_STATUS::STATUS_END);
    ASSERT_EQ(end().stageNum, 1);
  }
  void throughBlink() {
    // The first lines are due at 3500 ms. The extra frame makes sure that the update which runs
    // the due timer has happened before the step is checked.
    game->wait(3500 + HeadlessGame::FRAME_MS);
    ASSERT_EQ(end().stageNum, 2);
  }
  // Taps until a tap moves the story on (a first tap may only complete a line).
  void advance() {
    // The step is remembered before the tap, because an unchanged number afterwards is the sign
    // that the tap went into completing a line that was still being typed.
    int before = end().stageNum;
    game->tap(SPOT_X, SPOT_Y);
    // The status is checked again before the second tap: if the first one already ended the story,
    // another tap would land on the title screen instead.
    if (end().stageNum == before && status() == Global_STATUS::STATUS_END) game->tap(SPOT_X, SPOT_Y);
  }
  // Does nothing when the step is already reached. From step 2 to step 8 it makes six moves, each
  // of one or two taps. The loop also stops if the ending is left early, and the assertion below
  // then reports the step it got to.
  void advanceTo(int step) {
    while (status() == Global_STATUS::STATUS_END && end().stageNum < step) advance();
    ASSERT_EQ(end().stageNum, step);
  }
  // Being off the root is not enough. The eyes, the host and the text box are shared with the
  // intro, so their alpha, visibility and text must also be back at their starting values for the
  // next scene that uses them.
  void expectTornDown() {
    for (const eng::DisplayObjectPtr& o : std::vector<eng::DisplayObjectPtr>{
             Global::_eye, Global::_eye2, Global::btn_skip, Global::char_devil, end()._quad, end().text_end1,
             end().text_end2, box()._quad, box().text1, box().text2, box().img_enter})
      EXPECT_FALSE(onRoot(o));
    EXPECT_FALSE(Global::char_devil->visible);
    EXPECT_FALSE(end()._quad->visible);
    EXPECT_FALSE(end().text_end1->visible);
    EXPECT_FALSE(end().text_end2->visible);
    EXPECT_FLOAT_EQ(Global::_eye->alpha, 1);
    EXPECT_FLOAT_EQ(Global::_eye2->alpha, 1);
    EXPECT_TRUE(box().text1->text().empty());
    EXPECT_FALSE(end().shown());
  }
};

TEST_F(EndingTest, StartSilencesEverythingAndShowsTheEscapeBehindTheBlink) {
  // Gives the music id a known value beforehand, so the later check can tell an untouched id from
  // one that the start has rewritten.
  Global_STATUS::SOUND_STATUS = Global_STATUS::SOUND_STAGE;
  startEnding();
  EXPECT_TRUE(called("stopAll"));
  // The sound stops but the id must survive, because the step that brings in the dark music
  // decides by this id whether there is anything to change.
  EXPECT_EQ(Global_STATUS::SOUND_STATUS, Global_STATUS::SOUND_STAGE) << "the music id stays as it was";
  EXPECT_EQ(Global::img_back->texture(), Global::tex("img_back10"));
  EXPECT_EQ(Global::_eye->texture(), Global::tex("img_back11"));
  ASSERT_TRUE(onRoot(Global::char_devil));
  // The host is already placed on the root but stays hidden until step 5, so showing him later
  // does not disturb the drawing order checked below.
  EXPECT_FALSE(Global::char_devil->visible);
  EXPECT_FLOAT_EQ(Global::char_devil->x, 0);
  EXPECT_FLOAT_EQ(Global::char_devil->y, 80);
  auto& e = end();
  for (const eng::DisplayObjectPtr& o : std::vector<eng::DisplayObjectPtr>{e._quad, e.text_end1, e.text_end2}) {
    ASSERT_TRUE(onRoot(o));
    EXPECT_FALSE(o->visible);
  }
  EXPECT_EQ(box().text1->color(), YELLOW);
  // Drawing order: host, closing layer and captions, the box, the blink, the skip button on top.
  std::vector<eng::DisplayObjectPtr> order = {Global::char_devil, e._quad,       e.text_end1,
                                              e.text_end2,        box()._quad,   box().img_enter,
                                              Global::_eye2,      Global::_eye,  Global::btn_skip};
  // Compares neighbours only; since each must lie strictly below the next, the whole chain is
  // ordered. The index printed on failure names the upper one of the pair.
  for (size_t i = 1; i < order.size(); ++i) EXPECT_LT(depth(order[i - 1]), depth(order[i])) << i;
  // The last child of the root is drawn on top, so its depth is the number of children minus one.
  // Nothing may cover the skip button, not even the blink.
  EXPECT_EQ(depth(Global::btn_skip), static_cast<int>(Global::root().numChildren()) - 1);

  // The closing layer and captions.
  EXPECT_EQ(e._quad->color, 0x909090u);
  EXPECT_FLOAT_EQ(e._quad->alpha, 0.7f);
  EXPECT_FLOAT_EQ(e._quad->width(), 800);
  EXPECT_FLOAT_EQ(e._quad->height(), 480);
  struct Caption {
    eng::TextFieldPtr t;
    const char* text;
    float x, y, w, h, size;
  };
  // The text is centred within each field, so the field decides where it appears: the first spans
  // 250 to 550 with its middle at 400, the centre of the screen, while the second spans 280 to 780
  // with its middle at 530, to the right of it.
  for (const auto& c : {Caption{e.text_end1, "THE END", 250, 200, 300, 50, 45},
                        Caption{e.text_end2, "AND IT WILL CONTINUE", 280, 280, 500, 50, 25}}) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(c.t->text(), c.text);
    EXPECT_FLOAT_EQ(c.t->x, c.x);
    EXPECT_FLOAT_EQ(c.t->y, c.y);
    EXPECT_FLOAT_EQ(c.t->width(), c.w);
    EXPECT_FLOAT_EQ(c.t->height(), c.h);
    EXPECT_FLOAT_EQ(c.t->fontSize(), c.size);
    EXPECT_EQ(c.t->fontName(), Global::headerFont);
    EXPECT_EQ(c.t->color(), 0xFFFFFFu);
    EXPECT_EQ(c.t->hAlign(), eng::HAlign::Center);
  }

  // The blink: taps do nothing; the first two lines come at 3500 ms.
  double now = 0;
  for (double t : {500.0, 1200.0, 2000.0, 3000.0, 3400.0}) {
    SCOPED_TRACE(t);
    // The times in the list count from the start of the ending, so only the remainder is waited.
    // For 1200 that is 700 ms less the frame already spent on the tap at 500.
    game->wait(t - now);
    // The tap that follows is counted as one frame of game time, which keeps the running total
    // from drifting as taps are added.
    now = t + HeadlessGame::FRAME_MS;
    game->tap(SPOT_X, SPOT_Y);
    EXPECT_EQ(end().stageNum, 1);
    EXPECT_TRUE(box().text1->text().empty());
    EXPECT_FALSE(box().img_enter->visible);
  }
  // After the last tap the total stands at 3400 ms plus a frame, so this waits exactly 100 ms and
  // ends one frame past 3500, as throughBlink does.
  game->wait(3500 - now + HeadlessGame::FRAME_MS);
  EXPECT_EQ(end().stageNum, 2);
  EXPECT_FALSE(onRoot(Global::_eye));
  // One eye picture leaves the root while the other stays on it, fully transparent. Teardown
  // therefore still has this one to remove after the blink is over.
  EXPECT_TRUE(onRoot(Global::_eye2));
  EXPECT_FLOAT_EQ(Global::_eye2->alpha, 0);
  EXPECT_EQ(box().text1->text(), Global::text("stage1_029"));
  EXPECT_EQ(box().text2->text(), Global::text("stage1_030"));
}

TEST_F(EndingTest, TapsPlayEveryStepWithItsSoundsBackgroundsAndHost) {
  struct Step {
    int stageNum;  // after the tap that played it
    const char* line1;
    const char* line2;
    uint32_t color;
    const char* back;
    bool host;
    const char* sound;  // played by this step, or null
  };
  // Each row is the state right after the tap that played it. A null second line means that the
  // line must be empty, and a null sound means that nothing may be played.
  const std::vector<Step> steps = {
      {2, "stage1_029", "stage1_030", YELLOW, "img_back10", false, nullptr},  // after the blink
      {3, "stage1_031", "stage1_032", YELLOW, "img_back10", false, nullptr},
      {4, "stage1_033", nullptr, WHITE, "img_back10", false, "sound_door2"},
      {5, "stage1_034", "stage1_035", WHITE, "img_back12", true, "bgm_die"},
      {6, "stage1_036", "stage1_037", WHITE, "img_back12", true, nullptr},
      {7, "stage1_038", nullptr, WHITE, "img_back12", true, "sound_ha"},
  };
  Global_STATUS::SOUND_STATUS = Global_STATUS::SOUND_STAGE;
  startEnding();
  throughBlink();
  bool first = true;
  for (const auto& s : steps) {
    SCOPED_TRACE(s.line1);
    game->sounds().clear();
    // The first row is already on screen once the blink ends, so it is checked without a tap; the
    // later rows each need one step forward.
    if (!first) {
      game->wait(150);
      // After this short wait the line is either still being typed, shown by stageFlag, or
      // finished, shown by the enter mark. If neither holds, the story would be stuck.
      ASSERT_TRUE(Global::stageFlag || box().img_enter->visible);
      if (Global::stageFlag) game->tap(SPOT_X, SPOT_Y);  // completes the line
      ASSERT_FALSE(Global::stageFlag);
      // Cleared a second time so that only the tap that moves the story on can add to the sounds
      // compared below.
      game->sounds().clear();
      game->tap(SPOT_X, SPOT_Y);  // moves on
    }
    first = false;
    ASSERT_EQ(end().stageNum, s.stageNum);
    EXPECT_EQ(box().text1->text(), Global::text(s.line1));
    // Where a step has one line, the second must have been emptied. At step 4, for example,
    // stage1_032 from the step before may not remain.
    EXPECT_EQ(box().text2->text(), s.line2 ? Global::text(s.line2) : std::string());
    EXPECT_EQ(box().text1->color(), s.color);
    EXPECT_EQ(Global::img_back->texture(), Global::tex(s.back));
    EXPECT_EQ(Global::char_devil->visible, s.host);
    // A new step starts typing at once, so the flag that the earlier tap cleared must be set
    // again.
    EXPECT_TRUE(Global::stageFlag);
    std::vector<std::string> played;
    for (auto& c : calls())
      if (c.what == "play") played.push_back(c.id);
    // The whole list is compared, so an extra or repeated sound fails as surely as a missing one.
    EXPECT_EQ(played, s.sound ? std::vector<std::string>{s.sound} : std::vector<std::string>{});
    EXPECT_FALSE(end()._quad->visible);
  }
  EXPECT_EQ(Global_STATUS::SOUND_STATUS, Global_STATUS::SOUND_DIE);
  EXPECT_TRUE(game->sounds().isPlaying("bgm_die"));

  // Step 7: the box goes and the captions show on the grey layer.
  game->wait(3000);
  game->tap(SPOT_X, SPOT_Y);
  EXPECT_EQ(end().stageNum, 8);
  EXPECT_FALSE(onRoot(box()._quad));
  EXPECT_FALSE(onRoot(box().text1));
  EXPECT_TRUE(box().text1->text().empty());
  for (const eng::DisplayObjectPtr& o :
       std::vector<eng::DisplayObjectPtr>{end()._quad, end().text_end1, end().text_end2}) {
    EXPECT_TRUE(onRoot(o));
    EXPECT_TRUE(o->visible);
  }
  EXPECT_TRUE(onRoot(Global::btn_skip));
  // The captions are still part of the ending: the status is unchanged and the skip button remains
  // until one more tap.
  EXPECT_EQ(status(), Global_STATUS::STATUS_END);

  // The next tap returns to the title, with its music.
  game->sounds().clear();
  game->tap(SPOT_X, SPOT_Y);
  EXPECT_EQ(status(), Global_STATUS::STATUS_TITLE);
  expectTornDown();
  EXPECT_TRUE(game->sounds().played("bgm_title"));
}

TEST_F(EndingTest, TheDarkMusicFollowsTheMusicSwitchAndTheMusicId) {
  struct Case {
    const char* name;
    bool sound;
    int musicBefore;
    bool stopsAtStep4, plays;
  };
  // The music id decides whether the old music is stopped, and the switch decides whether the new
  // one is heard. With the switch off the id still becomes SOUND_DIE; with the id already there,
  // neither a stop nor a play is recorded.
  const std::vector<Case> cases = {
      {"music on, from the rooms", true, Global_STATUS::SOUND_STAGE, true, true},
      {"music off", false, Global_STATUS::SOUND_STAGE, true, false},
      {"music on, from the title", true, Global_STATUS::SOUND_TITLE, true, true},
      {"already the dark music", true, Global_STATUS::SOUND_DIE, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Global::so->setSound(c.sound);
    Global_STATUS::SOUND_STATUS = c.musicBefore;
    startEnding();
    throughBlink();
    advanceTo(4);
    game->wait(3000);
    // The start of the ending records a stopAll of its own. Without this clear, the row that
    // expects no stop would find that earlier one.
    game->sounds().clear();
    game->tap(SPOT_X, SPOT_Y);
    ASSERT_EQ(end().stageNum, 5);
    EXPECT_EQ(Global_STATUS::SOUND_STATUS, Global_STATUS::SOUND_DIE);
    EXPECT_EQ(called("stopAll"), c.stopsAtStep4);
    EXPECT_EQ(game->sounds().played("bgm_die"), c.plays);
    EXPECT_EQ(Global::img_back->texture(), Global::tex("img_back12")) << "the background changes all the same";
    // Removing the ending directly does not go through the title, so the status is written by hand
    // below to let startEnding begin the next case.
    end().remove_intro();
    Global_STATUS::STATUS = Global_STATUS::STATUS_TITLE;
  }
}

TEST_F(EndingTest, EffectsPlayOnlyWhileTheEffectSwitchIsOn) {
  for (bool effect : {true, false}) {
    SCOPED_TRACE(effect);
    Global::so->setEffect(effect);
    Global_STATUS::SOUND_STATUS = Global_STATUS::SOUND_STAGE;
    startEnding();
    throughBlink();
    game->sounds().clear();
    // The way to step 7 passes the door sound at step 4, the dark music at step 5 and the laugh at
    // step 7, so one run covers both effects and the music.
    advanceTo(7);
    EXPECT_EQ(game->sounds().played("sound_door2"), effect);
    EXPECT_EQ(game->sounds().played("sound_ha"), effect);
    EXPECT_TRUE(game->sounds().played("bgm_die")) << "music follows its own switch";
    end().remove_intro();
    Global_STATUS::STATUS = Global_STATUS::STATUS_TITLE;
  }
}

TEST_F(EndingTest, SkipReturnsToTheTitleFromAnyStep) {
  struct Case {
    int step;  // 1: during the blink
    bool darkMusic;
  };
  // The cases sit on both sides of the music change: steps 1, 2 and 4 come before it, 5 is the
  // first step with the dark music, and 8 is the captions, where the text box has already gone.
  for (const auto& c : {Case{1, false}, Case{2, false}, Case{4, false}, Case{5, true}, Case{8, true}}) {
    SCOPED_TRACE(c.step);
    Global_STATUS::SOUND_STATUS = Global_STATUS::SOUND_STAGE;
    startEnding();
    if (c.step == 1) {
      game->wait(1200);
    } else {
      throughBlink();
      advanceTo(c.step);
    }
    game->tap(SKIP_X, SKIP_Y);
    EXPECT_EQ(status(), Global_STATUS::STATUS_TITLE);
    expectTornDown();
    // The list was last cleared when the ending started, so this also confirms that the case
    // really reached, or stopped short of, the dark music.
    EXPECT_EQ(game->sounds().played("bgm_die"), c.darkMusic);
    EXPECT_TRUE(game->sounds().isPlaying("bgm_title")) << "the title switches to its music";
    EXPECT_FALSE(game->sounds().isPlaying("bgm_die"));
    // Longer than the whole blink of 3500 ms, so a timer that outlived the skip would fire now and
    // write its lines over the title.
    game->wait(5000);
    EXPECT_EQ(status(), Global_STATUS::STATUS_TITLE);
    EXPECT_TRUE(box().text1->text().empty());
    EXPECT_FALSE(onRoot(Global::_eye2));
  }
}

TEST_F(EndingTest, HomeClearsEveryTimerAndKillsEveryTweenWhateverThePendingStep) {
  // Moments in each part of the blink, as the first lines start, while they are typed, and on the
  // captions; home comes through the back key's question.
  for (double at : {200.0, 1200.0, 1700.0, 2700.0, 3200.0, 3700.0, -7.0}) {
    SCOPED_TRACE(at);
    startEnding();
    if (at > 0) {
      game->wait(at);
    } else {
      throughBlink();
      advanceTo(8);
    }
    const int step = end().stageNum;
    const Blink& blink = end().blink;
    // The ids are copied before home is pressed, so the check below asks about the timers that
    // were set at that moment, whatever happens to the fields afterwards.
    const std::vector<eng::TimerId> timers = {blink.u_set1, blink.u_set2, blink.u_set3, blink.u_set4, blink.u_set5};
    ASSERT_NO_FATAL_FAILURE(pressBack());
    game->tap(HOME_X, HOME_Y);
    ASSERT_EQ(status(), Global_STATUS::STATUS_TITLE);
    expectTornDown();
    for (auto id : timers) EXPECT_FALSE(eng::engine().timerPending(id));
    // A tween that has not been created yet is null and passes. One that exists must have been
    // killed or have run to its end, since a live one would go on changing the eyes' alpha.
    for (auto* t : {&blink.tween1, &blink.tween2, &blink.tween3, &blink.tween4})
      EXPECT_TRUE(!*t || t->get()->killed() || t->get()->ended());
    // The earliest case leaves at 200 ms, when the first lines are still 3300 ms away, so this
    // wait outlasts every pending step.
    game->wait(5000);
    EXPECT_EQ(end().stageNum, step) << "no step comes later";
    EXPECT_FLOAT_EQ(Global::_eye->alpha, 1);
    EXPECT_FLOAT_EQ(Global::_eye2->alpha, 1);
    EXPECT_FALSE(onRoot(Global::_eye2));
    EXPECT_TRUE(box().text1->text().empty());
    EXPECT_FALSE(end()._quad->visible);
    EXPECT_EQ(status(), Global_STATUS::STATUS_TITLE);
  }
}

TEST_F(EndingTest, WhileTheQuestionIsOpenATapOnlyCompletesALine) {
  startEnding();
  throughBlink();
  ASSERT_TRUE(Global::stageFlag);
  ASSERT_NO_FATAL_FAILURE(pressBack());
  // The question blocks the story through nextStageOn, while the status stays with the ending.
  // Completing a line does not depend on that flag, but moving to the next step does.
  ASSERT_FALSE(Global::nextStageOn);
  EXPECT_EQ(status(), Global_STATUS::STATUS_END);
  game->tap(SPOT_X, SPOT_Y);
  EXPECT_FALSE(Global::stageFlag);
  // A line still being typed is narrower than this; the full width is what shows that the tap
  // completed it.
  EXPECT_FLOAT_EQ(box().text1->width(), TextContent::LINE_W);
  // With the line complete, this tap could only move the story on, and the step must stay at 2
  // until the question is closed.
  game->tap(SPOT_X, SPOT_Y);
  EXPECT_EQ(end().stageNum, 2);
  game->tap(CONTINUE_X, CONTINUE_Y);
  ASSERT_TRUE(Global::nextStageOn);
  game->tap(SPOT_X, SPOT_Y);
  EXPECT_EQ(end().stageNum, 3);
}

TEST_F(EndingTest, TheTouchThatStartsTheEndingIsNotOneOfItsTaps) {
  // Room 30 with its exit open: the root's stage handler starts the ending on a touch's begin,
  // and the ending's own stage handler hears the same touch at its first step.
  Global::_title->remove_title();
  Global_STATUS::STATUS = Global_STATUS::STATUS_STAGE30;
  // At this step the exit of room 30 is open, so a touch begins the ending. The room is back at
  // step 1 afterwards, ready to be played again.
  Global::_stage30->stageNum = 3;
  game->tap(SPOT_X, SPOT_Y);
  EXPECT_EQ(status(), Global_STATUS::STATUS_END);
  EXPECT_EQ(end().stageNum, 1);
  EXPECT_EQ(Global::_stage30->stageNum, 1);
  // A full blink is waited from here. Had the starting touch counted as a tap, the step would have
  // moved before this time was up.
  game->wait(3500 + HeadlessGame::FRAME_MS);
  EXPECT_EQ(end().stageNum, 2);
  EXPECT_EQ(box().text1->text(), Global::text("stage1_029"));
}

TEST_F(EndingTest, ASecondEndingStartsFromTheBlinkWithFreshCaptions) {
  startEnding();
  throughBlink();
  advanceTo(8);
  // Holding the old objects keeps them alive, so a new one cannot be given the same address and
  // the comparisons below prove that they were really built again.
  auto oldQuad = end()._quad;
  auto oldEnd1 = end().text_end1, oldEnd2 = end().text_end2;
  game->tap(SPOT_X, SPOT_Y);
  ASSERT_EQ(status(), Global_STATUS::STATUS_TITLE);

  startEnding();
  EXPECT_NE(end()._quad, oldQuad);
  EXPECT_NE(end().text_end1, oldEnd1);
  EXPECT_NE(end().text_end2, oldEnd2);
  for (const eng::DisplayObjectPtr& o : std::vector<eng::DisplayObjectPtr>{oldQuad, oldEnd1, oldEnd2})
    EXPECT_FALSE(onRoot(o));
  for (const eng::DisplayObjectPtr& o :
       std::vector<eng::DisplayObjectPtr>{end()._quad, end().text_end1, end().text_end2}) {
    EXPECT_TRUE(onRoot(o));
    EXPECT_FALSE(o->visible);
  }
  // The first run ended on img_back12 with white text and a visible host, so these three checks
  // show that the start resets what the steps had changed.
  EXPECT_EQ(Global::img_back->texture(), Global::tex("img_back10"));
  EXPECT_EQ(box().text1->color(), YELLOW);
  EXPECT_FALSE(Global::char_devil->visible);
  throughBlink();
  EXPECT_EQ(box().text1->text(), Global::text("stage1_029"));
}

TEST_F(EndingTest, RemoveDoesNothingWhileTheEndingIsNotShown) {
  // The intro runs: the ending's teardown (the home button calls both) leaves it alone.
  Global::_intro->init_intro();
  // The eyes, skip button, host and text box are used by both scenes. Without its own check of
  // whether it is shown, the ending's teardown would pull them out from under the running intro.
  Global::_end->remove_intro();
  EXPECT_TRUE(onRoot(Global::_eye));
  EXPECT_TRUE(onRoot(Global::_eye2));
  EXPECT_TRUE(onRoot(Global::btn_skip));
  EXPECT_TRUE(onRoot(Global::char_devil));
  EXPECT_TRUE(onRoot(box()._quad));
  // The intro's timers must have survived too: it reaches step 2 on time and shows its own first
  // line, not the ending's.
  game->wait(3500 + HeadlessGame::FRAME_MS);
  EXPECT_EQ(Global::_intro->stageNum, 2);
  EXPECT_EQ(box().text1->text(), Global::text("stage1_001"));
}

// What the player sees: no line during the blink, the first lines typing after it, and the
// closing captions over the grey layer at the last step.
TEST_F(EndingTest, PicturesOfTheBlinkTheFirstLinesAndEveryStep) {
  // Areas of the screen in which pixels are counted. The first covers the upper text line, and the
  // second spans x 150 to 650 and y 190 to 340, around both captions.
  const eng::Rect line1{10, 330, 780, 60}, captions{150, 190, 500, 150};
  startEnding();
  game->wait(300);
  auto blink = picture("ending_blink");
  ASSERT_EQ(blink.width, 800);
  EXPECT_EQ(countNear(blink, line1, YELLOW), 0) << "no line during the blink";
  // Brings the total to about 3800 ms, some 300 ms after typing begins, so the picture catches the
  // line partly written.
  game->wait(3500);
  auto first = picture("ending_step2_mid");
  EXPECT_GT(countNear(first, line1, YELLOW), 50) << "the first lines type after the blink";
  EXPECT_EQ(countNear(first, captions, WHITE, 10), 0) << "no closing caption yet";
  for (int step = 3; step <= 8; ++step) {
    advanceTo(step);
    // Gives the line time to be typed in full before the picture is taken.
    game->wait(4000);
    auto px = picture("ending_step" + std::to_string(step));
    SCOPED_TRACE(step);
    if (step == 8) {
      EXPECT_GT(countNear(px, captions, WHITE, 10), 1000) << "THE END and AND IT WILL CONTINUE";
      EXPECT_EQ(countNear(px, line1, YELLOW) + countNear(px, line1, WHITE, 10), 0) << "the box is gone";
    } else {
      // The colour changes from yellow to white at step 4, so both are counted and their sum is
      // compared, which lets one check serve steps 3 to 7.
      EXPECT_GT(countNear(px, line1, YELLOW) + countNear(px, line1, WHITE, 10), 50) << "the step's line shows";
    }
  }
}

}  // namespace
