// Room 15, left and right, on the real game: the two buttons beside the door, five presses
// judged by the press that fills the fifth place (and no press judged twice), nothing on screen
// that counts the presses, replay, and leaving for the next room.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Global.h"
#include "Global_STATUS.h"
#include "Popup/Hint.h"
#include "game_fixture.h"
#include "stage/Rooms.h"
#include "stage/STAGE15.h"

namespace {

class Room15Test : public GameTest {
 protected:
  void enter(int saved = 15) { enterFromLevelSelect(15, saved); }
  STAGE15& room() { return *Global::_stage15; }
  // Presses by letter: 'L' left, 'R' right.
  void press(const std::string& moves) {
    for (char m : moves) tapOn(m == 'L' ? room().btn_left : room().btn_right);
  }
  int plays(const char* id) const {
    return static_cast<int>(std::count_if(game->sounds().calls.begin(), game->sounds().calls.end(),
                                           [id](const auto& c) { return c.what == "play" && c.id == id; }));
  }
  // What the player sees of the room: the root's children in order, with their pictures.
  static std::vector<std::pair<const eng::DisplayObject*, const eng::Texture*>> screen() {
    std::vector<std::pair<const eng::DisplayObject*, const eng::Texture*>> s;
    auto& root = Global::root();
    for (const auto& child : root.children()) {
      const auto* o = child.get();
      const eng::Texture* t = nullptr;
      if (auto* b = dynamic_cast<const eng::Button*>(o)) {
        t = b->upState().get();
      } else if (auto* im = dynamic_cast<const eng::Image*>(o)) {
        t = im->texture().get();
      }
      if (o->visible) s.emplace_back(o, t);
    }
    return s;
  }
};

TEST_F(Room15Test, EntryPlacesTheDoorAndTheTwoButtons) {
  enter();
  EXPECT_EQ(Global::img_back->texture(), Global::tex("img_back7"));
  EXPECT_EQ(Global::text_title->text(), Global::text("title_015"));
  EXPECT_FALSE(Global::text_title->text().empty());
  auto& d = *Global::img_door;
  EXPECT_EQ(d.texture(), Global::tex("img_door2"));
  EXPECT_FLOAT_EQ(d.x, 305);
  EXPECT_FLOAT_EQ(d.y, 170);
  EXPECT_FLOAT_EQ(d.scaleX, 1.3f);
  EXPECT_FLOAT_EQ(d.scaleY, 1.3f);

  auto& l = *room().btn_left;
  auto& r = *room().btn_right;
  EXPECT_EQ(l.upState(), Global::tex("btn_left"));
  EXPECT_EQ(r.upState(), Global::tex("btn_right"));
  EXPECT_FLOAT_EQ(l.x, 230);
  EXPECT_FLOAT_EQ(l.y, 380);
  EXPECT_FLOAT_EQ(r.x, 500);
  EXPECT_FLOAT_EQ(r.y, 380);
  EXPECT_EQ(l.i_position, 1);
  EXPECT_EQ(r.i_position, 2);
  // One style, one size; both whole on the stage, beside the door rather than over it.
  EXPECT_FLOAT_EQ(l.width(), r.width());
  EXPECT_FLOAT_EQ(l.height(), r.height());
  const auto door = d.getBounds(nullptr), lb = l.getBounds(nullptr), rb = r.getBounds(nullptr);
  EXPECT_LE(lb.x + lb.width, door.x);
  EXPECT_GE(rb.x, door.x + door.width);
  EXPECT_LE(lb.y + lb.height, 480);
  EXPECT_LE(rb.x + rb.width, 800);
  EXPECT_EQ(room()._arr, (std::array<int, 5>{0, 0, 0, 0, 0}));

  // Caption, door, hint button, left, right.
  const eng::DisplayObjectPtr order[] = {Global::text_title, Global::img_door, Global::btn_hint, room().btn_left,
                                         room().btn_right};
  for (size_t i = 1; i < std::size(order); ++i) EXPECT_LT(depth(order[i - 1]), depth(order[i])) << i;
  EXPECT_EQ(Global::btn_hint->text(), "\n0");
}

struct SequenceCase {
  const char* moves;
  bool solves;
};

class Room15SequenceTest : public Room15Test, public ::testing::WithParamInterface<SequenceCase> {};

// Four presses judge nothing, whatever they were; the fifth judges at once.
TEST_P(Room15SequenceTest, TheFifthPressJudges) {
  const auto& c = GetParam();
  enter();
  press(std::string(c.moves, 4));
  game->wait(4000);
  EXPECT_FALSE(succeeded());
  EXPECT_FALSE(failed());
  EXPECT_EQ(plays("sound_btn"), 4);
  press(std::string(c.moves + 4, 1));
  EXPECT_EQ(plays("sound_btn"), 5);
  EXPECT_EQ(plays("sound_ha"), c.solves ? 0 : 1);  // the failure starts with the press itself
  game->wait(4000);
  EXPECT_EQ(succeeded(), c.solves);
  EXPECT_EQ(failed(), !c.solves);
  EXPECT_EQ(Global::so->stage(), c.solves ? 16 : 15);
}

INSTANTIATE_TEST_SUITE_P(Sequences, Room15SequenceTest,
                         ::testing::Values(SequenceCase{"LLRLL", true}, SequenceCase{"LLLRL", false},
                                           SequenceCase{"LRLLL", false}, SequenceCase{"LLLLL", false},
                                           SequenceCase{"RRRRR", false}, SequenceCase{"RRLRR", false},
                                           SequenceCase{"LLRLR", false}, SequenceCase{"RLRLR", false}),
                         [](const auto& info) { return std::string(info.param.moves); });

// Once the five places are filled a press does nothing: it neither clicks nor judges again, so a
// failure plays once and a success is never turned into a failure or started twice.
class Room15FilledTest : public Room15Test, public ::testing::WithParamInterface<SequenceCase> {};

TEST_P(Room15FilledTest, APressWithNoFreePlaceDoesNothing) {
  const auto& c = GetParam();
  enter();
  press(c.moves);
  const auto filled = room()._arr;
  game->sounds().clear();
  room().check_value(room().btn_left);
  room().check_value(room().btn_right);
  EXPECT_EQ(room()._arr, filled);
  EXPECT_EQ(plays("sound_btn"), 0);
  EXPECT_EQ(plays("sound_ha"), 0);
  // Under the sequence the buttons take no touch at all.
  game->wait(100);
  press("LR");
  EXPECT_EQ(plays("sound_btn"), 0);
  EXPECT_EQ(room()._arr, filled);
  game->wait(4000);
  EXPECT_EQ(succeeded(), c.solves);
  EXPECT_EQ(failed(), !c.solves);
  EXPECT_EQ(plays("sound_ha"), 0);
  EXPECT_EQ(Global::so->stage(), c.solves ? 16 : 15);
}

INSTANTIATE_TEST_SUITE_P(Filled, Room15FilledTest,
                         ::testing::Values(SequenceCase{"LLLRL", false}, SequenceCase{"LLRLL", true}),
                         [](const auto& info) { return std::string(info.param.moves); });

TEST_F(Room15Test, NothingOnScreenCountsThePresses) {
  enter();
  const auto before = screen();
  for (const char* moves : {"L", "R", "L", "L"}) {
    press(moves);
    game->wait(500);
    EXPECT_EQ(screen(), before) << moves;
  }
}

TEST_F(Room15Test, WithEffectsOffThePressesAreSilentButCount) {
  enter();
  Global::so->setEffect(false);
  press("LLRLL");
  game->wait(4000);
  EXPECT_TRUE(succeeded());
  EXPECT_EQ(plays("sound_btn"), 0);
}

TEST_F(Room15Test, AReplayStartsWithNoPressAndKeepsTheHints) {
  enter();
  ASSERT_NO_FATAL_FAILURE(openFirstHint());
  EXPECT_EQ(Global::_hint->text_hint0->text(), Global::text("hint15_000"));
  EXPECT_EQ(Global::_hint->text_hint1->text(), Global::text("hint15_001"));
  EXPECT_EQ(Global::_hint->text_hint2->text(), "");
  tapOn(Global::_hint->btn_other);
  game->wait(100);
  ASSERT_EQ(Global::count_hint, 2);
  EXPECT_EQ(Global::_hint->text_hint1->text(), Global::text("hint15_002"));
  EXPECT_EQ(Global::_hint->text_hint2->text(), "");
  tapOn(Global::_hint->btn_close);
  game->wait(100);

  auto left = room().btn_left;
  press("RRRRR");
  ASSERT_TRUE(waitForResult(Global::btn_result2));
  tapOn(Global::btn_result2);
  game->wait(100);
  EXPECT_EQ(Global_STATUS::STATUS, 15);
  EXPECT_EQ(room()._arr, (std::array<int, 5>{0, 0, 0, 0, 0}));
  EXPECT_EQ(room().btn_left, left);  // the same buttons, placed and tagged again
  EXPECT_EQ(room().btn_left->i_position, 1);
  EXPECT_EQ(room().btn_right->i_position, 2);
  EXPECT_EQ(Global::count_hint, 2);
  EXPECT_EQ(Global::btn_hint->text(), "\n2");
  press("L");  // one tap, one press, although the handler was registered again
  EXPECT_EQ(room()._arr, (std::array<int, 5>{1, 0, 0, 0, 0}));
  press("LRLL");
  game->wait(4000);
  EXPECT_TRUE(succeeded());
  EXPECT_EQ(Global::so->stage(), 16);
}

TEST_F(Room15Test, ClearingItBelowTheFurthestRoomLeavesTheSaveAlone) {
  enter(20);
  press("LLRLL");
  game->wait(4000);
  EXPECT_TRUE(succeeded());
  EXPECT_EQ(Global::so->stage(), 20);
}

TEST_F(Room15Test, TheSuccessButtonLeavesNothingBehindAndStartsTheNextRoom) {
  enter();
  press("LLRLL");
  ASSERT_TRUE(waitForResult(Global::btn_result));
  tapOn(Global::btn_result);
  game->wait(200);
  // Room 16 once it is in the game, the title until then.
  EXPECT_EQ(Global_STATUS::STATUS, Rooms::built(16) ? 16 : Global_STATUS::STATUS_TITLE);
  EXPECT_FALSE(room().btn_left);
  EXPECT_FALSE(room().btn_right);
  EXPECT_FALSE(room().hasTouchHandler());
}

}  // namespace
