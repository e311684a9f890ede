// The timed preview of the two card rooms (13, the monkey pair, and 16, pairs memory), on the real
// game: the countdown and its end, the free preview and the allowance, and that no timeout of an
// ended preview ever acts on a later one (a preview ended by its own end, by the hint memo or by
// leaving the room). The cases run in both rooms, which share the cards, the view button and the
// preview.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "Global.h"
#include "Global_STATUS.h"
#include "Popup/Hint.h"
#include "Popup/PopUp.h"
#include "core/engine.h"
#include "game_fixture.h"
#include "stage/CardSet.h"
#include "stage/Rooms.h"
#include "stage/STAGE13.h"
#include "stage/STAGE16.h"

namespace {

struct CardRoom {
  int number;
  const cards::Faces* faces;
};

const CardRoom kRooms[] = {{13, &STAGE13::kFaces}, {16, &STAGE16::kFaces}};
void PrintTo(const CardRoom& r, std::ostream* os) { *os << "room " << r.number; }

class CardRoomTest : public GameTest, public ::testing::WithParamInterface<CardRoom> {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    if (IsSkipped()) return;
    startAtTitle();
    enterFresh(GetParam().number);
  }

  int number() const { return GetParam().number; }
  const TextFieldPtr& countdown() const {
    return number() == 13 ? Global::_stage13->countdown() : Global::_stage16->countdown();
  }
  bool previewRunning() const {
    return number() == 13 ? Global::_stage13->previewRunning() : Global::_stage16->previewRunning();
  }

  static double now() { return eng::engine().now(); }
  // Moves the clock on to exactly t (ms since start).
  static void advanceTo(double t) {
    ASSERT_GE(t, now());
    eng::engine().advance(t - now());
  }
  // A touch that begins and ends at this very instant, on o's centre.
  void touchNow(const eng::DisplayObjectPtr& o) {
    auto p = centre(o);
    game->down(p.x, p.y);
    game->up(p.x, p.y);
  }
  // Opens one hint by a video (the fake network completes at once) and closes the memo.
  void openHintAndClose() {
    touchNow(Global::btn_hint);
    game->wait(50);
    ASSERT_GE(Global::count_hint, 1);
    ASSERT_TRUE(shown(Global::_hint->btn_close));
    touchNow(Global::_hint->btn_close);
    game->wait(50);
    ASSERT_FALSE(shown(Global::_hint->btn_close));
  }
  // Presses the view button now and returns the moment of the press.
  double pressView() {
    double t = now();
    touchNow(Global::btn_view);
    return t;
  }

  // Every card shows its face and is disabled (a preview is showing), or every card shows the
  // back and is enabled (the board can be played).
  ::testing::AssertionResult previewShowing() const {
    for (int k = 1; k <= cards::kCards; ++k) {
      auto& c = *cards::card(k);
      if (c.upState() != Global::tex((*GetParam().faces)[k]) || c.enabled)
        return ::testing::AssertionFailure() << "card " << k << " is not face up and disabled";
    }
    return ::testing::AssertionSuccess();
  }
  ::testing::AssertionResult boardFaceDown() const {
    for (int k = 1; k <= cards::kCards; ++k) {
      auto& c = *cards::card(k);
      if (c.upState() != Global::tex(cards::kBack) || !c.enabled)
        return ::testing::AssertionFailure() << "card " << k << " is not face down and enabled";
    }
    return ::testing::AssertionSuccess();
  }
};

TEST_P(CardRoomTest, ThePreviewCountsDownAndEndsInOneStep) {
  ASSERT_TRUE(boardFaceDown());
  EXPECT_EQ(countdown()->text(), "");
  EXPECT_TRUE(Global::btn_view->enabled);
  const double t0 = pressView();
  EXPECT_TRUE(game->sounds().played("sound_btn"));
  EXPECT_EQ(countdown()->text(), "3");
  EXPECT_TRUE(previewShowing());
  EXPECT_FALSE(Global::btn_view->enabled);
  struct Step {
    double at;
    const char* shows;
  };
  for (const Step& s : {Step{999, "3"}, Step{1000, "2"}, Step{1999, "2"}, Step{2000, "1"}, Step{2999, "1"}}) {
    advanceTo(t0 + s.at);
    EXPECT_EQ(countdown()->text(), s.shows) << s.at;
    EXPECT_TRUE(previewShowing()) << s.at;
  }
  advanceTo(t0 + 3000);
  EXPECT_EQ(countdown()->text(), "");
  EXPECT_TRUE(boardFaceDown());
  EXPECT_FALSE(previewRunning());
  // The one free preview is used: without a hint the view button stays off.
  EXPECT_FALSE(Global::btn_view->enabled);
  EXPECT_EQ(Global::btn_view->i_position2, 0);
  // Disabled cards look exactly like enabled ones.
  for (int k = 1; k <= cards::kCards; ++k) EXPECT_FLOAT_EQ(cards::card(k)->alphaWhenDisabled, 1) << k;
}

TEST_P(CardRoomTest, TouchesDuringAPreviewAndOnTheSpentViewButtonAreSilent) {
  const double t0 = pressView();
  advanceTo(t0 + 1500);
  game->sounds().clear();
  for (int k = 1; k <= cards::kCards; ++k) touchNow(cards::card(k));
  touchNow(Global::btn_view);
  EXPECT_FALSE(game->sounds().played("sound_btn"));
  EXPECT_TRUE(previewShowing());
  EXPECT_FALSE(failed() || succeeded());
  advanceTo(t0 + 3000);
  touchNow(Global::btn_view);  // disabled for the rest of this entry
  EXPECT_FALSE(game->sounds().played("sound_btn"));
  EXPECT_FALSE(previewRunning());
}

// A preview that starts the very moment the last one ended runs its whole length: nothing of the
// old one is left to turn the new one's cards back.
TEST_P(CardRoomTest, APreviewStartedAtTheEndOfTheLastRunsItsWholeLength) {
  ASSERT_NO_FATAL_FAILURE(openHintAndClose());
  const double t0 = pressView();
  advanceTo(t0 + 3000);
  ASSERT_TRUE(Global::btn_view->enabled);  // with a hint, back at the end
  ASSERT_TRUE(boardFaceDown());
  const double t1 = pressView();
  EXPECT_EQ(t1, t0 + 3000);
  advanceTo(t1 + 2999);
  EXPECT_TRUE(previewShowing());
  EXPECT_EQ(countdown()->text(), "1");
  advanceTo(t1 + 3000);
  EXPECT_TRUE(boardFaceDown());
  EXPECT_TRUE(Global::btn_view->enabled);
}

// The memo ends a running preview at once and none of its timeouts act afterwards, also not on a
// preview started right after the memo closes.
TEST_P(CardRoomTest, TheMemoEndsAPreviewAndItsTimeoutsWithIt) {
  ASSERT_NO_FATAL_FAILURE(openHintAndClose());
  const double t0 = pressView();
  advanceTo(t0 + 1500);
  touchNow(Global::btn_hint);  // a hint is open: the memo at once
  EXPECT_EQ(countdown()->text(), "");
  EXPECT_TRUE(boardFaceDown());
  EXPECT_TRUE(Global::btn_view->enabled);
  EXPECT_FALSE(previewRunning());
  touchNow(Global::_hint->btn_close);
  advanceTo(t0 + 1600);
  const double t1 = pressView();
  struct Step {
    double at;
    const char* shows;
  };
  // The old preview's last step and its end were due at t0 + 2000 and t0 + 3000, that is t1 + 400
  // and t1 + 1400.
  for (const Step& s : {Step{400, "3"}, Step{1000, "2"}, Step{1400, "2"}, Step{2000, "1"}, Step{2999, "1"}}) {
    advanceTo(t1 + s.at);
    EXPECT_EQ(countdown()->text(), s.shows) << s.at;
    EXPECT_TRUE(previewShowing()) << s.at;
  }
  advanceTo(t1 + 3000);
  EXPECT_TRUE(boardFaceDown());
  EXPECT_EQ(countdown()->text(), "");
}

// Leaving during a preview (home through the back key) drops its timeouts: a fresh entry's
// preview started before the old one's end is not cut short.
TEST_P(CardRoomTest, LeavingEndsAPreviewAndItsTimeoutsWithIt) {
  const double t0 = pressView();
  advanceTo(t0 + 500);
  pressBack();
  touchNow(Global::_popUp->btn_home);
  game->wait(50);
  ASSERT_EQ(status(), Global_STATUS::STATUS_TITLE);
  EXPECT_FALSE(previewRunning());
  EXPECT_TRUE(Global::btn_view->enabled);  // leaving always leaves it usable
  EXPECT_FALSE(shown(Global::btn_view));
  for (int k = 1; k <= cards::kCards; ++k) EXPECT_FALSE(shown(cards::card(k))) << k;
  enterFresh(number());
  const double t1 = pressView();
  ASSERT_LT(t1, t0 + 3000);
  advanceTo(t0 + 3000);
  EXPECT_TRUE(previewShowing());
  advanceTo(t1 + 2999);
  EXPECT_TRUE(previewShowing());
  advanceTo(t1 + 3000);
  EXPECT_TRUE(boardFaceDown());
}

TEST_P(CardRoomTest, TheFreePreviewStaysSpentThroughAReplayAndComesBackOnAFreshEntry) {
  const double t0 = pressView();
  advanceTo(t0 + 3000);
  ASSERT_FALSE(Global::btn_view->enabled);
  touchNow(cards::card(1));  // wrong in both rooms: room 13's first pick, room 16 waits for a second
  if (number() == 16) touchNow(cards::card(2));
  ASSERT_TRUE(waitForResult(Global::btn_result2));
  tapOn(Global::btn_result2);
  game->wait(100);
  EXPECT_EQ(status(), number());
  EXPECT_TRUE(boardFaceDown());
  EXPECT_FALSE(Global::btn_view->enabled);
  EXPECT_EQ(Global::btn_view->i_position2, 0);
  enterFresh(number());
  EXPECT_TRUE(Global::btn_view->enabled);
  EXPECT_EQ(Global::btn_view->i_position2, 1);
}

TEST_P(CardRoomTest, WithAHintOpenEveryPreviewGivesTheViewButtonBack) {
  ASSERT_NO_FATAL_FAILURE(openHintAndClose());
  for (int round = 0; round < 3; ++round) {
    ASSERT_TRUE(Global::btn_view->enabled) << round;
    const double t = pressView();
    EXPECT_FALSE(Global::btn_view->enabled) << round;
    advanceTo(t + 3000);
  }
  EXPECT_TRUE(Global::btn_view->enabled);
  // After a replay too.
  touchNow(cards::card(1));
  if (number() == 16) touchNow(cards::card(2));
  ASSERT_TRUE(waitForResult(Global::btn_result2));
  tapOn(Global::btn_result2);
  game->wait(100);
  EXPECT_TRUE(Global::btn_view->enabled);
  EXPECT_EQ(Global::btn_hint->text(), "\n1");
}

// The first of the two rooms to be entered makes the shared buttons; the other reuses them and
// sets what it needs on every entry.
TEST_P(CardRoomTest, TheOtherCardRoomReusesTheSharedButtons) {
  const CButtonPtr view = Global::btn_view;
  const CButtonPtr first = cards::card(1);
  pressView();
  game->wait(500);
  const int other = number() == 13 ? 16 : 13;
  enterFresh(other);
  EXPECT_EQ(Global::btn_view, view);
  EXPECT_EQ(cards::card(1), first);
  EXPECT_TRUE(Global::btn_view->enabled);
  EXPECT_TRUE(boardFaceDown());
  EXPECT_FLOAT_EQ(Global::btn_view->x, 50);
  EXPECT_FLOAT_EQ(Global::btn_view->y, 60);
  game->wait(3000);  // the left room's preview is gone with it
  EXPECT_TRUE(boardFaceDown());
  EXPECT_EQ(other == 13 ? Global::_stage13->countdown()->text() : Global::_stage16->countdown()->text(), "");
}

INSTANTIATE_TEST_SUITE_P(Rooms, CardRoomTest, ::testing::ValuesIn(kRooms),
                         [](const auto& info) { return "room" + std::to_string(info.param.number); });

}  // namespace
