// Room 1, the wires: the cut mark, the judgement, the blinking patch, both free hints, replay.
#include <gtest/gtest.h>

#include "Common.h"
#include "Global.h"
#include "Global_STATUS.h"
#include "Popup/Hint.h"
#include "Title.h"
#include "core/engine.h"
#include "game_fixture.h"
#include "stage/Rooms.h"
#include "stage/STAGE1.h"

namespace {
// Plays room 1 through taps and waits on the fixture's game, then reads the shared Global objects
// and the room's own fields to see what came of them. Each test calls enter() first, which goes
// from the title straight into a fresh room 1 and returns the live stage. A tapped wire ends in
// one of two results: Global::btn_result after a solve, Global::btn_result2 after a failure. Taps
// that lead on from a result wait for its button first.
struct Room1 : GameTest {
  STAGE1& enter() {
    startAtTitle();
    Global::_title->remove_title();
    Rooms::startFresh(1);
    return *Global::_stage1;
  }
};
}  // namespace

TEST_F(Room1, FirstEntryUnlocksRoomOneBeforeThePacingAndShowsBothHintsOpen) {
  auto& r = enter();
  EXPECT_EQ(Global_STATUS::STATUS, 1);
  EXPECT_EQ(Global::so->stage(), 1);
  EXPECT_EQ(Global::so->ads(), 1);
  EXPECT_EQ(Global::btn_hint->text(), "\n2");
  EXPECT_EQ(Global::text_title->text(), Global::text("title_001"));
  EXPECT_FALSE(Global::text_title->text().empty());
  EXPECT_FLOAT_EQ(Global::img_door->scaleX, 0.7f);
  EXPECT_FALSE(r.img_cut->visible);
  EXPECT_TRUE(shown(r.img_dark));
  maybeShot("room1_start");
}

TEST_F(Room1, EachWireMovesTheCutMarkAndOnlyRedSolves) {
  struct Case {
    const char* wire;
    float cutY;
    bool solves;
  };
  // The flag picks both the result button and the saved stage: red expects btn_result and stage 2,
  // the other four btn_result2 and stage 1.
  const Case cases[] = {{"yellow", 120, false}, {"blue", 180, false}, {"sky", 230, false},
                        {"red", 280, true},     {"green", 330, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.wire);
    // Each wire needs its own game, since red raises the saved stage to 2 and green, which
    // follows, expects 1. The calls stay paired: this TearDown ends the game gtest's SetUp began,
    // and gtest's TearDown ends the last one.
    TearDown();
    SetUp();
    auto& r = enter();
    // Green is the fallback for a name that matches no branch, so a new row needs its own branch
    // here.
    ButtonPtr wire = std::string(c.wire) == "yellow" ? r.btn_yellow
                     : std::string(c.wire) == "blue" ? r.btn_blue
                     : std::string(c.wire) == "sky"  ? r.btn_sky
                     : std::string(c.wire) == "red"  ? r.btn_red
                                                      : r.btn_green;
    game->sounds().clear();
    tapOn(wire);
    EXPECT_TRUE(game->sounds().played("sound_knock"));
    EXPECT_TRUE(r.img_cut->visible);
    EXPECT_FLOAT_EQ(r.img_cut->x, 450);
    EXPECT_FLOAT_EQ(r.img_cut->y, c.cutY);
    // count_block holds the id of the blink timer, and 0 means none is running.
    EXPECT_EQ(r.count_block, 0u);  // the blinking stops either way
    EXPECT_TRUE(waitForResult(c.solves ? Global::btn_result : Global::btn_result2));
    EXPECT_EQ(Global::so->stage(), c.solves ? 2 : 1);
  }
}

TEST_F(Room1, PatchBlinksEvery1500MsAndAReplayGoesOnFromItsStateWithOneInterval) {
  auto& r = enter();
  // Each toggle comes at its 1500 ms, neither sooner nor later.
  for (int toggle = 1; toggle <= 3; ++toggle) {
    SCOPED_TRACE(toggle);
    const bool before = toggle % 2 == 1;  // shown before the first toggle
    // The checks fall 20 ms either side of each toggle: 1480 and 1520, 2980 and 3020, 4480 and
    // 4520. Later rounds wait 1460 because the round before ended 20 ms late.
    game->wait(toggle == 1 ? 1500 - 20 : 1500 - 40);
    EXPECT_EQ(r.img_dark->visible, before) << "not before 1500 ms";
    game->wait(40);
    EXPECT_EQ(r.img_dark->visible, !before);
  }
  ASSERT_FALSE(r.img_dark->visible);
  tapOn(r.btn_green);  // fail with the patch hidden
  ASSERT_TRUE(waitForResult(Global::btn_result2));
  tapOn(Global::btn_result2);
  EXPECT_EQ(Global_STATUS::STATUS, 1);
  EXPECT_FALSE(r.img_cut->visible);
  EXPECT_FALSE(r.img_dark->visible);  // as it was left
  game->wait(1500 + 20);
  EXPECT_TRUE(r.img_dark->visible);  // one toggle: two intervals would have cancelled out
  // Entering again without leaving first stops the interval that runs.
  eng::TimerId before = r.count_block;
  r.init_stage();
  EXPECT_FALSE(eng::engine().timerPending(before));
  EXPECT_TRUE(eng::engine().timerPending(r.count_block));
}

TEST_F(Room1, HintButtonShowsHintOneThenNextAndBackSwitchWithoutAVideo) {
  enter();
  auto& hint = *Global::_hint;
  game->sounds().clear();
  tapOn(Global::btn_hint);
  EXPECT_TRUE(game->sounds().played("sound_btn"));
  EXPECT_EQ(hint.text_hint1->text(), Global::text("hint1_001"));
  EXPECT_TRUE(shown(hint.btn_next));
  EXPECT_FALSE(shown(hint.btn_back));
  maybeShot("room1_memo");
  // Without this the sound of the hint button's tap would still be on record and fail the check
  // below.
  game->sounds().clear();
  tapOn(hint.btn_next);
  EXPECT_FALSE(game->sounds().played("sound_btn"));
  EXPECT_EQ(Global::turn_hint, 2);
  EXPECT_EQ(hint.text_hint1->text(), Global::text("hint1_002"));
  EXPECT_TRUE(shown(hint.btn_back));
  tapOn(hint.btn_back);
  EXPECT_EQ(hint.text_hint1->text(), Global::text("hint1_001"));
  EXPECT_EQ(game->fakes().first->shows, 0);
  EXPECT_EQ(game->fakes().second->rewardedShows, 0);
}

TEST_F(Room1, SolvingAgainBelowTheHighestRoomLeavesStageAndTheSuccessButtonStartsRoomTwo) {
  auto& r = enter();
  // Set after entry, so that the solve would lower progress from 7 to 2 if it stored the next room
  // blindly.
  Global::so->setStage(7);
  tapOn(r.btn_red);
  ASSERT_TRUE(waitForResult(Global::btn_result));
  EXPECT_EQ(Global::so->stage(), 7);
  tapOn(Global::btn_result);
  EXPECT_EQ(Global_STATUS::STATUS, 2);
  EXPECT_FALSE(r.img_mark1);  // the left room's pieces are dropped
  EXPECT_EQ(Global::btn_result->i_position, 0);
}

TEST_F(Room1, WithEffectsOffAWireIsSilentButStillJudged) {
  auto& r = enter();
  // Only the sound may change: blue must still show the cut and fail.
  Global::so->setEffect(false);
  game->sounds().clear();
  tapOn(r.btn_blue);
  EXPECT_FALSE(game->sounds().played("sound_knock"));
  EXPECT_TRUE(r.img_cut->visible);
  EXPECT_TRUE(waitForResult(Global::btn_result2));
}
