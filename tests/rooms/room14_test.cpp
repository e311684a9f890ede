// Room 14, the syllable word, on the real game: the talking doors and the syllable pad in their
// places, the word judged exactly (counted in syllables, never bytes), the doors' dialogue box
// (opened on touch end, closed by the root at the next touch), replay, leaving for room 15.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Global.h"
#include "Global_STATUS.h"
#include "Load.h"
#include "Popup/Hint.h"
#include "Popup/PopUp.h"
#include "Popup/Talk.h"
#include "Title.h"
#include "core/fonts.h"
#include "game_fixture.h"
#include "stage/Pad.h"
#include "stage/Rooms.h"
#include "stage/STAGE14.h"

namespace {

class Room14Test : public GameTest {
 protected:
  void enter(int saved = 14) { enterFromLevelSelect(14, saved); }
  STAGE14& room() { return *Global::_stage14; }
  Talk& talk() { return *Global::_talk; }
  ButtonPtr key(int k) { return Global::btn_black[k]; }
  ButtonPtr door(int n) { return n == 5 ? room().btn_door5 : n == 6 ? room().btn_door6 : room().btn_door7; }
  // Touches the syllable keys, one tap each; 0 stands for confirm.
  void press(const std::vector<int>& keys) {
    for (int k : keys) tapOn(k ? key(k) : Global::btn_confirm);
  }
  bool boxOpen() { return shown(Global::_textBox) && shown(talk().img_enter); }
  int clicks() const {
    return static_cast<int>(std::count_if(game->sounds().calls.begin(), game->sounds().calls.end(),
                                           [](const auto& c) { return c.what == "play" && c.id == "sound_btn"; }));
  }
  static eng::Rect bounds(const eng::DisplayObjectPtr& o) { return o->getBounds(nullptr); }
  static bool overlap(const eng::Rect& a, const eng::Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
  }
};

TEST_F(Room14Test, EntryPlacesTheDoorsAndThePad) {
  enter();
  EXPECT_EQ(Global::img_back->texture(), Global::tex("img_back6"));
  EXPECT_EQ(Global::text_title->text(), Global::text("title_014"));
  EXPECT_FALSE(Global::text_title->text().empty());
  auto& d = *Global::img_door;
  EXPECT_EQ(d.texture(), Global::tex("img_door2"));
  EXPECT_FLOAT_EQ(d.x, 580);
  EXPECT_FLOAT_EQ(d.y, 210);
  EXPECT_FLOAT_EQ(d.scaleX, 0.8f);
  EXPECT_FLOAT_EQ(d.scaleY, 0.8f);
  EXPECT_EQ(room().stageNum, 1);

  const struct {
    int n;
    float x, y;
  } doors[] = {{5, 30, 270}, {6, 180, 330}, {7, 270, 240}};
  for (const auto& c : doors) {
    SCOPED_TRACE(c.n);
    EXPECT_EQ(door(c.n)->upState(), Global::tex("btn_door" + std::to_string(c.n)));
    EXPECT_FLOAT_EQ(door(c.n)->x, c.x);
    EXPECT_FLOAT_EQ(door(c.n)->y, c.y);
    // Each door whole on the stage, clear of the caption line, the pad and the other doors.
    auto r = bounds(door(c.n));
    EXPECT_GE(r.x, 0);
    EXPECT_LE(r.x + r.width, 800);
    EXPECT_LE(r.y + r.height, 480);
    EXPECT_FALSE(overlap(r, bounds(Global::text_title)));
    EXPECT_FALSE(overlap(r, bounds(Global::img_frame2)));
    for (int other = 5; other <= 7; ++other)
      if (other != c.n) {
        EXPECT_FALSE(overlap(r, bounds(door(other)))) << other;
      }
  }

  EXPECT_FLOAT_EQ(Global::img_frame2->x, 420);
  EXPECT_FLOAT_EQ(Global::img_frame2->y, 120);
  const float cols[] = {40, 110, 180, 250}, rows[] = {40, 95, 150, 205};
  for (int k = 1; k <= 16; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(key(k)->upState(), Global::tex("btn_black"));
    EXPECT_FLOAT_EQ(key(k)->x, 420 + cols[(k - 1) % 4]);
    EXPECT_FLOAT_EQ(key(k)->y, 120 + rows[(k - 1) / 4]);
    EXPECT_EQ(key(k)->text(), STAGE14::kLabels[static_cast<size_t>(k - 1)]);
    EXPECT_EQ(key(k)->label().fontName(), Global::headerFont);
    EXPECT_FLOAT_EQ(key(k)->label().fontSize(), 32);
    EXPECT_EQ(key(k)->label().color(), 0xFFFFFFu);
  }
  EXPECT_EQ(key(9)->text(), "소");
  EXPECT_EQ(key(4)->text(), "문");
  EXPECT_FLOAT_EQ(Global::text1->x, 420);
  EXPECT_FLOAT_EQ(Global::text1->y, 380);
  EXPECT_EQ(Global::text1->text(), "");
  EXPECT_FLOAT_EQ(Global::btn_confirm->x, 590);
  EXPECT_FLOAT_EQ(Global::btn_confirm->y, 380);
  EXPECT_FLOAT_EQ(Global::btn_clear->x, 665);
  EXPECT_FLOAT_EQ(Global::btn_clear->y, 380);

  // Caption, door, hint button, frame, entry, the three doors, keys 1 ... 16, confirm, clear.
  const eng::DisplayObjectPtr order[] = {Global::text_title, Global::img_door, Global::btn_hint, Global::img_frame2,
                                         Global::text1,      door(5),          door(6),          door(7),
                                         key(1),             key(16),          Global::btn_confirm, Global::btn_clear};
  for (size_t i = 1; i < std::size(order); ++i) EXPECT_LT(depth(order[i - 1]), depth(order[i])) << i;
  EXPECT_EQ(Global::btn_hint->text(), "\n0");
}

struct WordCase {
  const char* name;
  std::vector<int> moves;  // syllable keys; 0 = confirm, -1 = clear
  bool solves;
};

class Room14WordTest : public Room14Test, public ::testing::WithParamInterface<WordCase> {};

// Only the word itself opens the door: not the same syllables reversed, not the word with a
// third syllable after it (the entry counts syllables, not bytes), not an empty entry.
TEST_P(Room14WordTest, ConfirmJudgesTheWordExactly) {
  enter();
  for (int m : GetParam().moves) {
    if (m < 0) tapOn(Global::btn_clear);
    else press({m});
  }
  game->wait(4000);
  EXPECT_EQ(succeeded(), GetParam().solves);
  EXPECT_EQ(failed(), !GetParam().solves);
  EXPECT_EQ(Global::so->stage(), GetParam().solves ? 15 : 14);
  // The doors and the pad stay under either sequence.
  EXPECT_TRUE(onRoot(door(5)));
  EXPECT_TRUE(onRoot(key(9)));
  EXPECT_TRUE(onRoot(Global::text1));
}

INSTANTIATE_TEST_SUITE_P(Words, Room14WordTest,
                         ::testing::Values(WordCase{"TheWord", {9, 4, 0}, true},
                                           WordCase{"Reversed", {4, 9, 0}, false},
                                           WordCase{"WordAndAThirdSyllable", {9, 4, 1, 0}, false},
                                           WordCase{"WordAndItsLastSyllableAgain", {9, 4, 4, 0}, false},
                                           WordCase{"OneSyllable", {9, 0}, false},
                                           WordCase{"Empty", {0}, false},
                                           WordCase{"ADoorWord", {2, 4, 0}, false},
                                           WordCase{"ClearedThenTheWord", {6, 12, -1, 9, 4, 0}, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Room14Test, ASeventhSyllableClicksAndAppendsNothing) {
  enter();
  press({9, 4, 1, 2, 3, 5});
  EXPECT_EQ(pad::entry(), "소문강대닫힌");
  EXPECT_EQ(pad::length(), 6u);
  game->sounds().clear();
  press({16});
  EXPECT_EQ(clicks(), 1);
  EXPECT_EQ(pad::entry(), "소문강대닫힌");
}

// Six of the widest syllables stay on the cream strip drawn in the frame, centred on it and
// clear of the confirm key that is drawn over the end of the entry line.
TEST_F(Room14Test, AFullEntryStaysOnTheStripLeftOfConfirm) {
  enter();
  int widest = 1;
  auto& fe = eng::fonts();
  for (int k = 1; k <= 16; ++k)
    if (fe.measure(Global::headerFont, 28, false, key(k)->text()) >
        fe.measure(Global::headerFont, 28, false, key(widest)->text()))
      widest = k;
  press(std::vector<int>(6, widest));
  ASSERT_EQ(pad::length(), 6u);
  const auto& lines = Global::text1->lines();
  ASSERT_EQ(lines.size(), 1u);  // one line, not wrapped
  const float left = Global::text1->x + lines[0].x, right = left + lines[0].width;
  const float stripLeft = Global::img_frame2->x + 7, stripRight = Global::img_frame2->x + 166;
  EXPECT_GE(left, stripLeft);
  EXPECT_LE(right, stripRight);
  EXPECT_LE(right, Global::btn_confirm->x);
  maybeShot("room14_full_entry");
}

struct DoorCase {
  int door;
  const char* line;
};

class Room14DoorTest : public Room14Test, public ::testing::WithParamInterface<DoorCase> {};

TEST_P(Room14DoorTest, ADoorSpeaksWhenTheTouchEndsAndTheNextTouchOnlyClosesTheBox) {
  const auto& c = GetParam();
  enter();
  auto p = centre(door(c.door));
  game->down(p.x, p.y);
  EXPECT_FALSE(boxOpen());  // nothing on touch began
  EXPECT_EQ(room().stageNum, 1);
  game->move(490, 300);
  game->up(490, 300);  // lifted over a syllable key: the door still speaks, the key does not type
  EXPECT_TRUE(game->sounds().played("sound_btn"));
  ASSERT_TRUE(boxOpen());
  EXPECT_EQ(room().stageNum, 4);
  EXPECT_EQ(talk().text1->text(), Global::text(c.line));
  EXPECT_FALSE(talk().text1->text().empty());
  EXPECT_EQ(talk().text2->text(), "");
  EXPECT_EQ(talk().text3->text(), "");
  EXPECT_FALSE(shown(talk().btn_select));  // only the continue mark
  EXPECT_FALSE(shown(talk().btn_o));
  EXPECT_EQ(pad::entry(), "");

  // The next touch anywhere closes it and does nothing else: not over a key, confirm or the
  // hint button.
  for (const auto& target : {key(9), Global::btn_confirm, Global::btn_hint}) {
    game->sounds().clear();
    tapOn(target);
    EXPECT_FALSE(boxOpen());
    EXPECT_EQ(room().stageNum, 1);
    EXPECT_EQ(talk().text1->text(), "");
    EXPECT_EQ(pad::entry(), "");
    EXPECT_FALSE(failed());
    EXPECT_FALSE(shown(Global::_hint->btn_close));
    EXPECT_FALSE(game->sounds().played("sound_btn"));
    tapOn(door(c.door));  // the same door says the same line again
    ASSERT_TRUE(boxOpen());
    EXPECT_EQ(talk().text1->text(), Global::text(c.line));
  }
}

INSTANTIATE_TEST_SUITE_P(Doors, Room14DoorTest,
                         ::testing::Values(DoorCase{5, "talk14_001"}, DoorCase{6, "talk14_002"},
                                           DoorCase{7, "talk14_003"}));

TEST_F(Room14Test, TheThreeDoorsLookDifferentAndSayDifferentLines) {
  enter();
  EXPECT_NE(door(5)->upState(), door(6)->upState());
  EXPECT_NE(door(6)->upState(), door(7)->upState());
  EXPECT_NE(door(5)->upState(), door(7)->upState());
  EXPECT_NE(Global::text("talk14_001"), Global::text("talk14_002"));
  EXPECT_NE(Global::text("talk14_002"), Global::text("talk14_003"));
  EXPECT_NE(Global::text("talk14_001"), Global::text("talk14_003"));
}

TEST_F(Room14Test, WithTheBoxOpenTheBackKeyAndContinueLeaveItOpenUntilTheNextTouch) {
  enter();
  tapOn(door(6));
  ASSERT_TRUE(boxOpen());
  game->back();
  game->wait(100);
  ASSERT_TRUE(shown(Global::_popUp->btn_replay));
  game->tap(100, 100);  // the popup's own area: the box stays
  EXPECT_EQ(room().stageNum, 4);
  tapOn(Global::_popUp->btn_replay);  // continue
  game->wait(100);
  EXPECT_FALSE(shown(Global::_popUp->btn_replay));
  EXPECT_TRUE(boxOpen());
  EXPECT_EQ(room().stageNum, 4);
  game->tap(400, 240);
  EXPECT_FALSE(boxOpen());
  EXPECT_EQ(room().stageNum, 1);
}

TEST_F(Room14Test, LeavingWithTheBoxOpenClosesItAndTheNextEntryPlays) {
  enter();
  press({9});
  tapOn(door(7));
  ASSERT_TRUE(boxOpen());
  game->back();
  game->wait(100);
  tapOn(Global::_popUp->btn_home);
  game->wait(200);
  EXPECT_EQ(Global_STATUS::STATUS, Global_STATUS::STATUS_TITLE);
  EXPECT_FALSE(shown(Global::_textBox));
  EXPECT_FALSE(shown(talk().img_enter));
  EXPECT_FALSE(shown(key(1)));
  EXPECT_FALSE(shown(Global::img_frame2));
  EXPECT_EQ(key(1)->text(), "");  // the labels go with the room
  EXPECT_EQ(pad::entry(), "");
  EXPECT_FALSE(room().btn_door5);
  tapOn(Global::_title->btn_load);
  game->wait(100);
  tapOn(Global::_load->_dic.at(14));
  game->wait(100);
  EXPECT_EQ(room().stageNum, 1);
  EXPECT_EQ(pad::entry(), "");
  EXPECT_EQ(key(1)->text(), "강");
  press({9, 4, 0});
  game->wait(4000);
  EXPECT_TRUE(succeeded());
}

TEST_F(Room14Test, AReplayEmptiesTheEntryAndKeepsTheLabelsDoorsAndHints) {
  enter();
  ASSERT_NO_FATAL_FAILURE(openFirstHint());
  EXPECT_EQ(Global::_hint->text_hint0->text(), Global::text("hint14_000"));
  EXPECT_EQ(Global::_hint->text_hint1->text(), Global::text("hint14_001"));
  EXPECT_EQ(Global::_hint->text_hint2->text(), "");
  tapOn(Global::_hint->btn_other);
  game->wait(100);
  ASSERT_EQ(Global::count_hint, 2);
  EXPECT_EQ(Global::_hint->text_hint1->text(), Global::text("hint14_002"));
  EXPECT_EQ(Global::_hint->text_hint2->text(), "");
  tapOn(Global::_hint->btn_close);
  game->wait(100);

  auto door5 = door(5);
  auto key1 = key(1);
  press({4, 9, 0});
  game->wait(4000);
  ASSERT_TRUE(failed());
  EXPECT_EQ(pad::entry(), "문소");  // the wrong word stays under the failure sequence
  tapOn(Global::btn_result2);
  game->wait(100);
  EXPECT_EQ(Global_STATUS::STATUS, 14);
  EXPECT_EQ(pad::entry(), "");
  EXPECT_EQ(room().stageNum, 1);
  EXPECT_EQ(Global::count_hint, 2);
  EXPECT_EQ(Global::btn_hint->text(), "\n2");
  EXPECT_EQ(door(5), door5);  // the same doors and keys, placed again
  EXPECT_EQ(key(1), key1);
  for (int k = 1; k <= 16; ++k) EXPECT_EQ(key(k)->text(), STAGE14::kLabels[static_cast<size_t>(k - 1)]) << k;
  press({9});
  EXPECT_EQ(pad::entry(), "소");  // one tap types once although the handler was registered again
  press({4, 0});
  game->wait(4000);
  EXPECT_TRUE(succeeded());
  EXPECT_EQ(Global::so->stage(), 15);
}

TEST_F(Room14Test, WithEffectsOffDoorsKeysConfirmAndClearAreSilentButWork) {
  enter();
  Global::so->setEffect(false);
  tapOn(door(5));
  EXPECT_TRUE(boxOpen());
  game->tap(400, 240);
  press({1, 2});
  tapOn(Global::btn_clear);
  EXPECT_EQ(pad::entry(), "");
  press({9, 4, 0});
  game->wait(4000);
  EXPECT_TRUE(succeeded());
  EXPECT_EQ(clicks(), 0);
}

TEST_F(Room14Test, TheSuccessButtonLeavesNothingBehindAndStartsTheNextRoom) {
  enter();
  press({9, 4, 0});
  ASSERT_TRUE(waitForResult(Global::btn_result));
  tapOn(Global::btn_result);
  game->wait(200);
  // Room 15 once it is in the game, the title until then.
  EXPECT_EQ(Global_STATUS::STATUS, Rooms::built(15) ? 15 : Global_STATUS::STATUS_TITLE);
  EXPECT_FALSE(room().btn_door5);
  EXPECT_FALSE(room().btn_door6);
  EXPECT_FALSE(room().btn_door7);
  for (int k = 1; k <= 16; ++k) {
    ASSERT_TRUE(key(k)) << k;  // the keys stay for room 18
    EXPECT_FALSE(onRoot(key(k))) << k;
    EXPECT_EQ(key(k)->text(), "") << k;
  }
  EXPECT_FALSE(onRoot(Global::img_frame2));
  EXPECT_FALSE(onRoot(Global::text1));
  EXPECT_FALSE(onRoot(Global::btn_confirm));
  EXPECT_EQ(pad::entry(), "");
  if (Rooms::built(15)) {
    EXPECT_EQ(Global::text_title->text(), Global::text("title_015"));
  }
}

}  // namespace
