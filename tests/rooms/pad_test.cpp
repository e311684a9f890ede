// The shared pad on the real game: typing, clearing and judging as room 6 plays it, and the
// variants the other pad rooms ask of it (a key that clicks on a full entry, syllables counted
// as characters, confirm judged when the touch ends).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Common.h"
#include "Global.h"
#include "Global_STATUS.h"
#include "Load.h"
#include "Title.h"
#include "game_fixture.h"
#include "stage/Pad.h"
#include "stage/Rooms.h"
#include "stage/STAGE6.h"

namespace {

class PadTest : public GameTest {
 protected:
  // Boots to the title and enters room 6 from the level select, as a player does.
  void enterRoom6() { enterFromLevelSelect(6, 6); }
  int clicks() const {
    int n = 0;
    for (const auto& c : game->sounds().calls)
      if (c.what == "play" && c.id == "sound_btn") ++n;
    return n;
  }
  void settle() { game->wait(4000); }
};

struct EntryCase {
  const char* name;
  std::vector<std::string> moves;  // digits to type, or "clear" / "confirm"
  bool solves;
};

class PadEntryTest : public PadTest, public ::testing::WithParamInterface<EntryCase> {};

// Plain string equality: the code alone opens the door; a prefix, the code and more, another
// order or nothing at all fail.
TEST_P(PadEntryTest, ConfirmJudgesTheEntryExactly) {
  enterRoom6();
  for (const auto& m : GetParam().moves) {
    if (m == "clear") tapOn(Global::btn_clear);
    else if (m == "confirm") tapOn(Global::btn_confirm);
    else type(m);
  }
  settle();
  EXPECT_EQ(succeeded(), GetParam().solves);
  EXPECT_EQ(failed(), !GetParam().solves);
  EXPECT_EQ(Global::so->stage(), GetParam().solves ? 7 : 6);
  // Confirm does not clear: the entry stays visible under either sequence.
  EXPECT_TRUE(shown(Global::text1));
}

INSTANTIATE_TEST_SUITE_P(Room6, PadEntryTest,
                         ::testing::Values(EntryCase{"Code", {"456987", "confirm"}, true},
                                           EntryCase{"FirstFiveDigits", {"45698", "confirm"}, false},
                                           EntryCase{"CodeAndASeventhDigit", {"4569871", "confirm"}, false},
                                           EntryCase{"CodeAndTwoMore", {"45698745", "confirm"}, false},
                                           EntryCase{"Empty", {"confirm"}, false},
                                           EntryCase{"Reversed", {"789654", "confirm"}, false},
                                           EntryCase{"ClearedThenCode", {"123", "clear", "456987", "confirm"}, true},
                                           EntryCase{"CodeThenClear", {"456987", "clear", "confirm"}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PadTest, EntryGrowsToEightDigitsAndANinthKeyIsIgnoredWithoutAClick) {
  enterRoom6();
  type("4569871");
  EXPECT_EQ(pad::entry(), "4569871");  // a seventh digit is appended
  type("2");
  EXPECT_EQ(pad::entry(), "45698712");  // and an eighth
  game->sounds().clear();
  type("3");
  EXPECT_EQ(pad::entry(), "45698712");
  EXPECT_EQ(clicks(), 0);
  // Clear and confirm still click on a full entry.
  tapOn(Global::btn_clear);
  EXPECT_EQ(clicks(), 1);
  EXPECT_EQ(pad::entry(), "");
}

TEST_F(PadTest, ClearOnAnEmptyEntryClicksAndLeavesItEmpty) {
  enterRoom6();
  tapOn(Global::btn_clear);
  EXPECT_EQ(clicks(), 1);
  EXPECT_EQ(pad::entry(), "");
  EXPECT_EQ(Global_STATUS::STATUS, 6);
  EXPECT_FALSE(failed());
}

TEST_F(PadTest, EveryAppendedDigitAndConfirmClick) {
  enterRoom6();
  type("456");
  EXPECT_EQ(clicks(), 3);
  tapOn(Global::btn_confirm);
  EXPECT_EQ(clicks(), 4);
}

TEST_F(PadTest, WithEffectsOffKeysConfirmAndClearAreSilentButWork) {
  enterRoom6();
  Global::so->setEffect(false);
  type("12");
  tapOn(Global::btn_clear);
  EXPECT_EQ(pad::entry(), "");
  type("456987");
  tapOn(Global::btn_confirm);
  settle();
  EXPECT_TRUE(succeeded());
  EXPECT_EQ(clicks(), 0);
}

TEST_F(PadTest, TheGrayKeyTypesOne) {
  enterRoom6();
  EXPECT_EQ(Global::btn1->upState(), Global::tex("btn1_gray"));
  type("11");
  EXPECT_EQ(pad::entry(), "11");
}

TEST_F(PadTest, AReplayStartsWithAnEmptyEntryAndTheKeysInTheSamePlaces) {
  enterRoom6();
  std::vector<eng::Point> before;
  for (int k = 1; k <= 9; ++k) before.push_back({Global::padKey(k)->x, Global::padKey(k)->y});
  type("999");
  tapOn(Global::btn_confirm);
  settle();
  ASSERT_TRUE(failed());
  EXPECT_EQ(pad::entry(), "999");  // the wrong entry stays under the failure sequence
  tapOn(Global::btn_result2);
  game->wait(100);
  EXPECT_EQ(Global_STATUS::STATUS, 6);
  EXPECT_EQ(pad::entry(), "");
  for (int k = 1; k <= 9; ++k) {
    EXPECT_FLOAT_EQ(Global::padKey(k)->x, before[k - 1].x) << k;
    EXPECT_FLOAT_EQ(Global::padKey(k)->y, before[k - 1].y) << k;
    EXPECT_TRUE(shown(Global::padKey(k))) << k;
  }
  EXPECT_EQ(Global::btn1->upState(), Global::tex("btn1_gray"));
  // One tap types one digit although the handler was registered again.
  type("4");
  EXPECT_EQ(pad::entry(), "4");
}

// The variants that rooms 14, 18, 19 and the door-lock panel ask of the same mechanism, driven
// with touches aimed straight at the keys.
class PadVariantTest : public PadTest {
 protected:
  void SetUp() override {
    PadTest::SetUp();
    if (IsSkipped()) return;
    startAtTitle();
    game->sounds().clear();
  }
  bool press(const eng::DisplayObjectPtr& target, eng::TouchPhase phase, const pad::Variant& v) {
    eng::TouchEvent e(phase, {0, 0});
    e.target = target.get();
    return pad::touch(e, v, [this] { ++opened; }, [this] { ++died; });
  }
  bool tap(const eng::DisplayObjectPtr& target, const pad::Variant& v) {
    bool began = press(target, eng::TouchPhase::Began, v);
    bool ended = press(target, eng::TouchPhase::Ended, v);
    return began || ended;
  }
  int opened = 0, died = 0;
};

TEST_F(PadVariantTest, AKeyOnAFullEntryClicksOnlyWhereTheRoomSaysSo) {
  for (bool clickWhenFull : {false, true}) {
    SCOPED_TRACE(clickWhenFull);
    pad::Variant v{pad::Keys::Digits, "513", clickWhenFull};
    pad::show(pad::roomDigits({420, 120}, {420, 380}));
    for (int i = 0; i < 8; ++i) tap(Global::btn5, v);
    game->sounds().clear();
    EXPECT_TRUE(tap(Global::btn1, v));
    EXPECT_EQ(pad::entry(), "55555555");
    EXPECT_EQ(clicks(), clickWhenFull ? 1 : 0);
    pad::hide(pad::Keys::Digits);
    EXPECT_EQ(pad::entry(), "");
    EXPECT_FALSE(shown(Global::btn1));
    EXPECT_FALSE(shown(Global::img_frame2));
  }
}

TEST_F(PadVariantTest, SyllablesCountAsOneCharacterEach) {
  pad::makeSyllableKeys();
  pad::styleSyllableKeys();
  pad::writeLabels({"강", "대", "닫", "문", "힌", "열", "긴", "곰", "소", "잠", "슨", "쇠", "물", "철", "자", "녹"});
  pad::show(pad::roomSyllables({420, 120}, {420, 380}));
  pad::Variant v{pad::Keys::Syllables, "소문"};
  tap(Global::btn_black[9], v);
  tap(Global::btn_black[4], v);
  EXPECT_EQ(pad::entry(), "소문");
  EXPECT_EQ(pad::length(), 2u);  // six bytes, two syllables
  for (int k = 1; k <= 4; ++k) tap(Global::btn_black[k], v);
  EXPECT_EQ(pad::length(), 6u);
  game->sounds().clear();
  tap(Global::btn_black[16], v);  // a seventh syllable clicks and appends nothing
  EXPECT_EQ(clicks(), 1);
  EXPECT_EQ(pad::entry(), "소문강대닫문");
  pad::hide(pad::Keys::Syllables);
  EXPECT_EQ(Global::btn_black[9]->text(), "");  // the leaving room empties its labels
}

TEST_F(PadVariantTest, TheSyllableAnswerNeedsItsOrder) {
  pad::makeSyllableKeys();
  pad::writeLabels({"강", "대", "닫", "문", "힌", "열", "긴", "곰", "소", "잠", "슨", "쇠", "물", "철", "자", "녹"});
  pad::show(pad::roomSyllables({420, 120}, {420, 380}));
  pad::Variant v{pad::Keys::Syllables, "소문"};
  tap(Global::btn_black[4], v);
  tap(Global::btn_black[9], v);
  tap(Global::btn_confirm, v);
  EXPECT_EQ(died, 1);
  tap(Global::btn_clear, v);
  tap(Global::btn_black[9], v);
  tap(Global::btn_black[4], v);
  tap(Global::btn_confirm, v);
  EXPECT_EQ(opened, 1);
  pad::hide(pad::Keys::Syllables);
}

TEST_F(PadVariantTest, ConfirmOnTouchEndedDoesNothingUntilTheTouchEnds) {
  pad::show(pad::doorLock());
  pad::Variant v{pad::Keys::Digits, "2163", false, eng::TouchPhase::Ended};
  for (int d : {2, 1, 6, 3}) tap(Global::padKey(d), v);
  EXPECT_FALSE(press(Global::btn_confirm, eng::TouchPhase::Began, v));
  EXPECT_EQ(opened + died, 0);
  EXPECT_TRUE(press(Global::btn_confirm, eng::TouchPhase::Ended, v));
  EXPECT_EQ(opened, 1);
  // Keys and clear still act on touch began only.
  EXPECT_FALSE(press(Global::btn4, eng::TouchPhase::Ended, v));
  EXPECT_EQ(pad::entry(), "2163");
  pad::hide(pad::Keys::Digits);
}

TEST_F(PadVariantTest, LayoutsPlaceEveryPieceFromTheFrame) {
  pad::show(pad::doorLock());
  EXPECT_FLOAT_EQ(Global::img_frame2->x, 230);
  EXPECT_FLOAT_EQ(Global::img_frame2->y, 70);
  const float xs[] = {270, 350, 430}, ys[] = {110, 180, 255};
  for (int k = 1; k <= 9; ++k) {
    EXPECT_FLOAT_EQ(Global::padKey(k)->x, xs[(k - 1) % 3]) << k;
    EXPECT_FLOAT_EQ(Global::padKey(k)->y, ys[(k - 1) / 3]) << k;
  }
  EXPECT_FLOAT_EQ(Global::text1->x, 230);
  EXPECT_FLOAT_EQ(Global::text1->y, 330);
  EXPECT_FLOAT_EQ(Global::btn_confirm->x, 400);
  EXPECT_FLOAT_EQ(Global::btn_clear->x, 475);
  EXPECT_FLOAT_EQ(Global::btn_clear->y, 330);
  // The frame lies beneath the keys, the entry line and the two buttons.
  auto& root = Global::root();
  const int frame = root.childIndex(Global::img_frame2.get());
  for (const eng::DisplayObjectPtr& o : {eng::DisplayObjectPtr(Global::text1), eng::DisplayObjectPtr(Global::btn1),
                                         eng::DisplayObjectPtr(Global::btn9), eng::DisplayObjectPtr(Global::btn_confirm),
                                         eng::DisplayObjectPtr(Global::btn_clear)})
    EXPECT_GT(root.childIndex(o.get()), frame);
  pad::hide(pad::Keys::Digits);
}

}  // namespace
