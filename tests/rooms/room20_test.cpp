// Room 20, the minefield, on the real game: the clue admits one layout, the sixteenth safe box
// opens the room on its touch, a mine fails at once, and the replay puts every box back.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "Common.h"
#include "Global.h"
#include "Global_STATUS.h"
#include "game_fixture.h"
#include "stage/STAGE20.h"

namespace {

using Boxes = std::array<STAGE20::Box, 22>;

bool neighbours(const STAGE20::Box& a, const STAGE20::Box& b) {
  return &a != &b && std::abs(a.x - b.x) <= 70 && std::abs(a.y - b.y) <= 70;
}

// Whether the labels agree with this set of mines (box numbers 1 ... 22).
bool labelsAgree(const Boxes& boxes, const std::set<int>& mines) {
  for (int k = 1; k <= 22; ++k) {
    const auto& b = boxes[k - 1];
    if (!*b.label) continue;
    int n = 0;
    for (int m : mines) n += neighbours(b, boxes[m - 1]);
    if (n != std::stoi(b.label)) return false;
  }
  return true;
}

TEST(Room20Clue, TheLabelsAndTheCaptionAdmitOnlyTheRoomsLayout) {
  const auto& boxes = STAGE20::kBoxes;
  std::set<int> theMines;
  for (int k = 1; k <= 22; ++k)
    if (boxes[k - 1].mine) theMines.insert(k);
  ASSERT_TRUE(labelsAgree(boxes, theMines));
  ASSERT_EQ(theMines.size(), 22u - STAGE20::kSafeBoxes);

  // A labelled box is open to see, so safe; every other box may hide a mine. The caption says
  // six mines, exactly one of them in the bottom row's four middle boxes (10 to 13).
  std::vector<int> covered;
  for (int k = 1; k <= 22; ++k)
    if (!*boxes[k - 1].label) covered.push_back(k);
  std::vector<std::set<int>> byLabels, byCaption;
  for (unsigned bits = 0; bits < (1u << covered.size()); ++bits) {
    std::set<int> mines;
    for (size_t i = 0; i < covered.size(); ++i)
      if (bits & (1u << i)) mines.insert(covered[i]);
    if (!labelsAgree(boxes, mines)) continue;
    byLabels.push_back(mines);
    int middle = 0;
    for (int k = 10; k <= 13; ++k) middle += mines.count(k);
    if (mines.size() == 6 && middle == 1) byCaption.push_back(mines);
  }
  EXPECT_GT(byLabels.size(), 1u) << "the labels alone leave the layout open: the caption must settle it";
  ASSERT_EQ(byCaption.size(), 1u);
  EXPECT_EQ(byCaption[0], theMines);
}

class Room20Test : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    enterFromLevelSelect(20, 20);
  }
  STAGE20& room() { return *Global::_stage20; }
  std::vector<int> safeBoxes() const {
    std::vector<int> v;
    for (int k = 1; k <= 22; ++k)
      if (!STAGE20::kBoxes[k - 1].mine) v.push_back(k);
    return v;
  }
};

TEST_F(Room20Test, EntryStandsTheBoxesOverTheHiddenBomb) {
  EXPECT_EQ(Global::img_back->texture(), Global::tex("img_back9"));
  EXPECT_FLOAT_EQ(Global::img_door->scaleX, 2);
  EXPECT_FLOAT_EQ(Global::img_door->x, 250);
  ASSERT_TRUE(room().img_bomb);
  EXPECT_FALSE(room().img_bomb->visible);
  for (int k = 1; k <= 22; ++k) {
    const auto& b = STAGE20::kBoxes[k - 1];
    auto& box = room().btn_box[k];
    EXPECT_TRUE(shown(box)) << k;
    EXPECT_FLOAT_EQ(box->x, b.x) << k;
    EXPECT_FLOAT_EQ(box->y, b.y) << k;
    EXPECT_EQ(box->text(), b.label) << k;
    EXPECT_GT(depth(box), depth(room().img_bomb)) << k;
    // Each box fills its cell and stays on the stage.
    EXPECT_FLOAT_EQ(box->width(), 70) << k;
    EXPECT_LE(box->y + box->height(), 480) << k;
  }
  maybeShot("room20_start");
}

// The caption carries the two facts the clue needs (six mines, one of them in the bottom row's
// middle four) and what wins: the numbered boxes are safe boxes too, and the room opens only
// once they are cleared with the others. All of it on one line, clear of the hint button.
TEST_F(Room20Test, TheCaptionGivesTheCluesFactsAndThatTheNumberedBoxesGoToo) {
  const auto& title = *Global::text_title;
  const std::string caption = title.text();
  for (const char* part : {"6개", "아래 가운데", "1개", "숫자 칸도 치워"})
    EXPECT_NE(caption.find(part), std::string::npos) << part << " is not in: " << caption;
  ASSERT_EQ(title.lines().size(), 1u);
  const auto line = title.textBounds();
  EXPECT_LE(title.x + line.right(), Global::btn_hint->getBounds(&Global::root()).x);
}

TEST_F(Room20Test, TheSixteenthSafeBoxOpensTheRoomOnItsTouch) {
  auto safe = safeBoxes();
  // Any order: the last first, the rest after it.
  std::rotate(safe.begin(), safe.end() - 1, safe.end());
  for (size_t i = 0; i + 1 < safe.size(); ++i) {
    tapOn(room().btn_box[safe[i]]);
    EXPECT_FALSE(shown(room().btn_box[safe[i]])) << safe[i];
  }
  EXPECT_EQ(room().i_count, 15);
  EXPECT_EQ(Global::btn_result->i_position, 0);
  game->down(centre(room().btn_box[safe.back()]).x, centre(room().btn_box[safe.back()]).y);
  EXPECT_EQ(room().i_count, 16);
  EXPECT_EQ(Global::btn_result->i_position, 1) << "the success sequence starts on the touch's begin";
  game->up(0, 0);
  game->wait(4000);
  EXPECT_EQ(Global::so->stage(), 21);
  for (int k = 1; k <= 22; ++k)
    if (STAGE20::kBoxes[k - 1].mine) {
      EXPECT_TRUE(onRoot(room().btn_box[k])) << k;
    }
  maybeShot("room20_solved");
  // The success sequence's backdrop keeps the mines from acting under it.
  game->tap(centre(room().btn_box[5]).x, centre(room().btn_box[5]).y);
  EXPECT_EQ(status(), 20);
  EXPECT_TRUE(onRoot(room().btn_box[5]));
  EXPECT_FALSE(room().img_bomb->visible);
}

TEST_F(Room20Test, AMineFailsAtOnceAndTheReplayPutsEveryBoxBack) {
  tapOn(room().btn_box[1]);
  tapOn(room().btn_box[2]);
  game->sounds().clear();
  auto mine = room().btn_box[5];
  tapOn(mine);
  EXPECT_TRUE(game->sounds().played("sound_btn"));
  EXPECT_FALSE(onRoot(mine));
  EXPECT_TRUE(room().img_bomb->visible);
  EXPECT_FLOAT_EQ(room().img_bomb->x, 130);
  EXPECT_FLOAT_EQ(room().img_bomb->y, 320);
  EXPECT_EQ(Global::btn_result2->i_position, 1);
  game->wait(4000);
  maybeShot("room20_failed");
  tapOn(Global::btn_result2);
  game->wait(200);
  EXPECT_EQ(status(), 20);
  EXPECT_EQ(room().i_count, 0);
  EXPECT_FALSE(room().img_bomb->visible);
  for (int k = 1; k <= 22; ++k) EXPECT_TRUE(shown(room().btn_box[k])) << k;
  for (int k : safeBoxes()) tapOn(room().btn_box[k]);
  EXPECT_EQ(Global::btn_result->i_position, 1);
}

TEST_F(Room20Test, TheBackgroundBetweenTheBoxesDoesNothing) {
  game->sounds().clear();
  game->tap(400, 300);  // inside the U, above the bottom row
  EXPECT_FALSE(game->sounds().played("sound_btn"));
  EXPECT_EQ(room().i_count, 0);
  EXPECT_EQ(Global::btn_result2->i_position, 0);
}

}  // namespace
