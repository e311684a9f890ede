// Room 13, the monkey pair, on the real game: the layout and its drawing order, the judging of
// picks (only the banana pair, cards 4 and 7, solves; any other card fails at once), a press of
// the view button forgetting a pick, the hint memo laying a fresh board, the clue pictures and
// leaving. The preview itself is in card_rooms_test.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "Global.h"
#include "Global_STATUS.h"
#include "Popup/Hint.h"
#include "game_fixture.h"
#include "stage/CardSet.h"
#include "stage/Rooms.h"
#include "stage/STAGE13.h"

namespace {

class Room13Test : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    if (IsSkipped()) return;
    startAtTitle();
    enterFresh(13);
  }
  STAGE13& room() { return *Global::_stage13; }
  void pick(int k) { tapOn(cards::card(k)); }
};

TEST_F(Room13Test, EntryLaysTenCardsFaceDownOverTheFrameAndTheCountdown) {
  EXPECT_EQ(status(), 13);
  EXPECT_EQ(Global::text_title->text(), Global::text("title_013"));
  EXPECT_EQ(Global::img_back->texture(), Global::tex("img_back2"));
  EXPECT_EQ(Global::img_door->texture(), Global::tex("img_door1"));
  EXPECT_FLOAT_EQ(Global::img_door->x, 370);
  EXPECT_FLOAT_EQ(Global::img_door->y, 90);
  EXPECT_FLOAT_EQ(Global::img_door->scaleX, 1);
  EXPECT_FLOAT_EQ(Global::img_door->scaleY, 1);
  EXPECT_EQ(Global::btn_hint->text(), "\n0");

  const auto& count = room().countdown();
  ASSERT_TRUE(count);
  EXPECT_FLOAT_EQ(count->x, 430);
  EXPECT_FLOAT_EQ(count->y, 5);
  EXPECT_EQ(count->text(), "");
  EXPECT_EQ(count->hAlign(), eng::HAlign::Left);
  EXPECT_FLOAT_EQ(count->fontSize(), 100);
  EXPECT_EQ(count->color(), 0xFFFFFFu);
  EXPECT_FLOAT_EQ(Global::btn_view->x, 50);
  EXPECT_FLOAT_EQ(Global::btn_view->y, 60);
  EXPECT_FLOAT_EQ(room().img_frame3->x, 250);
  EXPECT_FLOAT_EQ(room().img_frame3->y, 40);

  const float xs[] = {60, 200, 340, 480, 620};
  for (int k = 1; k <= cards::kCards; ++k) {
    SCOPED_TRACE(k);
    auto& c = *cards::card(k);
    EXPECT_FLOAT_EQ(c.x, xs[(k - 1) % 5]);
    EXPECT_FLOAT_EQ(c.y, k <= 5 ? 150 : 320);
    EXPECT_EQ(c.i_position, k);
    EXPECT_EQ(c.upState(), Global::tex(cards::kBack));
    EXPECT_TRUE(c.enabled);
  }

  // Drawing order: caption, door, countdown, hint button, view button, frame (over the
  // countdown: the digit shows through its open inside), cards 1 to 10.
  std::vector<eng::DisplayObjectPtr> order = {Global::text_title, Global::img_door, count,
                                              Global::btn_hint,   Global::btn_view,  room().img_frame3};
  for (int k = 1; k <= cards::kCards; ++k) order.push_back(cards::card(k));
  for (size_t i = 1; i < order.size(); ++i) EXPECT_LT(depth(order[i - 1]), depth(order[i])) << i;
  for (auto& o : order) EXPECT_TRUE(shown(o));

  // The frame sits between the caption's line and the top row of cards, where the countdown's
  // digit stands.
  auto frame = room().img_frame3->getBounds(nullptr);
  EXPECT_LE(frame.y + frame.height, 150);
}

TEST_F(Room13Test, OnlyTheBananaPairSolvesAndAnyOtherCardFailsAtOnce) {
  struct Case {
    std::vector<int> picks;
    bool solves, fails;
  };
  const Case cases[] = {
      {{4, 7}, true, false}, {{7, 4}, true, false}, {{4, 4, 7}, true, false}, {{4, 4}, false, false},
      {{1}, false, true},    {{9}, false, true},    {{4, 9}, false, true},    {{7, 9}, false, true},
      {{7, 3}, false, true}, {{10}, false, true},
  };
  for (const Case& c : cases) {
    std::string name;
    for (int k : c.picks) name += std::to_string(k) + " ";
    SCOPED_TRACE(name);
    enterFresh(13);
    for (size_t i = 0; i < c.picks.size(); ++i) {
      pick(c.picks[i]);
      EXPECT_EQ(cards::card(c.picks[i])->upState(), Global::tex(STAGE13::kFaces[c.picks[i]]));
      // A wrong card fails at the very pick, with nothing more to tap.
      if (i + 1 < c.picks.size()) {
        ASSERT_FALSE(failed() || succeeded());
      }
    }
    EXPECT_TRUE(game->sounds().played("sound_btn"));
    EXPECT_EQ(succeeded(), c.solves);
    EXPECT_EQ(failed(), c.fails);
    EXPECT_EQ(Global::so->stage(), c.solves ? 14 : 13);
  }
}

TEST_F(Room13Test, AViewPressForgetsThePickAndTurnsItBack) {
  pick(4);
  ASSERT_EQ(room().i_count, 1);
  tapOn(Global::btn_view);
  EXPECT_EQ(room().i_count, 0);
  EXPECT_EQ(room()._arr[0], 0);
  game->wait(3100);
  EXPECT_EQ(cards::card(4)->upState(), Global::tex(cards::kBack));
  pick(7);  // a first pick again, not the second of the pair
  EXPECT_FALSE(succeeded() || failed());
  pick(4);
  EXPECT_TRUE(succeeded());
}

TEST_F(Room13Test, TheHintsLayAFreshBoardAndFillTheMemo) {
  pick(4);
  ASSERT_NO_FATAL_FAILURE(openFirstHint());
  auto& memo = *Global::_hint;
  EXPECT_EQ(memo.text_hint0->text(), Global::text("hint13_000"));
  EXPECT_EQ(memo.text_hint1->text(), Global::text("hint13_001"));
  EXPECT_EQ(memo.text_hint2->text(), "");
  EXPECT_EQ(cards::card(4)->upState(), Global::tex(cards::kBack));
  EXPECT_EQ(room().i_count, 0);
  tapOn(memo.btn_other);
  game->wait(100);
  ASSERT_EQ(Global::count_hint, 2);
  EXPECT_EQ(memo.text_hint1->text(), Global::text("hint13_002"));
  tapOn(memo.btn_close);
  game->wait(100);
  pick(7);  // the pick before the memo is forgotten: a first pick
  EXPECT_FALSE(succeeded() || failed());
  pick(4);
  EXPECT_TRUE(succeeded());
}

// Only the banana card's picture is unlike the others in the thing the caption names: five
// different faces, each on exactly one pair, the banana on cards 4 and 7.
TEST_F(Room13Test, FivePairsOfDifferentFacesAndTheBananaOnCardsFourAndSeven) {
  std::set<std::string> faces;
  for (int k = 1; k <= cards::kCards; ++k) faces.insert(STAGE13::kFaces[k]);
  EXPECT_EQ(faces.size(), 5u);
  for (int k = 1; k <= cards::kCards; ++k) {
    int same = 0;
    for (int j = 1; j <= cards::kCards; ++j) same += std::string(STAGE13::kFaces[j]) == STAGE13::kFaces[k];
    EXPECT_EQ(same, 2) << k;
    EXPECT_EQ(std::string(STAGE13::kFaces[k]) == "btn_monkey4", k == 4 || k == 7) << k;
    EXPECT_TRUE(Global::tex(STAGE13::kFaces[k])) << k;
  }
}

TEST_F(Room13Test, SuccessLeavesNothingOfTheRoomBehind) {
  pick(7);
  pick(4);
  ASSERT_TRUE(waitForResult(Global::btn_result));
  tapOn(Global::btn_result);
  game->wait(200);
  EXPECT_NE(status(), 13);
  EXPECT_FALSE(room().img_frame3);
  EXPECT_FALSE(room().countdown());
  EXPECT_FALSE(shown(Global::btn_view));
  EXPECT_TRUE(Global::btn_view->enabled);
  for (int k = 1; k <= cards::kCards; ++k) EXPECT_FALSE(shown(cards::card(k))) << k;
  EXPECT_TRUE(game->sounds().played("sound_next"));
}

}  // namespace
