// Rooms 18 and 19, the two pad rooms between the differences and the minefield, on the real game:
// their places, the exact comparison of the entry, the full entry, the replay, and what each
// leaves behind for the next pad room.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Common.h"
#include "Global.h"
#include "Global_STATUS.h"
#include "Popup/Hint.h"
#include "game_fixture.h"
#include "stage/Pad.h"
#include "stage/STAGE18.h"
#include "stage/STAGE19.h"

namespace {

class PadRoomsTest : public GameTest {
 protected:
  // Touches syllable keys by number (room 18).
  void syllables(std::initializer_list<int> keys) {
    for (int k : keys) tapOn(Global::btn_black[k]);
  }
  void confirm() {
    tapOn(Global::btn_confirm);
    game->wait(4000);
  }
  // The first entry comes through the level select; later ones enter afresh from wherever the
  // game stands, as the level select does.
  void enter(int room) {
    if (!game) enterFromLevelSelect(room, room);
    else enterFresh(room);
  }
  bool solved() const { return Global::btn_result->i_position == 1; }
  bool failed() const { return Global::btn_result2->i_position == 1; }
};

TEST_F(PadRoomsTest, Room18PlacesTheCalendarAndTheSixteenSyllables) {
  enterFromLevelSelect(18, 18);
  auto& r = *Global::_stage18;
  ASSERT_TRUE(r.img_mark5);
  EXPECT_TRUE(shown(r.img_mark5));
  EXPECT_FLOAT_EQ(r.img_mark5->x, 100);
  EXPECT_FLOAT_EQ(r.img_mark5->y, 70);
  EXPECT_FLOAT_EQ(Global::img_frame2->x, 420);
  EXPECT_FLOAT_EQ(Global::img_frame2->y, 120);
  const float cols[] = {460, 530, 600, 670}, rows[] = {160, 215, 270, 325};
  for (int k = 1; k <= 16; ++k) {
    auto& key = *Global::btn_black[k];
    EXPECT_FLOAT_EQ(key.x, cols[(k - 1) % 4]) << k;
    EXPECT_FLOAT_EQ(key.y, rows[(k - 1) / 4]) << k;
    EXPECT_EQ(key.text(), STAGE18::kLabels[k - 1]) << k;
  }
  // The answer is one key: key 10, row 3, column 2.
  EXPECT_EQ(Global::btn_black[10]->text(), "화");
  EXPECT_FLOAT_EQ(Global::text1->x, 420);
  EXPECT_FLOAT_EQ(Global::text1->y, 380);
  EXPECT_FLOAT_EQ(Global::btn_confirm->x, 590);
  EXPECT_FLOAT_EQ(Global::btn_clear->x, 665);
  EXPECT_FLOAT_EQ(Global::btn_clear->y, 380);
  // Drawing order: the clue under the frame, the entry under the keys, confirm and clear on top.
  EXPECT_LT(depth(r.img_mark5), depth(Global::img_frame2));
  EXPECT_LT(depth(Global::img_frame2), depth(Global::text1));
  EXPECT_LT(depth(Global::text1), depth(Global::btn_black[1]));
  EXPECT_LT(depth(Global::btn_black[16]), depth(Global::btn_confirm));
  EXPECT_LT(depth(Global::btn_confirm), depth(Global::btn_clear));
  maybeShot("room18_start");
}

// Room 18's entries and what confirm makes of them; the comparison is exact, in syllables.
TEST_F(PadRoomsTest, Room18JudgesTheEntryExactly) {
  struct Case {
    const char* name;
    std::vector<int> keys;  // 0 = clear
    bool opens;
  } cases[] = {
      {"the answer", {10}, true},
      {"the answer twice", {10, 10}, false},
      {"empty", {}, false},
      {"another syllable", {11}, false},
      {"cleared, then the answer", {3, 4, 0, 10}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    enter(18);
    for (int k : c.keys) {
      if (k == 0) tapOn(Global::btn_clear);
      else tapOn(Global::btn_black[k]);
    }
    confirm();
    EXPECT_EQ(solved(), c.opens);
    EXPECT_EQ(failed(), !c.opens);
    EXPECT_EQ(Global::so->stage(), c.opens ? 19 : 18);
  }
}

TEST_F(PadRoomsTest, Room18TakesSixSyllablesAndStillClicksOnTheSeventh) {
  enterFromLevelSelect(18, 18);
  syllables({1, 2, 3, 4, 5, 6});
  EXPECT_EQ(pad::length(), 6u);
  game->sounds().clear();
  syllables({7});
  EXPECT_EQ(Global::text1->text(), "시라계등빛산");
  EXPECT_TRUE(game->sounds().played("sound_btn"));
}

TEST_F(PadRoomsTest, Room18ReplayStartsEmptyWithTheSameLabelsAndLeadsToRoom19) {
  enterFromLevelSelect(18, 18);
  syllables({10, 12});
  confirm();
  ASSERT_TRUE(failed());
  tapOn(Global::btn_result2);
  game->wait(200);
  EXPECT_EQ(status(), 18);
  EXPECT_EQ(Global::text1->text(), "");
  for (int k = 1; k <= 16; ++k) EXPECT_EQ(Global::btn_black[k]->text(), STAGE18::kLabels[k - 1]) << k;
  syllables({10});
  confirm();
  ASSERT_TRUE(solved());
  tapOn(Global::btn_result);
  game->wait(200);
  EXPECT_EQ(status(), 19);
  // Room 18's pieces are gone and its labels emptied; room 19 shows the digit pad.
  EXPECT_FALSE(Global::_stage18->img_mark5);
  for (int k = 1; k <= 16; ++k) {
    EXPECT_FALSE(shown(Global::btn_black[k])) << k;
    EXPECT_EQ(Global::btn_black[k]->text(), "") << k;
  }
  for (int k = 1; k <= 9; ++k) EXPECT_TRUE(shown(Global::padKey(k))) << k;
}

TEST_F(PadRoomsTest, Room19PlacesTheClueAndThePad) {
  enterFromLevelSelect(19, 19);
  auto& r = *Global::_stage19;
  ASSERT_TRUE(r.img_mark6);
  EXPECT_TRUE(shown(r.img_mark6));
  EXPECT_FLOAT_EQ(r.img_mark6->x, 30);
  EXPECT_FLOAT_EQ(r.img_mark6->y, 100);
  EXPECT_FLOAT_EQ(Global::img_frame2->x, 420);
  EXPECT_FLOAT_EQ(Global::img_frame2->y, 120);
  EXPECT_FLOAT_EQ(Global::padKey(1)->x, 470);
  EXPECT_FLOAT_EQ(Global::padKey(1)->y, 150);
  EXPECT_FLOAT_EQ(Global::padKey(9)->x, 630);
  EXPECT_FLOAT_EQ(Global::padKey(9)->y, 295);
  EXPECT_FLOAT_EQ(Global::text1->x, 420);
  EXPECT_FLOAT_EQ(Global::text1->y, 380);
  EXPECT_LT(depth(r.img_mark6), depth(Global::img_frame2));
  // The clue stays clear of the pad frame it stands beside.
  EXPECT_LE(r.img_mark6->x + r.img_mark6->width(), Global::img_frame2->x);
  maybeShot("room19_start");
}

TEST_F(PadRoomsTest, Room19JudgesTheCodeExactly) {
  const struct {
    const char* entry;
    bool opens;
  } cases[] = {{"513", true}, {"51", false}, {"5134", false}, {"", false}, {"315", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.entry);
    enter(19);
    type(c.entry);
    confirm();
    EXPECT_EQ(solved(), c.opens);
    EXPECT_EQ(failed(), !c.opens);
    EXPECT_EQ(Global::so->stage(), c.opens ? 20 : 19);
  }
}

TEST_F(PadRoomsTest, Room19ANinthDigitClicksAndAppendsNothing) {
  enterFromLevelSelect(19, 19);
  type("12345678");
  game->sounds().clear();
  type("9");
  EXPECT_EQ(Global::text1->text(), "12345678");
  EXPECT_TRUE(game->sounds().played("sound_btn"));
}

TEST_F(PadRoomsTest, Room19ReplayKeepsTheHintsAndEmptiesTheEntry) {
  enterFromLevelSelect(19, 19);
  ASSERT_NO_FATAL_FAILURE(openFirstHint());
  EXPECT_EQ(Global::_hint->text_hint1->text(), Global::text("hint19_001"));
  tapOn(Global::_hint->btn_close);
  game->wait(100);
  auto clue = Global::_stage19->img_mark6;
  type("51");
  confirm();
  ASSERT_TRUE(failed());
  tapOn(Global::btn_result2);
  game->wait(200);
  EXPECT_EQ(status(), 19);
  EXPECT_EQ(Global::text1->text(), "");
  EXPECT_EQ(Global::count_hint, 1);
  EXPECT_EQ(Global::_stage19->img_mark6, clue);
}

}  // namespace
