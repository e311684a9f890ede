// Room 6, the six-digit code, on the real game: its entry settings and layout, its hints (three
// lines, then the picture), its successor, and what it leaves behind for the other pad rooms.
#include <gtest/gtest.h>

#include <string>

#include "Common.h"
#include "Global.h"
#include "Global_STATUS.h"
#include "Load.h"
#include "Popup/Hint.h"
#include "Popup/PopUp.h"
#include "Title.h"
#include "game_fixture.h"
#include "stage/Pad.h"
#include "stage/Rooms.h"
#include "stage/STAGE6.h"

namespace {

// Plays room 6 in the running game with taps, typed digits and waits, then reads the result from
// the Global objects that this room shares with the other pad rooms. Each test begins with
// enter(), which comes in through the level select. From there the tests cover the layout, the
// hints, a solved code, leaving by the popup, and a failed try with its replay. Key 1 wears a gray
// picture in this room, so both ways out are checked for its normal one.
class Room6Test : public GameTest {
 protected:
  void enter(int saved = 6) { enterFromLevelSelect(6, saved); }
  STAGE6& room() { return *Global::_stage6; }
};

TEST_F(Room6Test, EntryPlacesTheClueAndThePad) {
  enter();
  expectEntry("img_back5", "title_006", "img_door2", 495, 210, 0.7f, 0.45f);

  ASSERT_TRUE(room().img_mark3);
  EXPECT_TRUE(shown(room().img_mark3));
  EXPECT_FLOAT_EQ(room().img_mark3->x, 100);
  EXPECT_FLOAT_EQ(room().img_mark3->y, 150);
  EXPECT_FLOAT_EQ(room().img_mark3->scaleX, 0.95f);

  // The frame centred 20 px right of the middle; keys, entry, confirm and clear from it.
  const float fx = (800 - Global::img_frame2->width()) / 2 + 20;
  EXPECT_FLOAT_EQ(Global::img_frame2->x, fx);
  EXPECT_FLOAT_EQ(Global::img_frame2->y, 45);
  const float cols[] = {50, 130, 210}, rows[] = {30, 100, 175};
  // Key k belongs in column (k - 1) % 3 and row (k - 1) / 3. Key 6 gives column 2 and row 1, so it
  // is expected at fx + 210 and 45 + 100.
  for (int k = 1; k <= 9; ++k) {
    EXPECT_FLOAT_EQ(Global::padKey(k)->x, fx + cols[(k - 1) % 3]) << k;
    EXPECT_FLOAT_EQ(Global::padKey(k)->y, 45 + rows[(k - 1) / 3]) << k;
  }
  EXPECT_FLOAT_EQ(Global::text1->x, 250);
  EXPECT_FLOAT_EQ(Global::text1->y, 305);
  EXPECT_FLOAT_EQ(Global::btn_confirm->x, fx + 170);
  EXPECT_FLOAT_EQ(Global::btn_confirm->y, 45 + 260);
  EXPECT_FLOAT_EQ(Global::btn_clear->x, fx + 245);
  EXPECT_EQ(Global::text1->text(), "");
  // Only the picture of key 1 changes here; its i_position must still be 1.
  EXPECT_EQ(Global::btn1->upState(), Global::tex("btn1_gray"));
  EXPECT_EQ(Global::btn1->i_position, 1);

  // Drawing order: caption, door, hint button, clue, frame, entry, keys 1 ... 9, confirm, clear.
  const eng::DisplayObjectPtr order[] = {Global::text_title, Global::img_door, Global::btn_hint, room().img_mark3,
                                         Global::img_frame2, Global::text1,    Global::btn1,     Global::btn2,
                                         Global::btn9,       Global::btn_confirm, Global::btn_clear};
  // Comparing neighbours is enough, since a smaller depth carries over along the list. Keys 1, 2
  // and 9 stand for the whole row of keys.
  for (size_t i = 1; i < std::size(order); ++i) EXPECT_LT(depth(order[i - 1]), depth(order[i])) << i;
  EXPECT_EQ(Global::btn_hint->text(), "\n0");
}

TEST_F(Room6Test, HintOneIsThreeLinesAndHintTwoThePicture) {
  enter();
  auto& memo = *Global::_hint;
  ASSERT_NO_FATAL_FAILURE(openFirstHint());
  EXPECT_EQ(memo.text_hint0->text(), Global::text("hint6_000"));
  EXPECT_EQ(memo.text_hint1->text(), Global::text("hint6_001"));
  EXPECT_EQ(memo.text_hint2->text(), Global::text("hint6_002"));
  EXPECT_EQ(memo.text_hint3->text(), Global::text("hint6_003"));
  EXPECT_EQ(memo.text_hint4->text(), "");
  // The comparisons above would also hold if both sides were empty, so the last line is checked
  // for real words.
  EXPECT_FALSE(memo.text_hint3->text().empty());
  tapOn(memo.btn_other);
  game->wait(100);
  // Everything below describes the second hint, so the test stops here if the tap did not reach
  // it.
  ASSERT_EQ(Global::count_hint, 2);
  EXPECT_TRUE(shown(memo.img_picture));
  EXPECT_EQ(memo.img_picture->texture(), Global::tex("s6_hint1"));
  EXPECT_EQ(memo.text_hint1->text(), "");  // the picture hint has no text lines
  maybeShot("room6_hint2");
}

TEST_F(Room6Test, SuccessLeadsToRoom7AndGivesTheOneKeyItsOwnPicture) {
  enter();
  type("456987");
  tapOn(Global::btn_confirm);
  game->wait(4000);
  ASSERT_EQ(Global::btn_result->i_position, 1);
  // The saved stage must already be 7 before the result button is tapped; STATUS is checked after
  // the tap.
  EXPECT_EQ(Global::so->stage(), 7);
  tapOn(Global::btn_result);
  game->wait(200);
  EXPECT_EQ(Global_STATUS::STATUS, 7);
  EXPECT_EQ(Global::btn1->upState(), Global::tex("btn1"));
  EXPECT_FALSE(room().img_mark3);
  expectPadPutAway();
}

TEST_F(Room6Test, LeavingThroughTheConfirmPopupTidiesThePad) {
  enter();
  // Four digits stay unconfirmed, so the room is left with a half-typed entry in the pad.
  type("4569");
  game->back();
  game->wait(100);
  tapOn(Global::_popUp->btn_home);
  game->wait(200);
  EXPECT_EQ(Global_STATUS::STATUS, Global_STATUS::STATUS_TITLE);
  EXPECT_EQ(Global::btn1->upState(), Global::tex("btn1"));
  expectPadPutAway();
}

TEST_F(Room6Test, AReplayKeepsTheHintsAndReusesTheClue) {
  enter();
  ASSERT_NO_FATAL_FAILURE(openFirstHint());
  tapOn(Global::_hint->btn_close);
  game->wait(100);
  // Kept from before the replay, so that the later comparison can tell the same object from a new
  // one that looks alike.
  auto clue = room().img_mark3;
  tapOn(Global::btn_confirm);  // empty: fails
  game->wait(4000);
  ASSERT_EQ(Global::btn_result2->i_position, 1);
  tapOn(Global::btn_result2);
  game->wait(100);
  EXPECT_EQ(Global_STATUS::STATUS, 6);
  EXPECT_EQ(Global::count_hint, 1);
  EXPECT_EQ(Global::btn_hint->text(), "\n1");
  EXPECT_EQ(room().img_mark3, clue);
  EXPECT_TRUE(shown(clue));
}

}  // namespace
