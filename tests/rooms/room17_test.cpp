// Room 17, the differences, on the real game: touches judged by position against the six zones
// (edges, overlaps, both bands), the exempt corner, the sixth find opening the door only when its
// touch ends, the lock that the memo, the popups and the results set, the sounds, and the replay.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "Global.h"
#include "Global_STATUS.h"
#include "Popup/Hint.h"
#include "Popup/PopUp.h"
#include "core/fonts.h"
#include "core/stage.h"
#include "game_fixture.h"
#include "stage/Rooms.h"
#include "stage/STAGE17.h"

namespace {

class Room17Test : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    if (IsSkipped()) return;
    startAtTitle();
    enterFresh(17);
  }
  STAGE17& room() { return *Global::_stage17; }
  CImagePtr ring(int z) {
    const CImagePtr all[6] = {room().img_circle1, room().img_circle2, room().img_circle3,
                              room().img_circle4, room().img_circle5, room().img_circle6};
    return all[z - 1];
  }
  // The middle of zone z's upper or lower band.
  static eng::Point inZone(int z, bool lower = false) {
    const auto& k = STAGE17::kZones[z - 1];
    return {(k.x0 + k.x1) / 2, lower ? (k.lower0 + k.lower1) / 2 : (k.upper0 + k.upper1) / 2};
  }
  void touch(eng::Point p) { game->tap(p.x, p.y); }
  int soundCount(const std::string& id) {
    const auto& c = game->sounds().calls;
    return static_cast<int>(std::count_if(c.begin(), c.end(), [&](const auto& k) { return k.what == "play" && k.id == id; }));
  }
  void findAll() {
    for (int z = 1; z <= 6; ++z) touch(inZone(z, z % 2 == 0));
  }
};

TEST_F(Room17Test, EntryShowsTheLakeTheCaptionAndNoDoor) {
  EXPECT_EQ(Global_STATUS::STATUS, 17);
  EXPECT_EQ(Global::img_back->texture(), Global::tex("img_back8"));
  EXPECT_FALSE(shown(Global::img_door));
  EXPECT_TRUE(shown(Global::text_title));
  EXPECT_EQ(Global::text_title->text(), Global::text("title_017"));
  EXPECT_TRUE(shown(Global::btn_hint));
  EXPECT_FALSE(room().s_flag);
  EXPECT_EQ(room().i_count, 0);
  for (int z = 1; z <= 6; ++z) {
    SCOPED_TRACE(z);
    ASSERT_TRUE(ring(z));
    EXPECT_TRUE(onRoot(ring(z)));
    EXPECT_FALSE(ring(z)->visible);
    EXPECT_EQ(ring(z)->texture(), Global::tex("img_circle"));
  }
  // The caption ends before the ring of the bat, which a find in the upper band lays over the
  // caption line.
  const float w = eng::fonts().measure("", 30, false, Global::text("title_017"));
  EXPECT_LT(Global::text_title->x + w, STAGE17::kZones[2].x0);
}

TEST_F(Room17Test, TouchesAreJudgedByPositionAgainstTheZones) {
  struct Case {
    eng::Point at;
    int zone;  // 0: no zone
    float ringX, ringY;
  };
  const Case cases[] = {
      {{250, 115}, 1, 209, 112},  // the strip where zones 1 and 2 overlap belongs to zone 1
      {{209, 182}, 1, 209, 112},  // corners of a band are included
      {{279, 294}, 1, 209, 294},
      {{295, 439}, 2, 225, 369},
      {{400, 450}, 3, 367, 410},
      {{400, 480}, 3, 367, 410},  // zone 3's lower band reaches the bottom edge
      {{367, 0}, 3, 367, 0},
      {{532, 243}, 4, 497, 173},  // the upper band of zone 4 ends just above its lower band
      {{532, 244}, 4, 497, 244},
      {{550, 110}, 5, 490, 50},
      {{30, 440}, 6, 30, 385},
      {{90, 35}, 6, 30, 35},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.at.x << "," << c.at.y);
    bool lower = false;
    EXPECT_EQ(STAGE17::zoneAt(c.at, &lower), c.zone);
    enterFresh(17);
    touch(c.at);
    EXPECT_FALSE(failed());
    EXPECT_EQ(room().i_count, 1);
    EXPECT_TRUE(ring(c.zone)->visible);
    EXPECT_FLOAT_EQ(ring(c.zone)->x, c.ringX);
    EXPECT_FLOAT_EQ(ring(c.zone)->y, c.ringY);
  }
  // Just outside: no zone.
  for (eng::Point p : {eng::Point{208.5f, 150}, eng::Point{280, 150}, eng::Point{244, 183}, eng::Point{244, 293.5f},
                       eng::Point{400, 71}, eng::Point{400, 409}, eng::Point{91, 60}, eng::Point{60, 441}})
    EXPECT_EQ(STAGE17::zoneAt(p), 0) << p.x << "," << p.y;
}

TEST_F(Room17Test, AMissFailsExceptInTheHintButtonsCorner) {
  struct Case {
    eng::Point at;
    bool fails;
  };
  const Case cases[] = {{{594, 50}, true}, {{595, 50}, false}, {{800, 110}, false}, {{700, 111}, true},
                        {{150, 300}, true}, {{400, 240}, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.at.x << "," << c.at.y);
    enterFresh(17);
    game->sounds().clear();
    touch(c.at);
    EXPECT_EQ(failed(), c.fails);
    EXPECT_EQ(room().s_flag, c.fails);
    EXPECT_EQ(soundCount("sound_btn"), c.fails ? 1 : 0);
  }
}

TEST_F(Room17Test, TouchingAFoundDifferenceAgainInEitherBandFails) {
  touch(inZone(4));
  ASSERT_EQ(room().i_count, 1);
  game->sounds().clear();
  touch(inZone(4, true));
  EXPECT_TRUE(failed());
  EXPECT_EQ(soundCount("sound_btn"), 2) << "once for the zone, once for the failure";
  EXPECT_EQ(room().i_count, 1);
  EXPECT_FLOAT_EQ(ring(4)->y, 173) << "the ring stays where it was found";
}

TEST_F(Room17Test, TheSixthFindOpensTheDoorOnlyWhenItsTouchEnds) {
  for (int z = 1; z <= 5; ++z) touch(inZone(z, z % 2 == 1));
  ASSERT_EQ(room().i_count, 5);
  const auto p = inZone(6);
  game->down(p.x, p.y);
  EXPECT_TRUE(ring(6)->visible) << "the ring shows at once";
  EXPECT_EQ(room().i_count, 6);
  EXPECT_EQ(Global::img_back->texture(), Global::tex("img_back8"));
  EXPECT_FALSE(succeeded());
  game->up(700, 400);  // lifted anywhere
  EXPECT_EQ(Global::img_back->texture(), Global::tex("img_back13"));
  EXPECT_TRUE(succeeded());
  EXPECT_FALSE(failed());
  EXPECT_EQ(Global::so->stage(), 18);
  EXPECT_TRUE(room().s_flag);
  EXPECT_EQ(room().i_count, 0);
  // The board is quiet under the success sequence.
  game->wait(3000);
  game->tap(150, 300);
  EXPECT_FALSE(failed());
}

TEST_F(Room17Test, ClearingARoomBelowTheFurthestLeavesTheSaveAlone) {
  enterFresh(17, 25);
  findAll();
  EXPECT_TRUE(succeeded());
  EXPECT_EQ(Global::so->stage(), 25);
}

TEST_F(Room17Test, TheMemoLocksTheBoardUntilItsCloseButton) {
  // No hint open: the button asks for a video; that it is watched at once opens the memo.
  game->fakes().first->ready = false;
  tapOn(Global::btn_hint);
  EXPECT_FALSE(failed()) << "the hint button lies in the exempt corner";
  EXPECT_FALSE(room().s_flag);
  EXPECT_EQ(Global::count_hint, 0);

  game->fakes().first->ready = true;
  tapOn(Global::btn_hint);
  ASSERT_EQ(Global::count_hint, 1);
  auto& memo = *Global::_hint;
  EXPECT_TRUE(shown(memo.img_memo));
  EXPECT_EQ(memo.text_hint1->text(), Global::text("hint17_001"));
  EXPECT_TRUE(room().s_flag);
  game->tap(150, 300);  // on the memo's paper or beside it: not judged
  game->tap(inZone(1).x, inZone(1).y);
  EXPECT_FALSE(failed());
  EXPECT_EQ(room().i_count, 0);

  tapOn(memo.btn_other);
  ASSERT_EQ(Global::count_hint, 2);
  EXPECT_EQ(memo.text_hint1->text(), Global::text("hint17_002"));
  EXPECT_EQ(memo.text_hint2->text(), Global::text("hint17_003"));
  EXPECT_TRUE(room().s_flag);

  tapOn(memo.btn_close);
  EXPECT_FALSE(room().s_flag);
  game->tap(150, 300);
  EXPECT_TRUE(failed());
}

TEST_F(Room17Test, TheConfirmPopupHoldsTheBoardAndContinueFreesIt) {
  touch(inZone(2));
  pressBack();
  EXPECT_TRUE(room().s_flag);
  EXPECT_FALSE(Global::nextStageOn);
  tapOn(Global::_popUp->_quad);  // the question's background, over a miss
  game->tap(inZone(2).x, inZone(2).y);  // and over a found difference
  EXPECT_FALSE(failed());
  tapOn(Global::_popUp->btn_replay);
  EXPECT_FALSE(room().s_flag);
  EXPECT_TRUE(Global::nextStageOn);
  EXPECT_EQ(room().i_count, 1);
  touch(inZone(3));
  EXPECT_EQ(room().i_count, 2);
}

// The sixth find's touch is cut short by the back key, so its end never comes. The question's
// background and its buttons must not open the door beneath the question; continue gives the
// board back, and the next touch end opens it, wherever that touch began.
TEST_F(Room17Test, ASixthFindCutShortByTheBackKeyOpensOnlyAfterContinue) {
  for (int z = 1; z <= 5; ++z) touch(inZone(z));
  const auto p = inZone(6, true);
  game->down(p.x, p.y);
  ASSERT_EQ(room().i_count, 6);
  pressBack();
  game->up(p.x, p.y);
  tapOn(Global::_popUp->_quad);
  EXPECT_FALSE(succeeded()) << "the success sequence must not start under the question";
  EXPECT_EQ(Global::so->stage(), 17);
  EXPECT_EQ(Global::img_back->texture(), Global::tex("img_back8"));

  tapOn(Global::_popUp->btn_replay);
  EXPECT_FALSE(Global::_popUp->shown());
  game->sounds().clear();
  game->tap(150, 300);  // a miss, had the board still been judged
  EXPECT_FALSE(failed());
  EXPECT_FALSE(game->sounds().played("sound_btn"));
  EXPECT_TRUE(succeeded());
  EXPECT_EQ(Global::so->stage(), 18);
  EXPECT_EQ(Global::img_back->texture(), Global::tex("img_back13"));
}

TEST_F(Room17Test, AfterAFailureTheReplayForgetsEveryFindButKeepsTheHints) {
  tapOn(Global::btn_hint);
  tapOn(Global::_hint->btn_close);
  touch(inZone(1));
  touch(inZone(5, true));
  game->tap(150, 300);
  ASSERT_TRUE(failed());
  EXPECT_TRUE(room().s_flag);
  game->tap(150, 300);  // the board is quiet under the failure sequence
  game->wait(3000);
  tapOn(Global::btn_result2);
  EXPECT_FALSE(failed());
  EXPECT_EQ(Global_STATUS::STATUS, 17);
  EXPECT_FALSE(room().s_flag);
  EXPECT_EQ(room().i_count, 0);
  for (int z = 1; z <= 6; ++z) EXPECT_FALSE(ring(z)->visible) << z;
  EXPECT_EQ(Global::btn_hint->text(), "\n1");
  touch(inZone(1));
  EXPECT_EQ(room().i_count, 1) << "zone 1 must be found again";
  EXPECT_FALSE(failed());
  for (int z = 2; z <= 6; ++z) touch(inZone(z));
  EXPECT_TRUE(succeeded());
}

TEST_F(Room17Test, LeavingBySuccessDropsTheRingsAndTheLock) {
  findAll();
  ASSERT_TRUE(succeeded());
  game->wait(3000);
  CImagePtr first = ring(1);
  tapOn(Global::btn_result);
  EXPECT_FALSE(succeeded());
  EXPECT_FALSE(first->onStage());
  EXPECT_FALSE(room().img_circle1);
  EXPECT_FALSE(room().hasTouchHandler());
  EXPECT_EQ(Global_STATUS::STATUS, 18);
}

}  // namespace
