// Room 2, the eggs, on the real game: the layout and its drawing order, the tapped egg vanishing
// at once, the yellow egg solving and every other failing, overlaps going to the later egg, the
// replay and the hand-over to room 3.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Global.h"
#include "Global_STATUS.h"
#include "Popup/Hint.h"
#include "core/stage.h"
#include "game_fixture.h"
#include "stage/Rooms.h"
#include "stage/STAGE2.h"
#include "stage/STAGE3.h"

namespace {

// Starts each test inside room 2, entered from the title, and lets it tap eggs at stage
// coordinates. The verdict is read through succeeded() and failed(), and leaving the room through
// a result button shows in Global_STATUS::STATUS. Egg pointers live in the room object and are
// cleared when the room is left, so tests that look at an egg afterwards keep their own copy.
class Room2Test : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    // A skip raised in the base SetUp() returns from that function alone, so it is checked here
    // before the game is used.
    if (IsSkipped()) return;
    startAtTitle();
    enterFresh(2);
  }
  STAGE2& room() { return *Global::_stage2; }
  // The wait lets the failure sequence bring up its button; tapping sooner would find nothing to
  // press.
  void replay() {
    game->wait(3000);
    ASSERT_TRUE(shown(Global::btn_result2));
    tapOn(Global::btn_result2);
  }
  // Listed from the bottom of the drawing order to the top. The pointers are copied at the time of
  // the call.
  std::vector<ButtonPtr> eggsInOrder() {
    return {room().btn_red, room().btn_green, room().btn_blue, room().btn_sky, room().btn_yellow};
  }
};

TEST_F(Room2Test, EntryPlacesTheClueAndTheEggsInTheirDrawingOrder) {
  EXPECT_EQ(Global_STATUS::STATUS, 2);
  EXPECT_EQ(Global::text_title->text(), Global::text("title_002"));
  EXPECT_EQ(Global::img_back->texture(), Global::tex("img_back2"));
  EXPECT_EQ(Global::img_door->texture(), Global::tex("img_door1"));
  EXPECT_FLOAT_EQ(Global::img_door->x, 370);
  EXPECT_FLOAT_EQ(Global::img_door->y, 90);
  EXPECT_FLOAT_EQ(Global::img_door->scaleX, 1);
  EXPECT_FLOAT_EQ(Global::img_door->scaleY, 1);
  EXPECT_EQ(Global::btn_hint->text(), "\n0");

  struct Place {
    eng::DisplayObjectPtr o;
    float x, y;
  };
  const Place places[] = {{room().img_mark, 150, 200}, {room().btn_red, 300, 280},   {room().btn_green, 350, 350},
                          {room().btn_blue, 400, 270}, {room().btn_sky, 450, 340}, {room().btn_yellow, 500, 270}};
  // Depth has to rise from piece to piece, starting above the hint button: the mark comes first,
  // then red, green, blue, sky and yellow.
  int below = depth(Global::btn_hint);
  EXPECT_LT(depth(Global::text_title), depth(Global::img_door));
  EXPECT_LT(depth(Global::img_door), below);
  for (const Place& p : places) {
    // The pointer difference is the row's index in the table, which names the failing piece.
    SCOPED_TRACE(static_cast<int>(&p - places));
    EXPECT_TRUE(shown(p.o));
    EXPECT_FLOAT_EQ(p.o->x, p.x);
    EXPECT_FLOAT_EQ(p.o->y, p.y);
    EXPECT_GT(depth(p.o), below);
    below = depth(p.o);
  }
}

TEST_F(Room2Test, EachEggVanishesAtOnceAndOnlyTheYellowOneSolves) {
  struct Case {
    const char* name;
    // A pointer to member lets the table be built once and be resolved against the room after each
    // fresh entry.
    ButtonPtr STAGE2::*egg;
    bool solves;
  };
  const Case cases[] = {{"yellow", &STAGE2::btn_yellow, true},
                        {"red", &STAGE2::btn_red, false},
                        {"green", &STAGE2::btn_green, false},
                        {"blue", &STAGE2::btn_blue, false},
                        {"sky", &STAGE2::btn_sky, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    enterFresh(2);
    ButtonPtr egg = room().*c.egg;
    // Tap near the egg's top, where no later egg lies over it.
    auto b = egg->getBounds(nullptr);
    // Press and release are sent apart so that the removal can be seen before the finger lifts.
    game->down(b.x + b.width / 2, b.y + 8);
    EXPECT_FALSE(egg->onStage()) << "the egg is removed on the touch begin";
    game->up(b.x + b.width / 2, b.y + 8);
    EXPECT_FALSE(game->sounds().played("sound_btn"));
    EXPECT_FALSE(game->sounds().played("sound_knock"));
    EXPECT_EQ(succeeded(), c.solves);
    EXPECT_EQ(failed(), !c.solves);
    // The stage number moves on at the tap itself, before the wait and before the result button is
    // pressed.
    EXPECT_EQ(Global::so->stage(), c.solves ? 3 : 2);
    for (auto& other : eggsInOrder())
      if (other != egg) {
        EXPECT_TRUE(shown(other));
      }
    game->wait(3000);
    if (c.solves) {
      tapOn(Global::btn_result);  // on to room 3
      EXPECT_EQ(Global_STATUS::STATUS, 3);
    } else {
      // A wrong egg's result button leads back into room 2.
      tapOn(Global::btn_result2);
      EXPECT_EQ(Global_STATUS::STATUS, 2);
    }
  }
}

TEST_F(Room2Test, WhereEggsOverlapTheLaterEggTakesTheTouch) {
  // Points inside two eggs' bounds; the second of each pair was added later.
  struct Case {
    const char* name;
    float x, y;
    ButtonPtr STAGE2::*under;
    ButtonPtr STAGE2::*over;
  };
  const Case cases[] = {{"red under green", 370, 370, &STAGE2::btn_red, &STAGE2::btn_green},
                        {"green under blue", 420, 365, &STAGE2::btn_green, &STAGE2::btn_blue},
                        {"blue under sky", 470, 360, &STAGE2::btn_blue, &STAGE2::btn_sky},
                        {"sky under yellow", 520, 360, &STAGE2::btn_sky, &STAGE2::btn_yellow}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    enterFresh(2);
    ButtonPtr under = room().*c.under, over = room().*c.over;
    // Confirms that the point lies in both eggs; otherwise the tap would say nothing about which
    // of them wins.
    ASSERT_TRUE(under->getBounds(nullptr).contains(c.x, c.y));
    ASSERT_TRUE(over->getBounds(nullptr).contains(c.x, c.y));
    game->tap(c.x, c.y);
    EXPECT_FALSE(over->onStage());
    EXPECT_TRUE(shown(under));
    // Yellow is the upper egg in the last pair alone, so that tap solves the room and the other
    // three fail it.
    EXPECT_EQ(succeeded(), over == room().btn_yellow);
    EXPECT_EQ(failed(), over != room().btn_yellow);
  }
}

TEST_F(Room2Test, ReplayShowsAllFiveEggsAgainInTheSameOrderAndKeepsTheHint) {
  tapOn(Global::btn_hint);  // the replay tool's first network shows a video at once
  ASSERT_EQ(Global::count_hint, 1);
  tapOn(Global::_hint->btn_close);

  // Kept so that the egg found after the replay can be compared by identity, not just by place.
  ButtonPtr green = room().btn_green;
  game->tap(395, 440);  // the bottom of the green egg, clear of every other egg
  EXPECT_FALSE(green->onStage());
  ASSERT_TRUE(failed());
  replay();
  EXPECT_EQ(Global_STATUS::STATUS, 2);
  EXPECT_FALSE(failed());
  auto eggs = eggsInOrder();
  EXPECT_EQ(eggs[1], green) << "the same egg comes back, not a new one";
  // Removing and re-adding one egg could leave it on top of the others, so the whole order is
  // checked again, from the mark upwards.
  int below = depth(room().img_mark);
  for (auto& egg : eggs) {
    EXPECT_TRUE(shown(egg));
    EXPECT_GT(depth(egg), below);
    below = depth(egg);
  }
  EXPECT_FLOAT_EQ(green->x, 350);
  EXPECT_FLOAT_EQ(green->y, 350);
  EXPECT_EQ(Global::btn_hint->text(), "\n1");
  EXPECT_EQ(Global::count_hint, 1);

  // One tap still acts once although the handler was registered again.
  game->tap(545, 280);
  EXPECT_TRUE(succeeded());
  EXPECT_FALSE(failed());
}

TEST_F(Room2Test, HintsAreTheRoomsTwoTextLines) {
  tapOn(Global::btn_hint);
  auto& memo = *Global::_hint;
  EXPECT_EQ(memo.text_hint0->text(), Global::text("hint2_000"));
  EXPECT_EQ(memo.text_hint1->text(), Global::text("hint2_001"));
  EXPECT_EQ(memo.text_hint2->text(), "");
  tapOn(memo.btn_other);
  EXPECT_EQ(Global::count_hint, 2);
  // The second hint replaces the first in the same text field; text_hint2 was empty after the
  // first one.
  EXPECT_EQ(memo.text_hint1->text(), Global::text("hint2_002"));
  // Two empty texts would also pass the comparisons above, so both lines are checked to have
  // content.
  EXPECT_FALSE(Global::text("hint2_001").empty());
  EXPECT_FALSE(Global::text("hint2_002").empty());
}

TEST_F(Room2Test, LeavingBySuccessLeavesNothingOfTheRoomBehind) {
  game->tap(545, 280);
  ASSERT_TRUE(succeeded());
  game->wait(3000);
  // Copies are needed because the room clears its own pointers on leaving. Yellow is left out, as
  // the tap has already taken it off the stage.
  std::vector<eng::DisplayObjectPtr> pieces = {room().img_mark, room().btn_red, room().btn_green,
                                               room().btn_blue, room().btn_sky};
  tapOn(Global::btn_result);
  EXPECT_FALSE(succeeded());
  EXPECT_EQ(Global_STATUS::STATUS, 3);
  for (auto& p : pieces) EXPECT_FALSE(p->onStage());
  EXPECT_FALSE(room().img_mark);
  EXPECT_FALSE(room().btn_yellow);
  // The door now has room 3's picture and place: x is 325 where room 2 had 370.
  EXPECT_EQ(Global::img_door->texture(), Global::tex("img_door2"));
  EXPECT_FLOAT_EQ(Global::img_door->x, 325);
  EXPECT_EQ(Global::text_title->text(), Global::text("title_003"));
}

}  // namespace
