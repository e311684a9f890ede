// Room 23, the door code, on the real game: the clue's place beside the door, the lock's
// smaller scale, and that the clue's rule fills its three framed blanks with the code alone.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Global.h"
#include "Global_STATUS.h"
#include "game_fixture.h"
#include "stage/STAGE23.h"

namespace {

// The row on the chalkboard, 0 for a blank: each number is the sum of the two before it.
const std::vector<int> kRow = {1, 1, 2, 0, 0, 0, 13, 21};

TEST(Room23Clue, TheRowsRuleFillsTheBlanksWithTheCodeAlone) {
  // The rule fits every given number, and leaves one way to fill the blanks.
  std::vector<int> row = kRow;
  for (size_t i = 2; i < row.size(); ++i) {
    const int sum = row[i - 2] + row[i - 1];
    if (row[i] == 0) row[i] = sum;
    EXPECT_EQ(row[i], sum) << i;
  }
  std::string code;
  for (size_t i = 0; i < kRow.size(); ++i)
    if (kRow[i] == 0) code += std::to_string(row[i]);
  EXPECT_EQ(code, STAGE23().lock.settings().code);
}

class Room23Test : public GameTest {};

TEST_F(Room23Test, TheClueSitsUnderTheDoorBesideTheSmallerLock) {
  enterFromLevelSelect(23, 23);
  auto& r = *Global::_stage23;
  ASSERT_TRUE(r.img_pic);
  EXPECT_TRUE(shown(r.img_pic));
  EXPECT_FLOAT_EQ(r.img_pic->x, 230);
  EXPECT_FLOAT_EQ(r.img_pic->y, 260);
  EXPECT_FLOAT_EQ(Global::img_door->scaleX, 1);
  EXPECT_FLOAT_EQ(Global::btn_doorLock->scaleX, 0.7f);
  // Bottom to top: caption, door, clue, lock, hint button.
  const eng::DisplayObjectPtr order[] = {Global::text_title, Global::img_door, r.img_pic, Global::btn_doorLock,
                                         Global::btn_hint};
  for (size_t i = 1; i < std::size(order); ++i) EXPECT_LT(depth(order[i - 1]), depth(order[i])) << i;
  // The clue stays on the stage, clear of the lock; only its clear top band meets the door.
  const auto pic = r.img_pic->getBounds(nullptr);
  const auto lock = Global::btn_doorLock->getBounds(nullptr);
  const auto door = Global::img_door->getBounds(nullptr);
  EXPECT_LE(pic.x + pic.width, 800);
  EXPECT_LE(pic.y + pic.height, 480);
  EXPECT_LE(lock.y + lock.height, pic.y);
  EXPECT_LE(door.y + door.height, pic.y + 50);
  maybeShot("room23_start");
}

TEST_F(Room23Test, LeavingDropsTheClueAndTheNextEntryMakesANewOne) {
  enterFromLevelSelect(23, 23);
  auto old = Global::_stage23->img_pic;
  tapOn(Global::btn_doorLock);
  type("358");
  tapOn(Global::btn_confirm);
  ASSERT_TRUE(waitForResult(Global::btn_result));
  maybeShot("room23_solved");
  tapOn(Global::btn_result);
  game->wait(200);
  EXPECT_FALSE(Global::_stage23->img_pic);
  EXPECT_FALSE(onRoot(old));
  EXPECT_EQ(Global_STATUS::STATUS, 24);
  EXPECT_FALSE(onRoot(Global::btn_doorLock));
  enterFresh(23);
  EXPECT_TRUE(shown(Global::_stage23->img_pic));
  EXPECT_NE(Global::_stage23->img_pic, old);
}

}  // namespace
