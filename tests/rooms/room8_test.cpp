// Room 8, the four doors, on the real game: the layout, each press recorded once and the door
// hidden, the judgement after the fourth press only, the sound of a press, and the replay.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "Global.h"
#include "Global_STATUS.h"
#include "Popup/Hint.h"
#include "core/stage.h"
#include "game_fixture.h"
#include "stage/Rooms.h"
#include "stage/STAGE8.h"

namespace {

// Plays room 8 by tapping its doors and reading how the room records them. The array _arr holds
// door numbers in the order pressed, with 0 in the places not yet filled, and i_value is the place
// the next press will use. Each press hides its door, and the fourth brings the verdict, which is
// read without any wait. SetUp enters the room afresh, so every test starts with four doors and an
// empty record.
class Room8Test : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    // A skip raised in the base SetUp returns only from that function, so this one has to stop by
    // itself before it touches the game.
    if (IsSkipped()) return;
    startAtTitle();
    enterFresh(8);
  }
  STAGE8& room() { return *Global::_stage8; }
  // Any number other than 1, 2 or 3 gives door 4, so callers must keep to 1 to 4.
  CButtonPtr door(int n) {
    return n == 1 ? room().btn1 : n == 2 ? room().btn2 : n == 3 ? room().btn3 : room().btn4;
  }
  // Presses a door on the middle of its lower panel.
  void press(int n) {
    // The tap goes to the door's place whether or not the door is visible, which lets a test press
    // a door that is already hidden.
    auto b = door(n)->getBounds(nullptr);
    game->tap(b.x + b.width / 2, b.y + b.height * 0.75f);
  }
};

TEST_F(Room8Test, EntryShowsFourTaggedDoorsInARow) {
  EXPECT_EQ(Global_STATUS::STATUS, 8);
  EXPECT_EQ(Global::img_back->texture(), Global::tex("img_back6"));
  EXPECT_EQ(Global::img_door->texture(), Global::tex("img_door2"));
  EXPECT_FLOAT_EQ(Global::img_door->x, 580);
  EXPECT_FLOAT_EQ(Global::img_door->y, 210);
  EXPECT_FLOAT_EQ(Global::img_door->scaleX, 0.8f);
  EXPECT_FLOAT_EQ(Global::img_door->scaleY, 0.8f);
  EXPECT_EQ(Global::text_title->text(), Global::text("title_008"));
  // The places are listed, not computed, because the row is uneven: the steps are 200, 180 and 180
  // px, and door 4 stands 5 px lower.
  const float xs[] = {60, 260, 440, 620}, ys[] = {270, 270, 270, 275};
  // This index climbs from the hint button through the doors, so each door must be drawn above the
  // one before it.
  int below = Global::root().childIndex(Global::btn_hint.get());
  for (int n = 1; n <= 4; ++n) {
    SCOPED_TRACE(n);
    EXPECT_TRUE(shown(door(n)));
    EXPECT_EQ(door(n)->upState(), Global::tex("btn_door" + std::to_string(n)));
    EXPECT_FLOAT_EQ(door(n)->x, xs[n - 1]);
    EXPECT_FLOAT_EQ(door(n)->y, ys[n - 1]);
    EXPECT_EQ(door(n)->i_position, n);
    EXPECT_NE(door(n), Global::padKey(n)) << "the room's own doors, not the pad keys";
    EXPECT_GT(Global::root().childIndex(door(n).get()), below);
    below = Global::root().childIndex(door(n).get());
  }
  EXPECT_EQ(room()._arr, (std::array<int, 4>{0, 0, 0, 0}));
  EXPECT_EQ(room().i_value, 0);
}

TEST_F(Room8Test, OnlyFewestStudsFirstSolvesAndNothingIsJudgedBeforeTheFourthPress) {
  struct Case {
    std::array<int, 4> order;
    bool solves;
  };
  // Some wrong orders share part of the right one: 4, 2, 3, 1 has its first two presses, 2, 4, 1,
  // 3 its last two, and 4, 1, 2, 3 its first and last.
  const Case cases[] = {{{4, 2, 1, 3}, true},  {{4, 2, 3, 1}, false}, {{1, 2, 3, 4}, false},
                        {{3, 1, 2, 4}, false}, {{2, 4, 1, 3}, false}, {{4, 1, 2, 3}, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.order[0] << c.order[1] << c.order[2] << c.order[3]);
    // Each case needs a new entry, since the one before ends with its doors hidden and a result on
    // show.
    enterFresh(8);
    for (int i = 0; i < 4; ++i) {
      EXPECT_FALSE(succeeded() || failed()) << "judged after " << i << " presses";
      press(c.order[i]);
      EXPECT_FALSE(door(c.order[i])->visible);
      EXPECT_EQ(room()._arr[i], c.order[i]);
    }
    EXPECT_EQ(room()._arr, c.order);
    // One press leaves i_value at 1, but four leave it at 3, the last index of _arr: the fourth
    // press does not move it on.
    EXPECT_EQ(room().i_value, 3);
    EXPECT_EQ(succeeded(), c.solves);
    EXPECT_EQ(failed(), !c.solves);
    EXPECT_EQ(Global::so->stage(), c.solves ? 9 : 8);
  }
}

TEST_F(Room8Test, APressedDoorCannotBePressedAgain) {
  press(3);
  game->sounds().clear();
  press(3);  // the place is empty now
  // A second press that counted would have given 3, 3, 0, 0.
  EXPECT_EQ(room()._arr, (std::array<int, 4>{3, 0, 0, 0}));
  EXPECT_EQ(room().i_value, 1);
  EXPECT_FALSE(game->sounds().played("sound_btn"));
  press(2);
  press(4);
  EXPECT_EQ(room()._arr, (std::array<int, 4>{3, 2, 4, 0}));
  EXPECT_FALSE(succeeded() || failed()) << "three presses judge nothing";
  EXPECT_TRUE(shown(door(1)));
}

TEST_F(Room8Test, EachPressPlaysTheButtonSoundWhileEffectsAreOn) {
  press(1);
  EXPECT_TRUE(game->sounds().played("sound_btn"));
  Global::so->setEffect(false);
  // Emptied after the first press, so that its sound cannot be taken for one from door 2.
  game->sounds().clear();
  press(2);
  EXPECT_FALSE(game->sounds().played("sound_btn"));
  EXPECT_EQ(room()._arr[1], 2) << "still recorded";
}

TEST_F(Room8Test, TheReplayStartsAgainWithFourDoorsAndNoPress) {
  tapOn(Global::btn_hint);
  tapOn(Global::_hint->btn_close);
  for (int n : {1, 2, 3, 4}) press(n);
  ASSERT_TRUE(failed());
  game->wait(3000);
  tapOn(Global::btn_result2);
  EXPECT_FALSE(failed());
  EXPECT_EQ(Global_STATUS::STATUS, 8);
  EXPECT_EQ(room()._arr, (std::array<int, 4>{0, 0, 0, 0}));
  EXPECT_EQ(room().i_value, 0);
  for (int n = 1; n <= 4; ++n) {
    EXPECT_TRUE(shown(door(n)));
    EXPECT_EQ(door(n)->i_position, n);
  }
  EXPECT_EQ(Global::btn_hint->text(), "\n1");
  for (int n : {4, 2, 1, 3}) press(n);
  EXPECT_TRUE(succeeded());
  EXPECT_FALSE(failed());
}

TEST_F(Room8Test, HintsAreTheRoomsTwoTextLines) {
  tapOn(Global::btn_hint);
  auto& memo = *Global::_hint;
  EXPECT_EQ(memo.text_hint0->text(), Global::text("hint8_000"));
  EXPECT_EQ(memo.text_hint1->text(), Global::text("hint8_001"));
  tapOn(memo.btn_other);
  EXPECT_EQ(memo.text_hint1->text(), Global::text("hint8_002"));
}

TEST_F(Room8Test, LeavingBySuccessDropsTheDoors) {
  for (int n : {4, 2, 1, 3}) press(n);
  ASSERT_TRUE(succeeded());
  game->wait(3000);
  // The room drops its own pointer on leaving, so this copy is needed to ask the door itself
  // whether it is off the stage.
  CButtonPtr first = room().btn1;
  tapOn(Global::btn_result);
  EXPECT_FALSE(succeeded());
  EXPECT_FALSE(first->onStage());
  EXPECT_FALSE(room().btn1);
  EXPECT_FALSE(room().btn4);
  expectNextRoomOrTitle(9);
}

}  // namespace
