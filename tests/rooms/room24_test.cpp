// Room 24, the matchsticks, on the real game: the puzzle has one true equation within four moves,
// the drop windows, the drag offset, the judgement on the fourth counted move, and a drag cut off
// by the back key.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "Common.h"
#include "Global.h"
#include "Global_STATUS.h"
#include "Popup/PopUp.h"
#include "game_fixture.h"
#include "stage/STAGE24.h"

namespace {

// The segments of a digit, in the slots' order: upper right, lower right, top, middle, bottom,
// upper left, lower left; a bit each. Where a digit has two usual forms, both are here.
const std::vector<std::pair<int, std::string>> kDigits = {
    {0, "1110111"}, {1, "1100000"}, {1, "0000011"}, {2, "1011101"}, {3, "1111100"}, {4, "1101010"},
    {5, "0111110"}, {6, "0111111"}, {6, "0101111"}, {7, "1110000"}, {7, "1110010"}, {8, "1111111"},
    {9, "1111110"}, {9, "1111010"},
};

std::vector<int> readDigit(const std::set<int>& occ, int first) {
  std::string bits;
  for (int i = 0; i < 7; ++i) bits += occ.count(first + i) ? '1' : '0';
  std::vector<int> out;
  for (const auto& [d, b] : kDigits)
    if (b == bits) out.push_back(d);
  return out;
}

// Every true equation the board can show.
bool readsTrue(const std::set<int>& occ) {
  if (!occ.count(17) || !occ.count(18)) return false;
  const bool plus = occ.count(8) && occ.count(9), minus = !occ.count(8) && occ.count(9);
  if (!plus && !minus) return false;
  for (int a : readDigit(occ, 1))
    for (int b : readDigit(occ, 10))
      for (int c : readDigit(occ, 19))
        if ((plus ? a + b : a - b) == c) return true;
  return false;
}

void choose(const std::vector<int>& from, size_t k, size_t start, std::vector<int>& pick,
            const std::function<void(const std::vector<int>&)>& f) {
  if (pick.size() == k) return f(pick);
  for (size_t i = start; i < from.size(); ++i) {
    pick.push_back(from[i]);
    choose(from, k, i + 1, pick, f);
    pick.pop_back();
  }
}

TEST(Room24Puzzle, OnlyTwoMinusOneIsOneIsTrueWithinFourMoves) {
  std::set<int> start;
  std::vector<int> full, empty;
  for (int s = 1; s <= 25; ++s) {
    if (STAGE24::kSlots[s - 1].occupied) start.insert(s), full.push_back(s);
    else empty.push_back(s);
  }
  ASSERT_EQ(start.size(), 12u);
  EXPECT_FALSE(readsTrue(start));
  // Four moves change at most four places (a stick moved twice changes fewer), and every such
  // board can be reached in exactly four.
  std::vector<std::set<int>> found;
  for (size_t k = 0; k <= 4; ++k) {
    std::vector<int> out, in;
    choose(full, k, 0, out, [&](const std::vector<int>& taken) {
      choose(empty, k, 0, in, [&](const std::vector<int>& put) {
        std::set<int> occ = start;
        for (int s : taken) occ.erase(s);
        for (int s : put) occ.insert(s);
        if (readsTrue(occ)) found.push_back(occ);
      });
    });
  }
  ASSERT_EQ(found.size(), 1u);
  const std::set<int> want = {1, 3, 4, 5, 7, 9, 10, 11, 17, 18, 19, 20};
  EXPECT_EQ(found[0], want);
}

TEST(Room24Puzzle, DropWindows) {
  const struct {
    float x, y;
    int slot;
  } cases[] = {
      {300, 220, 9},  {300, 250, 9},  {300, 219, 8}, {300, 251, 8}, {290, 160, 8}, {310, 310, 8},
      {300, 159, 0},  {300, 311, 0},  {289, 235, 0}, {500, 235, 17}, {510, 230, 17}, {500, 241, 18},
      {210, 170, 3},  {211, 170, 0},  {200, 140, 3}, {230, 195, 1},  {600, 330, 23}, {600, 331, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(STAGE24::slotAt(c.x, c.y), c.slot) << c.x << ", " << c.y;
}

class Room24Test : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    enterFromLevelSelect(24, 24);
  }
  STAGE24& room() { return *Global::_stage24; }
  CButtonPtr& stick(int s) { return room().btn_tree.at(s); }
  eng::Rect bounds(int s) { return stick(s)->getBounds(&Global::root()); }
  // Drags the stick of slot `from` so that its centre ends on `to`: the finger holds it at its
  // bounds' lower-right corner.
  void move(int from, float toX, float toY) {
    const auto b = bounds(from);
    const auto c = centre(stick(from));
    game->down(c.x, c.y);
    game->move((c.x + toX) / 2, (c.y + toY) / 2);
    game->move(toX + b.width / 2, toY + b.height / 2);
    game->up(toX + b.width / 2, toY + b.height / 2);
  }
  void move(int from, int toSlot) { move(from, STAGE24::kSlots[toSlot - 1].x, STAGE24::kSlots[toSlot - 1].y); }
  bool occupied(int s) { return stick(s)->i_position == 1; }
};

TEST_F(Room24Test, TheBoardReadsOneMinusOneIsThreeWithExactQuarterTurns) {
  for (int s = 1; s <= 25; ++s) {
    const auto& slot = STAGE24::kSlots[s - 1];
    EXPECT_EQ(occupied(s), slot.occupied) << s;
    EXPECT_EQ(stick(s)->visible, slot.occupied) << s;
    EXPECT_FALSE(room().img_tree.at(s)->visible) << s;
    const auto b = bounds(s);
    EXPECT_FLOAT_EQ(b.x + b.width / 2, slot.x) << s;
    EXPECT_FLOAT_EQ(b.y + b.height / 2, slot.y) << s;
    if (s == 8) continue;
    EXPECT_FLOAT_EQ(b.width, slot.turned ? 80 : 16) << s;
    EXPECT_FLOAT_EQ(b.height, slot.turned ? 16 : 80) << s;
  }
  EXPECT_FLOAT_EQ(stick(8)->scaleX, 0.9f);
  EXPECT_FLOAT_EQ(stick(8)->scaleY, 1.5f);
  EXPECT_GT(depth(Global::btn_hint), depth(stick(25)));
  maybeShot("room24_start");
}

TEST_F(Room24Test, DropsThatDoNotCountGoHomeWithAKnock) {
  const struct {
    const char* name;
    int from;
    float x, y;
  } cases[] = {
      {"its own slot", 2, 230, 275},
      {"another occupied slot", 2, 230, 195},
      {"outside every window", 2, 400, 400},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    game->sounds().clear();
    move(c.from, c.x, c.y);
    EXPECT_TRUE(game->sounds().played("sound_knock"));
    EXPECT_EQ(room().count_num, 0);
    EXPECT_TRUE(occupied(c.from));
    EXPECT_TRUE(stick(c.from)->visible);
    EXPECT_FLOAT_EQ(stick(c.from)->x, STAGE24::kSlots[c.from - 1].x);
    for (int s = 1; s <= 25; ++s) EXPECT_FALSE(room().img_tree.at(s)->visible) << s;
  }
}

TEST_F(Room24Test, ATapIsADropWithTheDragOffset) {
  // Tapping slot 9's minus bar at its centre drops its centre 40 left and 8 up of the finger: no
  // window there, so it stays. Tapping slot 2's stick 8 right and 40 below slot 3's centre drops
  // it straight into slot 3.
  game->tap(300, 235);
  EXPECT_EQ(room().count_num, 0);
  EXPECT_TRUE(occupied(9));
  const auto c = centre(stick(2));
  game->down(c.x, c.y);
  game->up(200 + 8, 170 + 40);
  EXPECT_EQ(room().count_num, 1);
  EXPECT_TRUE(occupied(3));
  EXPECT_FALSE(occupied(2));
}

TEST_F(Room24Test, PreviewsFollowTheDragAndTheOperatorColumnKeepsTheOthers) {
  const auto c = centre(stick(2));
  const auto b = bounds(2);
  game->down(c.x, c.y);
  game->move(200 + b.width / 2, 235 + b.height / 2);  // over slot 4
  EXPECT_TRUE(room().img_tree.at(4)->visible);
  game->move(300 + b.width / 2, 200 + b.height / 2);  // the column's upper part
  EXPECT_TRUE(room().img_tree.at(8)->visible);
  EXPECT_FALSE(room().img_tree.at(9)->visible);
  EXPECT_TRUE(room().img_tree.at(4)->visible) << "the column changes only its own two previews";
  game->move(300 + b.width / 2, 235 + b.height / 2);  // the middle part
  EXPECT_FALSE(room().img_tree.at(8)->visible);
  EXPECT_TRUE(room().img_tree.at(9)->visible);
  game->move(500 + b.width / 2, 235 + b.height / 2);  // the overlap of the equals windows
  EXPECT_FALSE(room().img_tree.at(9)->visible);
  EXPECT_FALSE(room().img_tree.at(4)->visible);
  EXPECT_TRUE(room().img_tree.at(17)->visible);
  EXPECT_TRUE(room().img_tree.at(18)->visible);
  maybeShot("room24_dragging");
  game->up(500 + b.width / 2, 235 + b.height / 2);
  EXPECT_EQ(room().count_num, 0) << "slot 17 is occupied";
}

TEST_F(Room24Test, TheMinusBarMovesAndTheUprightBarKeepsItsScale) {
  move(9, 300, 200);  // the column's upper part: the upright bar's place
  EXPECT_EQ(room().count_num, 1);
  EXPECT_TRUE(occupied(8));
  EXPECT_TRUE(stick(8)->visible);
  EXPECT_FALSE(occupied(9));
  EXPECT_FLOAT_EQ(stick(8)->scaleX, 0.9f);
  EXPECT_FLOAT_EQ(stick(8)->scaleY, 1.5f);
  // Dragged, the upright bar takes scale 1; cut off by the back key it gets its own back.
  const auto c = centre(stick(8));
  game->down(c.x, c.y);
  game->move(c.x + 30, c.y + 30);
  EXPECT_FLOAT_EQ(stick(8)->scaleY, 1);
  game->back();
  game->wait(100);
  EXPECT_FLOAT_EQ(stick(8)->scaleX, 0.9f);
  EXPECT_FLOAT_EQ(stick(8)->scaleY, 1.5f);
  EXPECT_FLOAT_EQ(stick(8)->x, 300);
  EXPECT_EQ(room().count_num, 1);
  for (int s = 1; s <= 25; ++s) EXPECT_FALSE(room().img_tree.at(s)->visible) << s;
}

TEST_F(Room24Test, TheFourthCountedMoveIsJudgedAtOnce) {
  const struct {
    const char* name;
    std::vector<std::pair<int, int>> moves;
    bool opens;
  } cases[] = {
      {"2 - 1 = 1", {{2, 3}, {21, 4}, {22, 5}, {23, 7}}, true},
      {"the same, in another order", {{23, 5}, {2, 7}, {22, 3}, {21, 4}}, true},
      {"one into the upper left", {{2, 3}, {21, 4}, {22, 5}, {23, 6}}, false},
      {"slot 2 left in place", {{21, 3}, {22, 4}, {23, 5}, {1, 7}}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    enterFresh(24);
    for (size_t k = 0; k < c.moves.size(); ++k) {
      move(c.moves[k].first, c.moves[k].second);
      ASSERT_EQ(room().count_num, static_cast<int>(k + 1));
      if (k < 3) {
        EXPECT_EQ(Global::btn_result->i_position + Global::btn_result2->i_position, 0) << k;
      }
    }
    EXPECT_EQ(Global::btn_result->i_position, c.opens ? 1 : 0);
    EXPECT_EQ(Global::btn_result2->i_position, c.opens ? 0 : 1);
    if (c.opens) {
      EXPECT_EQ(Global::img_back->texture(), Global::tex("img_back9"));
    }
    game->wait(4000);
    if (!c.opens) {
      tapOn(Global::btn_result2);
      game->wait(200);
      EXPECT_EQ(room().count_num, 0);
      for (int s = 1; s <= 25; ++s) EXPECT_EQ(occupied(s), STAGE24::kSlots[s - 1].occupied) << s;
    }
  }
}

}  // namespace
