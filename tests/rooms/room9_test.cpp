// Room 9, the formulas, on the real game: the card and the pad in their places, the total judged
// exactly (never a prefix, a longer entry or another order), its hints, replays and leaving.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Global.h"
#include "Global_STATUS.h"
#include "Popup/Hint.h"
#include "Popup/PopUp.h"
#include "game_fixture.h"
#include "stage/Pad.h"
#include "stage/STAGE9.h"

namespace {

// Plays room 9 by typing on the shared number pad and confirming, which judges the entry as a
// whole: 23 opens the door and every other entry tried here fails. A table of moves covers the
// judgement, while single tests cover the layout, the hints, a replay after a failure and the two
// ways out. Both exits must drop the card, img_mark4, and put the pad away, because other rooms
// use the same pad objects.
class Room9Test : public GameTest {
 protected:
  void enter(int saved = 9) { enterFromLevelSelect(9, saved); }
  STAGE9& room() { return *Global::_stage9; }
};

TEST_F(Room9Test, EntryPlacesTheCardLeftOfThePad) {
  enter();
  expectEntry("img_back5", "title_009", "img_door2", 480, 210, 0.7f, 0.45f);

  ASSERT_TRUE(room().img_mark4);
  EXPECT_EQ(room().img_mark4->texture(), Global::tex("img_mark4"));
  EXPECT_FLOAT_EQ(room().img_mark4->x, 30);
  EXPECT_FLOAT_EQ(room().img_mark4->y, 120);
  EXPECT_FLOAT_EQ(room().img_mark4->scaleX, 1);

  EXPECT_FLOAT_EQ(Global::img_frame2->x, 420);
  EXPECT_FLOAT_EQ(Global::img_frame2->y, 120);
  const float cols[] = {50, 130, 210}, rows[] = {30, 100, 175};
  // Key 8 gives column 7 % 3 = 1 and row 7 / 3 = 2, so it is expected at 420 + 130 = 550 and 120 +
  // 175 = 295.
  for (int k = 1; k <= 9; ++k) {
    EXPECT_FLOAT_EQ(Global::padKey(k)->x, 420 + cols[(k - 1) % 3]) << k;
    EXPECT_FLOAT_EQ(Global::padKey(k)->y, 120 + rows[(k - 1) / 3]) << k;
    // All nine keys wear their own pictures here, key 1 included, unlike in room 6.
    EXPECT_EQ(Global::padKey(k)->upState(), Global::tex("btn" + std::to_string(k))) << k;
  }
  EXPECT_FLOAT_EQ(Global::text1->x, 420);
  EXPECT_FLOAT_EQ(Global::text1->y, 380);
  // Confirm and clear keep the same distances from the frame as in room 6: 420 + 170 = 590 and 420
  // + 245 = 665, both at 120 + 260 = 380.
  EXPECT_FLOAT_EQ(Global::btn_confirm->x, 590);
  EXPECT_FLOAT_EQ(Global::btn_confirm->y, 380);
  EXPECT_FLOAT_EQ(Global::btn_clear->x, 665);
  EXPECT_FLOAT_EQ(Global::btn_clear->y, 380);
  EXPECT_EQ(Global::text1->text(), "");

  // Drawing order: caption, door, hint button, card, frame, entry, keys 1 ... 9, confirm, clear.
  const eng::DisplayObjectPtr order[] = {Global::text_title, Global::img_door, Global::btn_hint,
                                         room().img_mark4,   Global::img_frame2, Global::text1,
                                         Global::btn1,       Global::btn5,       Global::btn9,
                                         Global::btn_confirm, Global::btn_clear};
  for (size_t i = 1; i < std::size(order); ++i) EXPECT_LT(depth(order[i - 1]), depth(order[i])) << i;
  EXPECT_EQ(Global::btn_hint->text(), "\n0");

  // The whole card is in sight: below the caption's words and the hint button, left of the
  // frame, inside the stage.
  const eng::Rect card = room().img_mark4->getBounds(nullptr);
  const eng::Rect words = Global::text_title->textBounds();
  // The bounds of the words are measured from the caption's own position, so its y is added; the
  // card and the button already give stage coordinates.
  EXPECT_GT(card.y, Global::text_title->y + words.y + words.height);
  EXPECT_GT(card.y, Global::btn_hint->getBounds(nullptr).y + Global::btn_hint->getBounds(nullptr).height);
  // With the card at 30 and the frame at 420, the card has to be narrower than 390 px.
  EXPECT_LT(card.x + card.width, Global::img_frame2->x);
  EXPECT_GE(card.x, 0);
  EXPECT_LE(card.y + card.height, 480);
}

// The name becomes part of the test's name, so it must be unique in the table and hold only
// letters, digits or underscores.
struct EntryCase {
  const char* name;
  std::vector<std::string> moves;  // digits to type, or "clear" / "confirm"
  bool solves;
};

class Room9EntryTest : public Room9Test, public ::testing::WithParamInterface<EntryCase> {};

// The pad has no 0 key, so the total followed by any further digit stands for "a longer entry".
TEST_P(Room9EntryTest, ConfirmOpensTheDoorOnTheTotalAlone) {
  enter();
  for (const auto& m : GetParam().moves) {
    // The two button words are picked out first; any other string is typed as digits, so one move
    // can hold several key presses.
    if (m == "clear") tapOn(Global::btn_clear);
    else if (m == "confirm") tapOn(Global::btn_confirm);
    else type(m);
  }
  game->wait(4000);
  // Both results are checked, so exactly one sequence must have run. This relies on each case
  // ending in a confirm; without one, a case would show neither result.
  EXPECT_EQ(succeeded(), GetParam().solves);
  EXPECT_EQ(failed(), !GetParam().solves);
  EXPECT_EQ(Global::so->stage(), GetParam().solves ? 10 : 9);
  EXPECT_TRUE(shown(room().img_mark4));  // the card stays under either sequence
}

// The entry 8564 sets the four answers side by side, while their sum, 8 + 5 + 6 + 4 = 23, is what
// the door accepts. The two cases with a clear show that only the digits typed after it count.
INSTANTIATE_TEST_SUITE_P(
    Room9, Room9EntryTest,
    ::testing::Values(EntryCase{"Total", {"23", "confirm"}, true},
                      EntryCase{"FirstDigitOnly", {"2", "confirm"}, false},
                      EntryCase{"Reversed", {"32", "confirm"}, false},
                      EntryCase{"TotalAndOneMore", {"231", "confirm"}, false},
                      EntryCase{"TotalAndANine", {"239", "confirm"}, false},
                      EntryCase{"TotalTwice", {"2323", "confirm"}, false},
                      EntryCase{"Empty", {"confirm"}, false},
                      EntryCase{"TheFourAnswersInARow", {"8564", "confirm"}, false},
                      EntryCase{"ClearedThenTotal", {"2", "clear", "23", "confirm"}, true},
                      EntryCase{"TotalThenClear", {"23", "clear", "confirm"}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Room9Test, HintsAreTwoLinesEach) {
  enter();
  auto& memo = *Global::_hint;
  ASSERT_NO_FATAL_FAILURE(openFirstHint());
  EXPECT_EQ(memo.text_hint0->text(), Global::text("hint9_000"));
  EXPECT_EQ(memo.text_hint1->text(), Global::text("hint9_001"));
  EXPECT_EQ(memo.text_hint2->text(), Global::text("hint9_002"));
  EXPECT_EQ(memo.text_hint3->text(), "");
  tapOn(memo.btn_other);
  game->wait(100);
  // The second hint reuses the same line objects, so the checks below mean something only once the
  // count has reached 2.
  ASSERT_EQ(Global::count_hint, 2);
  EXPECT_EQ(memo.text_hint1->text(), Global::text("hint9_003"));
  EXPECT_EQ(memo.text_hint2->text(), Global::text("hint9_004"));
  EXPECT_EQ(memo.text_hint3->text(), "");
  // Two empty texts would also compare as equal, so the lines are checked for words as well.
  for (auto* line : {&memo.text_hint1, &memo.text_hint2}) EXPECT_FALSE((*line)->text().empty());
}

TEST_F(Room9Test, AReplayEmptiesTheEntryKeepsTheHintsAndReusesTheCard) {
  enter();
  ASSERT_NO_FATAL_FAILURE(openFirstHint());
  tapOn(Global::_hint->btn_close);
  game->wait(100);
  auto card = room().img_mark4;
  type("32");
  tapOn(Global::btn_confirm);
  // The test stops here if the failure button never becomes ready, since the replay below depends
  // on tapping it.
  ASSERT_TRUE(waitForResult(Global::btn_result2));
  EXPECT_EQ(pad::entry(), "32");  // the wrong entry stays visible under the failure sequence
  tapOn(Global::btn_result2);
  game->wait(100);
  EXPECT_EQ(Global_STATUS::STATUS, 9);
  EXPECT_EQ(pad::entry(), "");
  EXPECT_EQ(Global::count_hint, 1);
  EXPECT_EQ(Global::btn_hint->text(), "\n1");
  EXPECT_EQ(room().img_mark4, card);
  EXPECT_TRUE(shown(card));
  // Key 2 is the sample for the pad's place after a replay: (2 - 1) % 3 = 1 picks the 130 column,
  // so x is 550 as on the first entry.
  EXPECT_FLOAT_EQ(Global::padKey(2)->x, 420 + 130);
  // Had the replay kept the old digits, the entry would now be 3223 and the confirm would fail.
  type("23");
  tapOn(Global::btn_confirm);
  game->wait(4000);
  EXPECT_TRUE(succeeded());
}

TEST_F(Room9Test, SuccessLeadsToRoom10AndLeavesNothingOfTheRoomBehind) {
  enter();
  type("23");
  tapOn(Global::btn_confirm);
  ASSERT_TRUE(waitForResult(Global::btn_result));
  tapOn(Global::btn_result);
  game->wait(200);
  EXPECT_EQ(Global_STATUS::STATUS, 10);
  // The card's pointer must be empty once room 10 has taken over.
  EXPECT_FALSE(room().img_mark4);
  expectPadPutAway();
}

TEST_F(Room9Test, LeavingThroughTheConfirmPopupTidiesThePad) {
  enter();
  // One digit is left unconfirmed, so the pad has to be tidied with an entry still in it.
  type("2");
  game->back();
  game->wait(100);
  tapOn(Global::_popUp->btn_home);
  game->wait(200);
  EXPECT_EQ(Global_STATUS::STATUS, Global_STATUS::STATUS_TITLE);
  EXPECT_FALSE(room().img_mark4);
  expectPadPutAway();
}

}  // namespace
