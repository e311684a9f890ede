// Room 16, pairs memory, on the real game: the layout and its drawing order, the judging of picks
// (a matching second card keeps the pair, a mismatch fails at once, turned cards only click, the
// fifth pair opens on its touch begin), a view press forgetting the pairs found, and the six-second
// preview that the second hint earns. The preview itself is in card_rooms_test.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "Global.h"
#include "Global_STATUS.h"
#include "Popup/Hint.h"
#include "core/engine.h"
#include "game_fixture.h"
#include "stage/CardSet.h"
#include "stage/Rooms.h"
#include "stage/STAGE16.h"

namespace {

// The five pairs, in the order a player who watched the preview turns them.
const std::pair<int, int> kPairs[] = {{1, 10}, {2, 9}, {3, 6}, {4, 8}, {5, 7}};

class Room16Test : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    if (IsSkipped()) return;
    startAtTitle();
    enterFresh(16);
  }
  STAGE16& room() { return *Global::_stage16; }
  void pick(int k) { tapOn(cards::card(k)); }
  // A touch begin alone on card k, without its end.
  void touchDown(int k) {
    auto p = centre(cards::card(k));
    game->down(p.x, p.y);
  }
  void openHintAndClose() {
    tapOn(Global::btn_hint);  // the fake network completes the video at once
    game->wait(100);
    tapOn(Global::_hint->btn_close);
    game->wait(100);
  }
  // Presses the view button and tells whether the cards stay disabled for exactly ms: still
  // disabled 1 ms before, face down and enabled at ms.
  ::testing::AssertionResult previewLasts(double ms) {
    const double t0 = eng::engine().now();
    auto p = centre(Global::btn_view);
    game->down(p.x, p.y);
    game->up(p.x, p.y);
    eng::engine().advance(t0 + ms - 1 - eng::engine().now());
    if (cards::card(1)->enabled) return ::testing::AssertionFailure() << "the preview was shorter";
    eng::engine().advance(t0 + ms - eng::engine().now());
    if (!cards::card(1)->enabled) return ::testing::AssertionFailure() << "the preview was longer";
    return ::testing::AssertionSuccess();
  }
};

TEST_F(Room16Test, EntryLaysTenValuedCardsFaceDownUnderTheViewButton) {
  EXPECT_EQ(status(), 16);
  EXPECT_EQ(Global::text_title->text(), Global::text("title_016"));
  EXPECT_EQ(Global::img_back->texture(), Global::tex("img_back5"));
  EXPECT_EQ(Global::img_door->texture(), Global::tex("img_door2"));
  EXPECT_FLOAT_EQ(Global::img_door->x, 480);
  EXPECT_FLOAT_EQ(Global::img_door->y, 210);
  EXPECT_FLOAT_EQ(Global::img_door->scaleX, 0.7f);
  EXPECT_FLOAT_EQ(Global::img_door->scaleY, 0.45f);
  EXPECT_EQ(Global::btn_hint->text(), "\n0");
  EXPECT_EQ(Global::btn_view->i_position, 3);
  EXPECT_EQ(Global::btn_view->i_position2, 1);
  EXPECT_FLOAT_EQ(Global::btn_view->x, 50);
  EXPECT_FLOAT_EQ(Global::btn_view->y, 60);
  const auto& count = room().countdown();
  ASSERT_TRUE(count);
  EXPECT_FLOAT_EQ(count->x, 430);
  EXPECT_FLOAT_EQ(count->y, 5);
  EXPECT_EQ(count->text(), "");
  EXPECT_EQ(count->hAlign(), eng::HAlign::Left);

  const float xs[] = {60, 200, 340, 480, 620};
  const int values[] = {0, 1, 2, 3, 4, 5, 3, 5, 4, 2, 1};
  for (int k = 1; k <= cards::kCards; ++k) {
    SCOPED_TRACE(k);
    auto& c = *cards::card(k);
    EXPECT_FLOAT_EQ(c.x, xs[(k - 1) % 5]);
    EXPECT_FLOAT_EQ(c.y, k <= 5 ? 150 : 320);
    EXPECT_EQ(c.i_position, values[k]);
    EXPECT_EQ(c.i_position2, 0);
    EXPECT_EQ(c.upState(), Global::tex(cards::kBack));
    EXPECT_TRUE(c.enabled);
  }
  // Drawing order: caption, door, countdown, hint button, cards 1 to 10, view button.
  std::vector<eng::DisplayObjectPtr> order = {Global::text_title, Global::img_door, count, Global::btn_hint};
  for (int k = 1; k <= cards::kCards; ++k) order.push_back(cards::card(k));
  order.push_back(Global::btn_view);
  for (size_t i = 1; i < order.size(); ++i) EXPECT_LT(depth(order[i - 1]), depth(order[i])) << i;
  for (auto& o : order) EXPECT_TRUE(shown(o));
}

// Five faces, each on one pair, pairs by equal values; every face a picture of its own.
TEST_F(Room16Test, TheFacesMakeFivePairsOfDifferentPictures) {
  std::set<std::string> faces;
  for (int k = 1; k <= cards::kCards; ++k) {
    faces.insert(STAGE16::kFaces[k]);
    EXPECT_TRUE(Global::tex(STAGE16::kFaces[k])) << k;
  }
  EXPECT_EQ(faces.size(), 5u);
  for (auto [a, b] : kPairs) {
    EXPECT_EQ(STAGE16::kValues[a], STAGE16::kValues[b]) << a << " " << b;
    EXPECT_EQ(std::string(STAGE16::kFaces[a]), STAGE16::kFaces[b]) << a << " " << b;
  }
}

TEST_F(Room16Test, PicksKeepPairsFailOnAMismatchAndOnlyClickOnTurnedCards) {
  struct Case {
    const char* name;
    std::vector<int> picks;
    int pairs;
    bool fails;
  };
  const Case cases[] = {
      {"one pair", {1, 10}, 1, false},
      {"a mismatch", {1, 2}, 0, true},
      {"a mismatch after a pair", {1, 10, 2, 3}, 1, true},
      {"the open first card again", {1, 1, 10}, 1, false},
      {"a found card as first pick", {1, 10, 10, 2, 9}, 2, false},
      {"a found card as second pick", {1, 10, 2, 1, 9}, 2, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    enterFresh(16);
    for (int k : c.picks) {
      game->sounds().clear();
      pick(k);
      EXPECT_TRUE(game->sounds().played("sound_btn")) << k;
      EXPECT_EQ(cards::card(k)->upState(), Global::tex(STAGE16::kFaces[k])) << k;
    }
    EXPECT_EQ(room().i_count, c.pairs);
    EXPECT_EQ(failed(), c.fails);
    EXPECT_FALSE(succeeded());
    EXPECT_EQ(Global::so->stage(), 16);
  }
}

TEST_F(Room16Test, TheFifthPairOpensTheDoorOnItsTouchBegin) {
  for (auto [a, b] : kPairs) {
    pick(a);
    if (b == 7) break;
    pick(b);
  }
  ASSERT_EQ(room().i_count, 4);
  touchDown(7);
  EXPECT_EQ(room().i_count, 5);
  EXPECT_TRUE(succeeded());
  EXPECT_EQ(Global::so->stage(), 17);
  auto p = centre(cards::card(7));
  game->up(p.x, p.y);
  ASSERT_TRUE(waitForResult(Global::btn_result));
  tapOn(Global::btn_result);
  game->wait(200);
  EXPECT_EQ(status(), 17);
  EXPECT_FALSE(room().countdown());
  EXPECT_FALSE(shown(Global::btn_view));
  EXPECT_TRUE(Global::btn_view->enabled);
  for (int k = 1; k <= cards::kCards; ++k) EXPECT_FALSE(shown(cards::card(k))) << k;
}

TEST_F(Room16Test, AViewPressForgetsThePairsFound) {
  pick(1), pick(10), pick(2), pick(9);
  ASSERT_EQ(room().i_count, 2);
  tapOn(Global::btn_view);
  EXPECT_EQ(room().i_count, 0);
  EXPECT_TRUE(room().b_flag);
  game->wait(3100);
  for (int k = 1; k <= cards::kCards; ++k) {
    EXPECT_EQ(cards::card(k)->upState(), Global::tex(cards::kBack)) << k;
    EXPECT_EQ(cards::card(k)->i_position2, 0) << k;
  }
  for (auto [a, b] : kPairs) {
    if (a >= 3) pick(a), pick(b);
  }
  EXPECT_FALSE(succeeded());  // three of five on this board
  pick(1), pick(10), pick(2), pick(9);
  EXPECT_TRUE(succeeded());
}

// Reading the second hint makes every later preview of this entry last six seconds, after
// flipping back to the first hint and after a replay too; a fresh entry gives three again.
TEST_F(Room16Test, TheSecondHintEarnsSixSecondPreviewsUntilTheNextFreshEntry) {
  openHintAndClose();
  ASSERT_EQ(Global::count_hint, 1);
  EXPECT_TRUE(previewLasts(3000));
  tapOn(Global::btn_hint);
  game->wait(100);
  auto& memo = *Global::_hint;
  EXPECT_EQ(memo.text_hint1->text(), Global::text("hint16_001"));
  tapOn(memo.btn_other);
  game->wait(100);
  ASSERT_EQ(Global::count_hint, 2);
  EXPECT_EQ(memo.text_hint1->text(), Global::text("hint16_002"));
  EXPECT_EQ(Global::btn_view->i_position, 6);
  ASSERT_TRUE(shown(memo.btn_back));
  tapOn(memo.btn_back);  // back to hint 1
  game->wait(100);
  EXPECT_EQ(memo.text_hint1->text(), Global::text("hint16_001"));
  tapOn(memo.btn_close);
  game->wait(100);

  const double t0 = eng::engine().now();
  tapOn(Global::btn_view);
  EXPECT_EQ(room().countdown()->text(), "6");
  const char* steps[] = {"5", "4", "3", "2", "1"};
  for (int i = 0; i < 5; ++i) {
    eng::engine().advance(t0 + 1000.0 * (i + 1) - eng::engine().now());
    EXPECT_EQ(room().countdown()->text(), steps[i]) << i;
  }
  eng::engine().advance(t0 + 6000 - eng::engine().now());
  EXPECT_EQ(room().countdown()->text(), "");
  EXPECT_TRUE(cards::card(1)->enabled);

  pick(1), pick(2);  // a mismatch
  ASSERT_TRUE(waitForResult(Global::btn_result2));
  tapOn(Global::btn_result2);
  game->wait(100);
  EXPECT_TRUE(previewLasts(6000));
  enterFresh(16);
  EXPECT_EQ(Global::btn_view->i_position, 3);
  EXPECT_TRUE(previewLasts(3000));
}

}  // namespace
