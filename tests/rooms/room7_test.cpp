// Room 7, the birds, on the real game: the birds, bubbles and number buttons, the order of
// presses and its judgement at the fifth, clear, the bubbles' dialogue box (opened on touch end,
// closed by the root at the next touch), replay and leaving.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Global.h"
#include "Global_STATUS.h"
#include "Load.h"
#include "Popup/Hint.h"
#include "Popup/PopUp.h"
#include "Popup/Talk.h"
#include "Title.h"
#include "game_fixture.h"
#include "stage/Rooms.h"
#include "stage/STAGE7.h"

namespace {

// Plays room 7 by pressing birds' number buttons and reading the board back as a string of five
// digits. In the room's state, i_value counts the buttons numbered so far, and stageNum is 1
// during play and 4 while a bubble's dialogue box is open. The fifth numbered press brings the
// judgement, and success moves the saved stage to 8. The dialogue box belongs to the global Talk
// object, not to the room, so leaving with it open has a test of its own.
class Room7Test : public GameTest {
 protected:
  void enter(int saved = 7) { enterFromLevelSelect(7, saved); }
  STAGE7& room() { return *Global::_stage7; }
  Talk& talk() { return *Global::_talk; }
  // Reads the room's pointers afresh on each call, so it stays right after a new entry or a
  // replay. k must be 1 to 5, because it indexes the array as k - 1.
  CButtonPtr number(int k) {
    const CButtonPtr b[] = {room().btn1, room().btn2, room().btn3, room().btn4, room().btn5};
    return b[k - 1];
  }
  // The list names birds in the order of pressing, while board() gives places in the order of
  // birds. So press({5, 4}) on a blank board reads back as 00021.
  void press(const std::vector<int>& birds) {
    for (int k : birds) tapOn(number(k));
  }
  // The picture each number button shows, bird 1 to bird 5: "0" blank, else the place pressed.
  std::string board() {
    std::string s;
    for (int k = 1; k <= 5; ++k) {
      // The mark stays if none of the six pictures matches, so an unexpected picture fails the
      // string comparison instead of passing as blank.
      char c = '?';
      for (int p = 0; p <= 5; ++p)
        if (number(k)->upState() == Global::tex("btn" + std::to_string(p))) c = static_cast<char>('0' + p);
      s += c;
    }
    return s;
  }
  // True only when both parts show. A false result can still leave one of them visible, which is
  // why two of the closing tests also check _textBox by itself.
  bool boxOpen() { return shown(Global::_textBox) && shown(talk().img_enter); }
};

TEST_F(Room7Test, EntryLinesUpBirdsBubblesAndBlankButtons) {
  enter();
  EXPECT_EQ(Global::img_back->texture(), Global::tex("img_back5"));
  EXPECT_EQ(Global::text_title->text(), Global::text("title_007"));
  EXPECT_FLOAT_EQ(Global::img_door->x, 495);
  EXPECT_FLOAT_EQ(Global::img_door->y, 210);
  EXPECT_FLOAT_EQ(Global::img_door->scaleX, 0.7f);
  EXPECT_FLOAT_EQ(Global::img_door->scaleY, 0.45f);
  EXPECT_EQ(room().stageNum, 1);
  auto& atlas = room().getAtlas();
  for (int k = 1; k <= 5; ++k) {
    SCOPED_TRACE(k);
    // The birds stand 120 px apart. For bird 3 dx is 240, which puts the bird at 320, its bubble
    // at 370 and its number button at 335.
    const float dx = 120.0f * (k - 1);
    auto& bird = room().btn_bird.at(k);
    auto& bubble = room().btn_talk.at(k);
    EXPECT_EQ(bird->texture(), atlas.getTexture("btn_bird.png"));  // five identical birds
    EXPECT_EQ(bubble->upState(), atlas.getTexture("btn_talk" + std::to_string(k) + ".png"));
    EXPECT_FLOAT_EQ(bird->x, 80 + dx);
    EXPECT_FLOAT_EQ(bird->y, 230);
    EXPECT_FLOAT_EQ(bubble->x, 130 + dx);
    EXPECT_FLOAT_EQ(bubble->y, 130);
    EXPECT_FLOAT_EQ(number(k)->x, 95 + dx);
    EXPECT_FLOAT_EQ(number(k)->y, 380);
    EXPECT_EQ(number(k)->i_position, k);
    // Each bubble over its own bird, each next bird over the bubble before it.
    EXPECT_LT(depth(bird), depth(bubble));
    // Bird 1 has no bubble before it to compare with.
    if (k > 1) {
      EXPECT_LT(depth(room().btn_talk.at(k - 1)), depth(bird));
    }
    EXPECT_LT(depth(bubble), depth(number(k)));
  }
  EXPECT_EQ(board(), "00000");
  EXPECT_EQ(room().btn_clear->upState(), atlas.getTexture("btn_clear2.png"));
  EXPECT_FLOAT_EQ(room().btn_clear->x, 670);
  EXPECT_FLOAT_EQ(room().btn_clear->y, 380);
  EXPECT_GT(depth(room().btn_clear), depth(number(5)));
  EXPECT_EQ(room().i_value, 0);
}

TEST_F(Room7Test, TheRightOrderSolvesAtTheFifthPress) {
  enter();
  press({5, 4, 1, 3});
  // The two literals join to 30421. Bird 5 was pressed first, 4 second, 1 third and 3 fourth, so
  // only bird 2 is still blank and nothing may be judged yet.
  EXPECT_EQ(board(), "3042" "1");
  EXPECT_FALSE(succeeded());
  press({2});
  // The birds' numbers show their places: bird 1 woke third, bird 2 last, ...
  EXPECT_EQ(board(), "35421");
  game->wait(4000);
  EXPECT_TRUE(succeeded());
  EXPECT_EQ(Global::so->stage(), 8);
  EXPECT_TRUE(shown(number(2)));  // the fifth button stays under the sequence
  tapOn(Global::btn_result);
  game->wait(200);
  EXPECT_EQ(Global_STATUS::STATUS, 8);
  // Going on to room 8 drops the button pointers and empties both containers, so birds and bubbles
  // can be looked up again only after a new entry.
  EXPECT_FALSE(room().btn1);
  EXPECT_FALSE(room().btn_clear);
  EXPECT_TRUE(room().btn_bird.empty());
  EXPECT_TRUE(room().btn_talk.empty());
}

// Each parameter is one complete order of five presses, which the test splits into four and one.
class Room7WrongOrderTest : public Room7Test, public ::testing::WithParamInterface<std::vector<int>> {};

// Any other order of five different buttons fails at the fifth press, never earlier.
TEST_P(Room7WrongOrderTest, FailsAtTheFifthPress) {
  enter();
  const auto& order = GetParam();
  // The braces build a shorter list from the first four presses. The long wait after them gives an
  // early judgement time to show itself before the checks.
  press({order.begin(), order.begin() + 4});
  game->wait(4000);
  EXPECT_FALSE(failed());
  EXPECT_FALSE(succeeded());
  EXPECT_EQ(Global_STATUS::STATUS, 7);
  press({order[4]});
  game->wait(4000);
  EXPECT_TRUE(failed());
  EXPECT_EQ(Global::so->stage(), 7);
}

// The solving order is 5, 4, 1, 3, 2. The near misses each swap one neighbouring pair of it: the
// first two, the middle two (3 before 1) or the last two. The order 2, 3, 1, 4, 5 agrees with it
// only at the third press.
INSTANTIATE_TEST_SUITE_P(Orders, Room7WrongOrderTest,
                         ::testing::Values(std::vector<int>{1, 2, 3, 4, 5}, std::vector<int>{5, 4, 3, 1, 2},
                                           std::vector<int>{4, 5, 1, 3, 2}, std::vector<int>{5, 4, 1, 2, 3},
                                           std::vector<int>{2, 3, 1, 4, 5}));

TEST_F(Room7Test, ASecondPressOfANumberedButtonOnlyClicks) {
  enter();
  press({5, 4});
  game->sounds().clear();
  // All three taps land on buttons that already have a number. Each must sound, but none may
  // change the board or move i_value on from 2.
  press({5, 5, 4});
  EXPECT_EQ(game->sounds().calls.size(), 3u);
  EXPECT_EQ(board(), "00021");
  EXPECT_EQ(room().i_value, 2);
  // If the repeated taps had counted, the fifth press would have come too early. Here these three
  // complete 5, 4, 1, 3, 2.
  press({1, 3, 2});
  game->wait(4000);
  EXPECT_TRUE(succeeded());
}

TEST_F(Room7Test, ClearBlanksTheButtonsAndStartsTheOrderAgain) {
  enter();
  press({1, 2, 3});
  EXPECT_EQ(board(), "12300");
  game->sounds().clear();
  tapOn(room().btn_clear);
  EXPECT_TRUE(game->sounds().played("sound_btn"));
  EXPECT_EQ(board(), "00000");
  EXPECT_EQ(room().i_value, 0);
  press({5});
  EXPECT_EQ(board(), "00001");  // again the first press
  // Together with the 5 above, these make the solving order. It succeeds only if the 1, 2, 3
  // pressed before the clear are forgotten.
  press({4, 1, 3, 2});
  game->wait(4000);
  EXPECT_TRUE(succeeded());
}

// The lines are text keys, not the words shown. A bubble with a single line has an empty line2,
// never a null one, because the test reads its first character.
struct BubbleCase {
  int bubble;
  const char* line1;
  const char* line2;
};

class Room7BubbleTest : public Room7Test, public ::testing::WithParamInterface<BubbleCase> {};

TEST_P(Room7BubbleTest, ABubbleOpensItsLinesWhenTheTouchEnds) {
  const auto& c = GetParam();
  enter();
  auto bubble = room().btn_talk.at(c.bubble);
  auto p = centre(bubble);
  // Touch down, drag and lift are sent one by one, since a plain tap could not show which of them
  // opens the box. Button 3 is placed at 335, 380, so the lift at 400, 420 is 65 px right of and
  // 40 px below that point.
  game->down(p.x, p.y);
  EXPECT_FALSE(boxOpen());  // nothing on touch began
  game->move(400, 420);
  game->up(400, 420);  // lifted over a number button: the bubble still acts, the button does not
  EXPECT_TRUE(game->sounds().played("sound_btn"));
  ASSERT_TRUE(boxOpen());
  EXPECT_EQ(room().stageNum, 4);
  EXPECT_EQ(talk().text1->text(), Global::text(c.line1));
  // The key is looked up only when there is one; otherwise the second line must be blank.
  EXPECT_EQ(talk().text2->text(), *c.line2 ? Global::text(c.line2) : "");
  EXPECT_EQ(talk().text3->text(), "");
  EXPECT_FALSE(talk().text1->text().empty());
  EXPECT_FALSE(shown(talk().btn_select));  // only the continue mark
  EXPECT_FALSE(shown(talk().btn_cancel));
  EXPECT_EQ(board(), "00000");
  if (c.bubble == 1)
    maybeShot("room7_box");

  // The next touch anywhere closes it and does nothing else, even over a number button.
  game->sounds().clear();
  // One tap proves two things: the box closes, and the button under the finger gets no number.
  tapOn(number(3));
  EXPECT_FALSE(boxOpen());
  EXPECT_FALSE(shown(Global::_textBox));
  EXPECT_EQ(room().stageNum, 1);
  EXPECT_EQ(board(), "00000");
  EXPECT_EQ(talk().text1->text(), "");
  // The same bubble shows the same lines again.
  tapOn(bubble);
  EXPECT_EQ(talk().text1->text(), Global::text(c.line1));
}

INSTANTIATE_TEST_SUITE_P(Bubbles, Room7BubbleTest,
                         ::testing::Values(BubbleCase{1, "talk7_001", "talk7_002"}, BubbleCase{2, "talk7_003", ""},
                                           BubbleCase{3, "talk7_004", "talk7_005"}, BubbleCase{4, "talk7_006", ""},
                                           BubbleCase{5, "talk7_007", ""}));

TEST_F(Room7Test, WithTheBoxOpenTheBackKeyAndContinueLeaveItOpenUntilTheNextTouch) {
  enter();
  tapOn(room().btn_talk.at(4));
  ASSERT_TRUE(boxOpen());
  game->back();
  game->wait(100);
  ASSERT_TRUE(shown(Global::_popUp->btn_replay));
  // Despite its name, this button does not restart the room here: the popup goes, while the box
  // and stageNum 4 stay as they were.
  tapOn(Global::_popUp->btn_replay);  // continue
  game->wait(100);
  EXPECT_FALSE(shown(Global::_popUp->btn_replay));
  EXPECT_TRUE(boxOpen());
  EXPECT_EQ(room().stageNum, 4);
  game->tap(400, 240);
  EXPECT_FALSE(boxOpen());
  EXPECT_EQ(room().stageNum, 1);
}

TEST_F(Room7Test, LeavingWithTheBoxOpenClosesIt) {
  enter();
  tapOn(room().btn_talk.at(2));
  ASSERT_TRUE(boxOpen());
  game->back();
  game->wait(100);
  tapOn(Global::_popUp->btn_home);
  game->wait(200);
  EXPECT_EQ(Global_STATUS::STATUS, Global_STATUS::STATUS_TITLE);
  // The box and its continue mark are checked one by one, because boxOpen() would be false with
  // just one of them hidden.
  EXPECT_FALSE(shown(Global::_textBox));
  EXPECT_FALSE(shown(talk().img_enter));
  // The next fresh entry plays again.
  tapOn(Global::_title->btn_load);
  game->wait(100);
  tapOn(Global::_load->_dic.at(7));
  game->wait(100);
  // The room was left with stageNum at 4, so a new entry has to set it back to 1, or the presses
  // below would meet a room that still expects a closing touch.
  EXPECT_EQ(room().stageNum, 1);
  EXPECT_EQ(board(), "00000");
  press({5, 4, 1, 3, 2});
  game->wait(4000);
  EXPECT_TRUE(succeeded());
}

TEST_F(Room7Test, AReplayResetsTheBoardAndKeepsTheHintsAndTheAtlas) {
  enter();
  // The address is taken before the replay and compared after it, to show that the room goes on
  // using the same atlas object.
  auto* atlas = &room().getAtlas();
  ASSERT_NO_FATAL_FAILURE(openFirstHint());
  EXPECT_EQ(Global::_hint->text_hint1->text(), Global::text("hint7_001"));
  EXPECT_EQ(Global::_hint->text_hint2->text(), "");
  tapOn(Global::_hint->btn_other);
  game->wait(100);
  // Two hints are opened before the failure, so that the count after the replay can be told from a
  // reset one.
  ASSERT_EQ(Global::count_hint, 2);
  EXPECT_EQ(Global::_hint->text_hint1->text(), Global::text("hint7_002"));
  EXPECT_EQ(Global::_hint->text_hint2->text(), Global::text("hint7_003"));
  tapOn(Global::_hint->btn_close);
  game->wait(100);

  auto bird1 = room().btn_bird.at(1);
  press({1, 2, 3, 4, 5});
  game->wait(4000);
  ASSERT_TRUE(failed());
  tapOn(Global::btn_result2);
  game->wait(100);
  EXPECT_EQ(Global_STATUS::STATUS, 7);
  EXPECT_EQ(board(), "00000");
  EXPECT_EQ(room().i_value, 0);
  EXPECT_EQ(room().stageNum, 1);
  EXPECT_EQ(Global::count_hint, 2);
  EXPECT_EQ(room().btn_bird.at(1), bird1);  // the same objects, placed again
  EXPECT_EQ(&room().getAtlas(), atlas);
  // The failed 1, 2, 3, 4, 5 must leave no trace, so the replayed room has to be solvable at once.
  press({5, 4, 1, 3, 2});
  game->wait(4000);
  EXPECT_TRUE(succeeded());
  EXPECT_EQ(Global::so->stage(), 8);
}

}  // namespace
