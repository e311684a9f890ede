// Rewarded-video hints, the interstitial pacing and the banner, on the real game.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Game.h"
#include "Global.h"
#include "Global_STATUS.h"
#include "Popup/Hint.h"
#include "ads/Ads_reward.h"
#include "game_fixture.h"
#include "services/services.h"

namespace {

// Runs the ad code against the fakes, with every video and interstitial switched off until a test
// turns one on.
class AdsTest : public GameTest {
 protected:
  void SetUp() override {
    // A fatal failure inside the helper ends only the helper, so this macro is needed to stop the
    // set-up as well.
    ASSERT_NO_FATAL_FAILURE(freshGameAtTitle());
    ASSERT_TRUE(Global::ads_reward);
    // The first network's fake starts out ready, so without this line it would win in the tests
    // meant for the second.
    first().ready = false;
    second().rewardedIsReady = false;
    second().interstitialIsReady = false;
    // Drops whatever was asked while the game started, leaving only the calls of the test itself.
    second().calls.clear();
  }
  void TearDown() override {
    // The screen id is static and outlives a test. Some tests here set it by hand, so it goes back
    // to the title before the base class cleans up.
    Global_STATUS::STATUS = Global_STATUS::STATUS_TITLE;
    GameTest::TearDown();
  }

  eng::FakeFirstAdNetwork& first() { return *game->fakes().first; }
  eng::FakeSecondAdNetwork& second() { return *game->fakes().second; }
  Ads_reward& ads() { return *Global::ads_reward; }
  // The second network's calls of one kind ("interstitial", "rewarded", "banner"), in order.
  std::vector<std::string> callsOf(const std::string& kind) {
    std::vector<std::string> out;
    // rfind with position 0 matches only at the start of the string, and the colon keeps a kind
    // from matching a longer word.
    for (auto& c : second().calls)
      if (c.rfind(kind + ":", 0) == 0) out.push_back(c);
    return out;
  }
};

// --- Rewarded videos -----------------------------------------------------------------------

TEST_F(AdsTest, TheFirstNetworksVideoOpensAHintAndTheSecondIsNotAsked) {
  first().ready = true;
  second().rewardedIsReady = true;
  // The fake reports completion inside show(), so the reward can be checked right after the tap
  // with no waiting.
  ads().btn_click();
  EXPECT_EQ(first().shows, 1);
  EXPECT_TRUE(callsOf("rewarded").empty());
  EXPECT_EQ(Global::count_hint, 1);
  EXPECT_EQ(Global::turn_hint, 1);
  EXPECT_EQ(Global::btn_hint->text(), "\n1");
}

TEST_F(AdsTest, TheSecondNetworkPlaysWhenTheFirstHasNoVideo) {
  second().rewardedIsReady = true;
  ads().btn_click();
  EXPECT_EQ(first().shows, 0);
  EXPECT_EQ(second().rewardedShows, 1);
  // Rewarded opens the hint; the closed event that follows re-caches only when none is ready.
  EXPECT_EQ(callsOf("rewarded"), std::vector<std::string>{"rewarded:show"});
  EXPECT_EQ(Global::count_hint, 1);
  EXPECT_EQ(Global::btn_hint->text(), "\n1");
}

TEST_F(AdsTest, NoVideoAnywhereAsksTheSecondNetworkToLoadOneAndOpensNothing) {
  // A known label is set first, so the check below proves that the tap left it alone.
  Global::btn_hint->setText("\n0");
  ads().btn_click();
  EXPECT_EQ(callsOf("rewarded"), std::vector<std::string>{"rewarded:cache"});
  EXPECT_EQ(second().rewardedUnit, eng::Settings::get().secondRewardedUnit);
  EXPECT_EQ(Global::count_hint, 0);
  EXPECT_EQ(Global::turn_hint, 0);
  EXPECT_EQ(Global::btn_hint->text(), "\n0");
  // A later tap finds the video loaded.
  second().rewardedIsReady = true;
  // Caching never makes the fake ready, which is why the script sets the flag by hand before this
  // second tap.
  ads().btn_click();
  EXPECT_EQ(Global::count_hint, 1);
}

TEST_F(AdsTest, TheClosedEventRecachesOnlyWhenNoVideoIsReady) {
  second().rewardedIsReady = true;
  ads().onVideoEvent(Ads_reward::VideoEvent::Closed);
  EXPECT_TRUE(callsOf("rewarded").empty());
  second().rewardedIsReady = false;
  ads().onVideoEvent(Ads_reward::VideoEvent::Closed);
  EXPECT_EQ(callsOf("rewarded"), std::vector<std::string>{"rewarded:cache"});
  EXPECT_EQ(Global::count_hint, 0);  // closing is no reward
}

// The third row repeats the second: the count stops at 2. The turn stays at 1 throughout, since a
// second reward does not move the memo to the other hint.
TEST_F(AdsTest, TwoRewardsOpenBothHintsAndAThirdIsIgnored) {
  first().ready = true;
  const struct {
    int count, turn;
    const char* label;
  } after[] = {{1, 1, "\n1"}, {2, 1, "\n2"}, {2, 1, "\n2"}};
  for (const auto& a : after) {
    ads().btn_click();
    EXPECT_EQ(Global::count_hint, a.count);
    EXPECT_EQ(Global::turn_hint, a.turn);
    EXPECT_EQ(Global::btn_hint->text(), a.label);
  }
}

TEST_F(AdsTest, TheOtherHintsVideoKeepsTheMemoOnHintTwo) {
  first().ready = true;
  ads().btn_click();
  // Set between the two rewards, so the second one arrives with the memo already on hint 2 and
  // must leave it there.
  Global::turn_hint = 2;  // the memo's other-hint button
  ads().btn_click();
  EXPECT_EQ(Global::count_hint, 2);
  EXPECT_EQ(Global::turn_hint, 2);
}

TEST_F(AdsTest, ARewardInRoom17OpensItsInputGateFirst) {
  Global_STATUS::STATUS = 17;
  // Closed by hand first, so finding it open afterwards can only be the work of OPEN_HINT.
  Global::nextStageOn = false;
  ads().OPEN_HINT();
  EXPECT_TRUE(Global::nextStageOn);
  EXPECT_EQ(Global::count_hint, 1);
}

TEST_F(AdsTest, ARewardOffTheRoomsMovesOnlyTheCountersAndTheLabel) {
  for (int screen : {0, Global_STATUS::STATUS_TITLE, Global_STATUS::STATUS_LOAD, Global_STATUS::STATUS_CREDIT,
                     Global_STATUS::STATUS_INTRO, Global_STATUS::STATUS_END}) {
    SCOPED_TRACE(screen);
    // The counters are put back for every screen, otherwise the second round would start from 1
    // and the expected count of 1 would fail.
    Global::count_hint = 0;
    Global::turn_hint = 0;
    Global::nextStageOn = false;
    Global_STATUS::STATUS = screen;
    // Taken just before the reward, so any object added to the root shows up as a difference.
    const size_t children = Global::root().numChildren();
    ads().OPEN_HINT();
    EXPECT_EQ(Global::count_hint, 1);
    EXPECT_EQ(Global::btn_hint->text(), "\n1");
    EXPECT_FALSE(Global::nextStageOn);
    EXPECT_EQ(Global::root().numChildren(), children);  // no memo
  }
}

// --- Interstitial pacing -------------------------------------------------------------------

TEST_F(AdsTest, RoomEntriesShowAnInterstitialOnEveryNinthEntryFromAFreshRecord) {
  // The table below holds only when counting starts from 0.
  ASSERT_EQ(Global::so->ads(), 0);
  // ads after each entry, and the interstitial call it makes.
  const struct {
    // The counter climbs from 1 to 8, with a cache request at 2. The ninth entry finds 8, shows,
    // and restarts at 1 rather than 0, so the tenth lands on 2 and caches again.
    int ads;
    const char* call;
  } entries[] = {{1, ""},  {2, "interstitial:cache"}, {3, ""}, {4, ""}, {5, ""},
                 {6, ""},  {7, ""}, {8, ""}, {1, "interstitial:show"}, {2, "interstitial:cache"},
                 {3, ""}};
  int n = 0;
  for (const auto& e : entries) {
    SCOPED_TRACE(++n);
    // Each row is compared with its own entry's calls only. The interstitialShows count is not
    // cleared and so covers the whole run.
    second().calls.clear();
    roomEntryPacing();
    EXPECT_EQ(Global::so->ads(), e.ads);
    std::vector<std::string> want;
    if (*e.call) want.push_back(e.call);
    EXPECT_EQ(callsOf("interstitial"), want);
  }
  EXPECT_EQ(second().interstitialShows, 1);
  // It shows without asking whether one is ready, and the counter is in the save record.
  eng::SaveRecord again(saveDir, "info");
  // A second record object reads the file afresh, so 3, the last row's value, must have reached
  // the disk. The fallback of -1 would reveal a missing key.
  EXPECT_EQ(again.getInt("ads", -1), 3);
}

TEST_F(AdsTest, ACounterAboveEightIsTakenBackToOneWithAShow) {
  // Room entries alone never take the counter past 8, so 12 stands for an odd saved value. One
  // entry must bring it back into range.
  Global::so->setAds(12);
  roomEntryPacing();
  EXPECT_EQ(Global::so->ads(), 1);
  EXPECT_EQ(callsOf("interstitial"), std::vector<std::string>{"interstitial:show"});
}

// The counter before and after one intro pacing, and the interstitial call it makes, with an empty
// string for none.
struct IntroCase {
  int before, after;
  const char* call;
};

class IntroPacingTest : public AdsTest, public ::testing::WithParamInterface<IntroCase> {};

TEST_P(IntroPacingTest, IntroUsesTheThresholdFiveAndReportsWhetherOneIsReady) {
  const auto c = GetParam();
  // Readiness may change only the returned value. The counter is set back each round, so both
  // rounds must give the same count and the same call.
  for (bool ready : {false, true}) {
    SCOPED_TRACE(ready);
    Global::so->setAds(c.before);
    second().interstitialIsReady = ready;
    second().calls.clear();
    EXPECT_EQ(introPacing(), ready);
    EXPECT_EQ(Global::so->ads(), c.after);
    std::vector<std::string> want;
    if (*c.call) want.push_back(c.call);
    EXPECT_EQ(callsOf("interstitial"), want);
  }
}

// Unlike a room entry, a counter of 0 shows at once here. From 4 it just moves to 5, and from 5 or
// above it shows and returns to 1.
INSTANTIATE_TEST_SUITE_P(Counter, IntroPacingTest,
                         ::testing::Values(IntroCase{0, 1, "interstitial:show"}, IntroCase{1, 2, "interstitial:cache"},
                                           IntroCase{2, 3, ""}, IntroCase{4, 5, ""},
                                           IntroCase{5, 1, "interstitial:show"},
                                           IntroCase{8, 1, "interstitial:show"}));

// From 0 the intro shows and leaves 1, then the room entry moves 1 to 2 and caches the next one.
TEST_F(AdsTest, TheIntroHandOverAndRoomOnesEntryMoveTheCounterTwice) {
  introPacing();
  roomEntryPacing();
  EXPECT_EQ(Global::so->ads(), 2);
  EXPECT_EQ(callsOf("interstitial"), (std::vector<std::string>{"interstitial:show", "interstitial:cache"}));
}

// --- The banner ------------------------------------------------------------------------------

TEST_F(AdsTest, ShowBannerShowsOnOneHidesOnZeroAndIgnoresOtherValues) {
  auto& game = *Global::_game;
  game.Show_Banner(1);
  EXPECT_TRUE(second().banner);
  // Sent while the banner is up, so a value wrongly taken as "hide" would be noticed.
  game.Show_Banner(2);
  game.Show_Banner(-1);
  EXPECT_TRUE(second().banner);
  game.Show_Banner(0);
  EXPECT_FALSE(second().banner);
  // Just two calls are logged, so 2 and -1 never reached the network, not even as a repeated show.
  EXPECT_EQ(callsOf("banner"), (std::vector<std::string>{"banner:show", "banner:hide"}));
}

}  // namespace
