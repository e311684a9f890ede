// The back key and the confirm popup on the real game: what the back key does on each screen,
// the two questions, continue (banner and room 17's lock by what is on screen), home (tearing
// down whatever is shown), exit, pressing the back key twice, and a touch that was under way
// when the popup opened.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "Game.h"
#include "Global.h"
#include "Global_STATUS.h"
#include "Intro.h"
#include "Main.h"
#include "Load.h"
#include "Popup/Hint.h"
#include "Popup/PopUp.h"
#include "Title.h"
#include "credit.h"
#include "game_fixture.h"
#include "stage/Rooms.h"
#include "stage/STAGE1.h"
#include "stage/STAGE17.h"

namespace {

class ConfirmPopup : public GameTest {
 protected:
  PopUp& popup() { return *Global::_popUp; }
  Title& title() { return *Global::_title; }
  bool handlerOn() { return Global::_game->has<&PopUp::MOUSE_CLICK_EVENT>(eng::EventType::Triggered, &popup()); }
  eng::FakeSecondAdNetwork& ads() { return *game->fakes().second; }
  // Boots with room 1 open and enters it from the level select.
  void enterRoom1() {
    writeSave("stage=1\n");
    startAtTitle();
    ASSERT_TRUE(Rooms::built(1));
    tapOn(title().btn_load);
    tapOn(Global::_load->_dic.at(1));
    ASSERT_EQ(Global_STATUS::STATUS, 1);
    ads().calls.clear();
  }
  void expectClosed() {
    EXPECT_FALSE(popup().shown());
    for (const eng::DisplayObjectPtr& o :
         {eng::DisplayObjectPtr(popup()._quad), eng::DisplayObjectPtr(popup().p_text),
          eng::DisplayObjectPtr(popup().btn_exit), eng::DisplayObjectPtr(popup().btn_replay),
          eng::DisplayObjectPtr(popup().btn_home)})
      EXPECT_FALSE(onRoot(o));
    EXPECT_FALSE(handlerOn());
  }
};

TEST_F(ConfirmPopup, BackKeyOnTheBootScreenIsConsumedAndDoesNothing) {
  start();
  // Until the root state is built there is no popup at all; the handler must cope.
  while (!game->app().currentState()) game->frames(1);
  ASSERT_FALSE(Global::_popUp);
  EXPECT_TRUE(game->back());
  EXPECT_EQ(Global_STATUS::STATUS, 0);
  EXPECT_TRUE(game->bootToTitle());
  EXPECT_FALSE(popup().shown());
}

TEST_F(ConfirmPopup, OtherKeysAreLeftAlone) {
  startAtTitle();
  EXPECT_FALSE(game->stage().keyDown(eng::KEY_BACK + 1));
  EXPECT_FALSE(popup().shown());
  EXPECT_EQ(Global_STATUS::STATUS, 61);
}

TEST_F(ConfirmPopup, QuitQuestionOnTheTitleAndItsContinue) {
  startAtTitle();
  Global::_stage17->s_flag = true;
  Global::_game->Show_Banner(0);
  ads().calls.clear();
  EXPECT_TRUE(game->back());
  EXPECT_TRUE(popup().shown());
  EXPECT_EQ(popup().p_text->text(), PopUp::TEXT_QUIT);
  EXPECT_TRUE(onRoot(popup().btn_exit));
  EXPECT_TRUE(onRoot(popup().btn_replay));
  EXPECT_FALSE(onRoot(popup().btn_home));
  EXPECT_EQ(Global_STATUS::STATUS, 61) << "the id is that of the screen below";
  EXPECT_FALSE(Global::nextStageOn);
  EXPECT_TRUE(Global::_stage17->s_flag) << "the quit question leaves room 17's lock alone";
  EXPECT_TRUE(ads().calls.empty()) << "the quit question leaves the banner alone";
  EXPECT_FLOAT_EQ(popup()._quad->alpha, 1);

  // The opaque layer covers the title: its buttons cannot be reached.
  tapOn(title().btn_credit);
  EXPECT_EQ(Global_STATUS::STATUS, 61);
  EXPECT_TRUE(popup().shown());

  tapOn(popup().btn_replay);
  expectClosed();
  EXPECT_TRUE(Global::nextStageOn);
  EXPECT_FALSE(Global::_stage17->s_flag);
  EXPECT_FALSE(ads().banner);
  EXPECT_EQ(Global_STATUS::STATUS, 61);
  EXPECT_FALSE(game->fakes().device->exitCode);
  tapOn(title().btn_credit);
  EXPECT_EQ(Global_STATUS::STATUS, 63) << "the title answers again";
}

TEST_F(ConfirmPopup, ExitEndsTheGameWithCodeZero) {
  startAtTitle();
  game->back();
  tapOn(popup().btn_exit);
  ASSERT_TRUE(game->fakes().device->exitCode);
  EXPECT_EQ(*game->fakes().device->exitCode, 0);
}

TEST_F(ConfirmPopup, BackKeyTwiceLeavesOneQuestionThatOneContinueCloses) {
  startAtTitle();
  game->back();
  game->back();
  EXPECT_EQ(Global_STATUS::STATUS, 61);
  EXPECT_EQ(Global::root().childAt(Global::root().numChildren() - 1), popup().btn_replay) << "brought to the top";
  tapOn(popup().btn_replay);
  expectClosed();
  EXPECT_TRUE(Global::nextStageOn);
}

// A touch that began on a title button before the back key opened the quit question must not
// act when it ends under the question.
TEST_F(ConfirmPopup, ATouchUnderWayWhenThePopupOpensIsCancelled) {
  struct Case {
    const char* name;
    eng::ButtonPtr Title::*button;
  };
  const Case cases[] = {
      {"start", &Title::btn_start}, {"level select", &Title::btn_load}, {"credits", &Title::btn_credit},
      {"social page", &Title::btn_face}, {"store page", &Title::btn_star}, {"share", &Title::btn_share},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    writeSave("stage=5\n");
    startAtTitle();
    auto p = centre(title().*c.button);
    game->down(p.x, p.y);
    game->frames(1);
    game->back();
    game->up(p.x, p.y);
    EXPECT_EQ(Global_STATUS::STATUS, 61);
    EXPECT_TRUE(popup().shown());
    EXPECT_TRUE(onRoot(title().btn_start));
    EXPECT_TRUE(game->fakes().device->pages.empty());
    EXPECT_TRUE(game->fakes().share->shared.empty());
    EXPECT_FALSE(Global::_intro->shown());
    // The next touch works as usual.
    tapOn(popup().btn_replay);
    expectClosed();
  }
}

TEST_F(ConfirmPopup, BackKeyOnTheCreditsAndTheLevelSelectGoesStraightToTheTitle) {
  writeSave("stage=2\n");
  startAtTitle();
  tapOn(title().btn_credit);
  game->wait(3300);  // lines moving out
  EXPECT_TRUE(game->back());
  EXPECT_EQ(Global_STATUS::STATUS, 61);
  EXPECT_FALSE(popup().shown());
  EXPECT_FALSE(onRoot(Global::_credit->_quad));
  game->wait(10000);
  EXPECT_FALSE(onRoot(Global::_credit->f1_text1)) << "no page comes later";

  tapOn(title().btn_load);
  ASSERT_EQ(Global_STATUS::STATUS, 62);
  EXPECT_TRUE(game->back());
  EXPECT_EQ(Global_STATUS::STATUS, 61);
  EXPECT_FALSE(popup().shown());
  EXPECT_FALSE(onRoot(Global::_load->container));
}

TEST_F(ConfirmPopup, ReturnQuestionInARoomHidesTheBannerAndLocksRoom17) {
  enterRoom1();
  Global::_game->Show_Banner(1);
  Global::_stage17->s_flag = false;
  EXPECT_TRUE(game->back());
  EXPECT_TRUE(popup().shown());
  EXPECT_EQ(popup().p_text->text(), PopUp::TEXT_HOME);
  EXPECT_TRUE(onRoot(popup().btn_home));
  EXPECT_FALSE(onRoot(popup().btn_exit));
  EXPECT_EQ(Global_STATUS::STATUS, 1);
  EXPECT_FALSE(Global::nextStageOn);
  EXPECT_TRUE(Global::_stage17->s_flag);
  EXPECT_FALSE(ads().banner);
  // The room's hint button lies under the layer.
  tapOn(Global::btn_hint);
  EXPECT_FALSE(Global::_hint->img_memo->parent());
}

// Continue shows the banner again while a success or failure sequence is up and hides it
// otherwise; room 17's lock follows, except that it stays while room 17's hint memo is up.
TEST_F(ConfirmPopup, ContinueSetsTheBannerAndRoom17sLockByWhatIsOnScreen) {
  struct Case {
    const char* name;
    int success, failure;  // the result buttons' tags
    int screen;            // the id while the popup is up
    bool memo;
    bool banner, lock;
  };
  const Case cases[] = {
      {"room, nothing up", 0, 0, 1, false, false, false},
      {"success sequence up", 1, 0, 1, false, true, true},
      {"failure sequence up", 0, 1, 1, false, true, true},
      {"memo up in room 1", 0, 0, 1, true, false, false},
      {"memo up in room 17", 0, 0, 17, true, false, true},
      {"room 17, nothing up", 0, 0, 17, false, false, false},
      {"room 17, failure sequence up", 0, 1, 17, true, true, true},
      {"intro", 0, 0, 64, false, false, false},
  };
  startAtTitle();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Global_STATUS::STATUS = c.screen;
    Global::btn_result->i_position = c.success;
    Global::btn_result2->i_position = c.failure;
    if (c.memo) Global::_hint->init_hint();
    Global::_stage17->s_flag = false;
    game->back();
    ASSERT_TRUE(popup().shown());
    EXPECT_EQ(Global_STATUS::STATUS, c.screen);
    EXPECT_TRUE(Global::_stage17->s_flag);
    tapOn(popup().btn_replay);
    expectClosed();
    EXPECT_EQ(ads().banner, c.banner);
    EXPECT_EQ(Global::_stage17->s_flag, c.lock);
    EXPECT_TRUE(Global::nextStageOn);
    Global::_hint->remove_hint();
  }
  Global::btn_result->i_position = 0;
  Global::btn_result2->i_position = 0;
  Global_STATUS::STATUS = 61;
}

TEST_F(ConfirmPopup, ContinueInARoomAfterARealFailureShowsTheBannerAgain) {
  enterRoom1();
  tapOn(Global::_stage1->btn_blue);  // a wrong wire
  game->wait(2500);
  ASSERT_EQ(Global::btn_result2->i_position, 1);
  game->back();
  EXPECT_FALSE(ads().banner);
  tapOn(popup().btn_replay);
  EXPECT_TRUE(ads().banner);
  EXPECT_TRUE(Global::_stage17->s_flag);
  EXPECT_EQ(Global_STATUS::STATUS, 1);
  // Home from there closes the sequence through the room and the banner stays hidden.
  game->back();
  tapOn(popup().btn_home);
  EXPECT_EQ(Global_STATUS::STATUS, 61);
  EXPECT_EQ(Global::btn_result2->i_position, 0);
  EXPECT_FALSE(onRoot(Global::btn_result2));
  EXPECT_FALSE(ads().banner);
}

TEST_F(ConfirmPopup, HomeFromARoomWithTheMemoOpenClosesEverythingAndShowsTheTitle) {
  enterRoom1();
  tapOn(Global::btn_hint);
  ASSERT_TRUE(Global::_hint->img_memo->parent()) << "room 1's hints are free";
  game->sounds().clear();
  game->back();
  tapOn(popup().btn_home);
  expectClosed();
  EXPECT_TRUE(Global::nextStageOn);
  EXPECT_FALSE(Global::_hint->img_memo->parent());
  EXPECT_FALSE(onRoot(Global::_quad2));
  EXPECT_FALSE(onRoot(Global::btn_hint));
  EXPECT_FALSE(onRoot(Global::img_door));
  EXPECT_EQ(Global_STATUS::STATUS, 61);
  EXPECT_TRUE(onRoot(title().btn_start));
  EXPECT_TRUE(game->sounds().isPlaying("bgm_title"));
  EXPECT_TRUE(Global::_stage17->s_flag) << "home leaves room 17's lock for its next entry";
  // The room's handler is gone: a tap where the hint button was does nothing.
  game->tap(760, 60);
  EXPECT_FALSE(Global::_hint->img_memo->parent());
}

TEST_F(ConfirmPopup, HomeFromTheIntroTearsDownNoRoom) {
  startAtTitle();
  tapOn(title().btn_start);
  ASSERT_EQ(Global_STATUS::STATUS, Global_STATUS::STATUS_INTRO);
  game->wait(1500);
  game->back();
  EXPECT_EQ(Global_STATUS::STATUS, Global_STATUS::STATUS_INTRO);
  EXPECT_TRUE(popup().shown());
  tapOn(popup().btn_home);
  expectClosed();
  EXPECT_FALSE(Global::_intro->shown());
  EXPECT_EQ(Global_STATUS::STATUS, 61);
  EXPECT_TRUE(game->sounds().isPlaying("bgm_title"));
  EXPECT_TRUE(onRoot(title().btn_start));
}

}  // namespace
