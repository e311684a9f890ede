// Rooms 28 and 29 on the real game: the letters judged on the sixth removal, and the digit wheels
// that open the room the moment they read the tablet. Places are checked against what lies over
// them: the caption lines, the stage's edges and each other.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "Common.h"
#include "Global.h"
#include "Global_STATUS.h"
#include "Popup/Hint.h"
#include "Popup/PopUp.h"
#include "game_fixture.h"
#include "stage/STAGE28.h"
#include "stage/STAGE29.h"

namespace {

// Plays rooms 28 and 29 by taps alone: take() removes a letter, turn() steps a wheel, and solved()
// and failed() read the two result buttons right after a tap. A test calls enter() before the
// other helpers, since they look the room up through Global. Waiting is left to the tests, which
// lets them tell the instant judgement from the later change of stage.
class LettersAndWheelsTest : public GameTest {
 protected:
  // The first call finds no game and goes through level select; later calls use the running game,
  // so a loop can start each case in a new room.
  void enter(int room) {
    if (!game) enterFromLevelSelect(room, room);
    else enterFresh(room);
  }
  // A touch that ends on letter i.
  void take(int i) { tapOn(Global::_stage28->dic_button.at(i)); }
  // One tap advances a wheel by one digit, so from 0 the number of taps is the digit shown, up to
  // 9. A wheel number other than 1 or 2 selects wheel 3.
  void turn(int wheel, int times) {
    auto& r = *Global::_stage29;
    const auto& w = wheel == 1 ? r.btn_answer1 : wheel == 2 ? r.btn_answer2 : r.btn_answer3;
    for (int t = 0; t < times; ++t) tapOn(w);
  }
  // Reads i_position rather than visibility, so the verdict can be checked before the result
  // sequence has run.
  static bool solved() { return Global::btn_result->i_position == 1; }
  static bool failed() { return Global::btn_result2->i_position == 1; }
  static eng::Rect box(const eng::DisplayObjectPtr& o) { return o->getBounds(&Global::root()); }
};

TEST_F(LettersAndWheelsTest, Room28LaysOutTheGirlAndTheTenLetters) {
  enter(28);
  auto& r = *Global::_stage28;
  EXPECT_TRUE(shown(r.img_girl));
  const auto girl = box(r.img_girl);
  EXPECT_LE(girl.x + girl.width, 300) << "the girl ends before the first column of letters";
  EXPECT_LE(girl.y + girl.height, 480);
  std::string word;
  for (int i = 1; i <= 10; ++i) {
    auto& b = r.dic_button.at(i);
    EXPECT_TRUE(shown(b)) << i;
    EXPECT_EQ(b->text(), STAGE28::kLetters[i - 1].label) << i;
    const auto bi = box(b);
    EXPECT_LE(bi.y + bi.height, 480) << i;
    // Letters stand in two rows of five. Numbers 5 and 10 end their rows and have no right-hand
    // neighbour; for 10, at(11) would throw.
    if (i % 5) {
      EXPECT_LE(bi.x + bi.width, box(r.dic_button.at(i + 1)).x) << i;
    }
    if (i <= 5) {
      EXPECT_LE(bi.y + bi.height, box(r.dic_button.at(i + 5)).y) << i;
    }
    // Collects the labels that are not to be removed, in slot order. Slots 1, 4, 7 and 10 remain,
    // which spell the word checked below.
    if (std::find(std::begin(STAGE28::kRemove), std::end(STAGE28::kRemove), i) == std::end(STAGE28::kRemove))
      word += b->text();
  }
  EXPECT_EQ(word, "GOOD");
  EXPECT_LT(depth(Global::img_door), depth(Global::text_title));
  maybeShot("room28_start");
}

// The girl's speech bubble carries a red "!": all of it must lie inside the bubble, with the
// bubble's white on every side of each of its pixels, as the girl is drawn on the stage.
TEST_F(LettersAndWheelsTest, Room28TheBubblesMarkStandsInsideTheBubble) {
  enter(28);
  const auto& girl = Global::_stage28->img_girl;
  const auto tex = girl->texture();
  ASSERT_TRUE(tex);
  ASSERT_FLOAT_EQ(girl->scaleX, 1);
  const auto px = picture("room28_bubble");
  const int gx = static_cast<int>(girl->x), gy = static_cast<int>(girl->y);
  const int w = static_cast<int>(tex->width()), h = static_cast<int>(tex->height());
  // The girl's own pixels as the stage shows them: white is the bubble, red the mark (or dress).
  enum Kind { None, White, Red, Other };
  auto kind = [&](int x, int y) {
    const uint8_t* t = texel(tex, x, y);
    if (!t || t[3] != 255 || gx + x >= px.width || gy + y >= px.height) return None;
    const uint8_t* p = &px.rgba[(static_cast<size_t>(gy + y) * px.width + gx + x) * 4];
    if (p[0] >= 235 && p[1] >= 235 && p[2] >= 235) return White;
    if (countNear(px, {static_cast<float>(gx + x), static_cast<float>(gy + y), 1, 1}, 0xd8433b) == 1) return Red;
    return Other;
  };
  int bubbleBottom = -1;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (kind(x, y) == White) bubbleBottom = std::max(bubbleBottom, y);
  ASSERT_GE(bubbleBottom, 0) << "no bubble";
  // Every red pixel from the top of the girl down to the bubble's last row is the mark.
  int red = 0, outside = 0;
  for (int y = 0; y <= bubbleBottom; ++y)
    for (int x = 0; x < w; ++x) {
      if (kind(x, y) != Red) continue;
      ++red;
      auto whiteAlong = [&](int dx, int dy) {
        for (int i = x + dx, j = y + dy; i >= 0 && j >= 0 && i < w && j < h; i += dx, j += dy)
          if (kind(i, j) == White) return true;
        return false;
      };
      if (!(whiteAlong(1, 0) && whiteAlong(-1, 0) && whiteAlong(0, 1) && whiteAlong(0, -1))) {
        if (outside++ < 5) ADD_FAILURE() << "the mark's pixel (" << gx + x << ", " << gy + y << ") is not inside the bubble";
      }
    }
  EXPECT_GE(red, 20) << "the bubble's red mark shows";
  EXPECT_EQ(outside, 0) << "of " << red << " red pixels, these stand outside the bubble";
}

// Each failing case swaps one right letter for a wrong one, so five correct removals out of six
// must still fail.
TEST_F(LettersAndWheelsTest, Room28JudgesOnlyTheSixthRemoval) {
  const struct {
    const char* name;
    std::vector<int> taken;
    bool opens;
  } cases[] = {
      {"every E and I, in order", {2, 3, 5, 6, 8, 9}, true},
      {"every E and I, shuffled", {9, 5, 2, 8, 6, 3}, true},
      {"the G among them", {1, 2, 3, 5, 6, 8}, false},
      {"an O among them", {2, 3, 4, 5, 6, 8}, false},
      {"the D last", {2, 3, 5, 6, 8, 10}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    enter(28);
    // Runs over all but the last removal. Writing k + 1 < size() avoids subtracting from an
    // unsigned size.
    for (size_t k = 0; k + 1 < c.taken.size(); ++k) {
      take(c.taken[k]);
      EXPECT_FALSE(shown(Global::_stage28->dic_button.at(c.taken[k])));
      EXPECT_FALSE(solved() || failed()) << "removal " << k + 1 << " judged";
    }
    take(c.taken.back());
    EXPECT_EQ(solved(), c.opens);
    EXPECT_EQ(failed(), !c.opens);
    game->wait(4000);
    EXPECT_EQ(Global::so->stage(), c.opens ? 29 : 28);
  }
}

// Opening a hint must leave the removal count alone: two letters before it and four after it make
// six, and the judgement comes on the last of them.
TEST_F(LettersAndWheelsTest, Room28HintsWorkBetweenRemovalsAndTheReplayShowsAllTen) {
  enter(28);
  take(2);
  take(3);
  ASSERT_NO_FATAL_FAILURE(openFirstHint());
  EXPECT_EQ(Global::_stage28->i_count, 2);
  tapOn(Global::_hint->btn_close);
  game->wait(100);
  for (int i : {1, 4, 7, 10}) take(i);
  ASSERT_TRUE(failed());
  game->wait(4000);
  tapOn(Global::btn_result2);
  game->wait(200);
  EXPECT_EQ(status(), 28);
  EXPECT_EQ(Global::_stage28->i_count, 0);
  for (int i = 1; i <= 10; ++i) {
    EXPECT_TRUE(shown(Global::_stage28->dic_button.at(i))) << i;
    EXPECT_EQ(Global::_stage28->dic_button.at(i)->i_position, 0) << i;
  }
  // The replay resets the letters and their count but keeps the hint already taken.
  EXPECT_EQ(Global::count_hint, 1);
}

TEST_F(LettersAndWheelsTest, Room29PlacesTheTabletBesideTheWheelsAndClearOfTheCaptions) {
  enter(29);
  auto& r = *Global::_stage29;
  const auto wall = box(r.img_wall);
  const auto w1 = box(r.btn_answer1), w2 = box(r.btn_answer2), w3 = box(r.btn_answer3);
  EXPECT_LE(wall.x + wall.width, w1.x) << "the tablet's column stays left of the wheels";
  EXPECT_LE(w1.y + w1.height, w2.y);
  EXPECT_LE(w2.y + w2.height, w3.y);
  // The wheels are stacked top to bottom, so the lowest one decides whether the column fits the
  // stage height of 480.
  EXPECT_LE(w3.y + w3.height, 480);
  // The third caption line runs under wheel 1's row, so it ends before the wheel.
  EXPECT_LE(Global::text_sub2->x + Global::text_sub2->textBounds().right(), w1.x);
  for (auto* w : {&r.btn_answer1, &r.btn_answer2, &r.btn_answer3}) {
    EXPECT_EQ((*w)->text(), "0");
    EXPECT_EQ((*w)->i_position, 0);
  }
  maybeShot("room29_start");
}

TEST_F(LettersAndWheelsTest, Room29OpensTheMomentTheWheelsRead185) {
  enter(29);
  turn(1, 1);
  turn(3, 5);
  turn(2, 7);
  EXPECT_FALSE(solved());
  // Before this tap the wheels read 1, 7, 5 after 1 + 5 + 7 = 13 taps; the fourteenth turns the
  // middle one to 8.
  turn(2, 1);
  EXPECT_TRUE(solved()) << "fourteen taps, the last one wins";
  EXPECT_EQ(Global::img_back->texture(), Global::tex("img_back9"));
  // Wheels stand still under the success sequence: a touch begun on a wheel and ended after.
  game->sounds().clear();
  const auto c = centre(Global::_stage29->btn_answer3);
  game->down(c.x, c.y);
  game->up(c.x, c.y);
  // A wheel that still answered touches would now read 6.
  EXPECT_EQ(Global::_stage29->btn_answer3->text(), "5");
  game->wait(4000);
  EXPECT_EQ(Global::so->stage(), 30);
}

// Ten taps bring wheel 3 back to 0, passing 5 on the way without a win because the other two still
// read 0. With 1 and 8 set, the fifth tap on wheel 3 completes 185.
TEST_F(LettersAndWheelsTest, Room29WheelsWrapAndWinWhenOnlyPassingThrough) {
  enter(29);
  turn(3, 10);
  EXPECT_EQ(Global::_stage29->btn_answer3->text(), "0");
  turn(1, 1);
  turn(2, 8);
  EXPECT_FALSE(solved());
  turn(3, 5);
  EXPECT_TRUE(solved());
  EXPECT_FALSE(failed());
}

// Leaves with wheel 1 at 3 through the pop-up's home button; entering again must not bring that
// digit back.
TEST_F(LettersAndWheelsTest, Room29LeavingByTheBackKeyAndComingBackShowsZeros) {
  enter(29);
  turn(1, 3);
  game->back();
  game->wait(100);
  tapOn(Global::_popUp->btn_home);
  game->wait(200);
  ASSERT_EQ(status(), Global_STATUS::STATUS_TITLE);
  enterFresh(29);
  EXPECT_EQ(Global::_stage29->btn_answer1->text(), "0");
  EXPECT_EQ(Global::_stage29->btn_answer1->i_position, 0);
}

}  // namespace
