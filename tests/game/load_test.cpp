// The level select and its notice popup on the real game: open and locked buttons from the save
// record, rebuilt on every showing; scrolling; entering a room fresh; the notice over a locked
// room; the close button and the back key.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "Game.h"
#include "Global.h"
#include "Global_STATUS.h"
#include "Load.h"
#include "Popup/StageNotice.h"
#include "Title.h"
#include "game_fixture.h"
#include "sdl/input.h"
#include "stage/Rooms.h"
#include "stage/STAGE17.h"

namespace {

class LevelSelect : public GameTest {
 protected:
  Load& load() { return *Global::_load; }
  StageNotice& notice() { return *Global::_notice; }
  // Boots with this stage in the save record and opens the level select from the title.
  void openWithStage(int stage, bool effect = true) {
    writeSave("stage=" + std::to_string(stage) + "\neffect=" + (effect ? "true" : "false") + "\n");
    startAtTitle();
    tapOn(Global::_title->btn_load);
    ASSERT_EQ(Global_STATUS::STATUS, Global_STATUS::STATUS_LOAD);
    game->sounds().clear();
    game->fakes().second->calls.clear();
  }
  // Where the middle of room button i shows now: the panel's free space above, the button's
  // place in its group, less the distance scrolled (an object's bounds do not include the
  // panel's scrolling, so this is worked out here).
  eng::Point roomPoint(int i) {
    const auto& b = load()._dic.at(i);
    return {Load::buttonX(i) + b->width() / 2,
            Load::PADDING_TOP + Load::buttonY(i) + b->height() / 2 - load().container->scrollY()};
  }
  // Touches the middle of room button i where it shows now (begin and end).
  void tapRoom(int i) {
    auto p = roomPoint(i);
    ASSERT_TRUE(p.y > 0 && p.y < 480) << "room " << i << " is scrolled out of sight";
    game->tap(p.x, p.y);
  }
  bool bannerHidden() {
    auto& calls = game->fakes().second->calls;
    return std::find(calls.begin(), calls.end(), "banner:hide") != calls.end();
  }
  int plays(const std::string& id) {
    const auto& calls = game->sounds().calls;
    return static_cast<int>(std::count_if(calls.begin(), calls.end(), [&](const eng::RecordingSoundSink::Call& c) {
      return c.what == "play" && c.id == id;
    }));
  }
};

TEST_F(LevelSelect, ButtonsFollowTheSaveRecordInFiveColumnsOfSixRows) {
  struct Case {
    int stage;
    int open;  // rooms 1 ... open are open
  };
  for (const Case& c : {Case{1, 1}, Case{12, 12}, Case{30, 30}, Case{31, 30}}) {
    SCOPED_TRACE("stage " + std::to_string(c.stage));
    TearDown();
    SetUp();
    openWithStage(c.stage);
    auto& atlas = load().getAtlas();
    ASSERT_EQ(load()._dic.size(), 30u);
    for (int i = 1; i <= 30; ++i) {
      SCOPED_TRACE("room " + std::to_string(i));
      const auto& b = load()._dic.at(i);
      const bool open = i <= c.open;
      EXPECT_EQ(b->i_position, open ? 1 : 0);
      EXPECT_EQ(b->text(), open ? std::to_string(i) : "");
      EXPECT_EQ(b->upState(), atlas.getTexture(open ? "btn_1.png" : "btn_0.png"));
      EXPECT_EQ(b->label().fontName(), Global::headerFont);
      EXPECT_FLOAT_EQ(b->label().fontSize(), 40);
      EXPECT_EQ(b->label().color(), 0xFFFFFFu);
      EXPECT_FLOAT_EQ(b->x, 150 + 100 * ((i - 1) % 5));
      EXPECT_FLOAT_EQ(b->y, 120 * ((i - 1) / 5));
      EXPECT_EQ(b->parent(), load().main_sprite.get());
    }
  }
  // The first row shows at y 100 before any scrolling, the close button above the panel.
  auto first = load()._dic.at(1)->getBounds(nullptr);
  EXPECT_FLOAT_EQ(first.y, 100);
  EXPECT_FLOAT_EQ(first.x, 150);
  EXPECT_FLOAT_EQ(load().btn_close->x, 640);
  EXPECT_FLOAT_EQ(load().btn_close->y, 30);
  EXPECT_GT(Global::root().childIndex(load().btn_close.get()), Global::root().childIndex(load().container.get()));
}

TEST_F(LevelSelect, EveryShowingRebuildsTheButtonsFromTheSaveRecord) {
  openWithStage(1);
  auto firstButton = load()._dic.at(1);
  tapOn(load().btn_close);
  ASSERT_EQ(Global_STATUS::STATUS, 61);
  EXPECT_TRUE(load()._dic.empty());
  EXPECT_EQ(firstButton->parent(), nullptr) << "the old buttons are dropped";
  Global::so->setStage(3);
  tapOn(Global::_title->btn_load);
  ASSERT_EQ(Global_STATUS::STATUS, 62);
  EXPECT_NE(load()._dic.at(1), firstButton);
  EXPECT_EQ(load().main_sprite->numChildren(), 30u);
  for (int i = 1; i <= 30; ++i) EXPECT_EQ(load()._dic.at(i)->i_position, i <= 3 ? 1 : 0) << i;
}

TEST_F(LevelSelect, ScrollingFromBetweenTheButtonsReachesTheLastRow) {
  openWithStage(31);
  auto& box = *load().container;
  // 100 free above, six rows (the last ends at 600 + 100), 50 free below, in a 480-high panel.
  EXPECT_FLOAT_EQ(box.maxScrollY(), 100 + 700 + 50 - 480);
  EXPECT_FLOAT_EQ(box.scrollY(), 0);
  game->drag(100, 440, 100, 40);  // the left margin, clear of the buttons
  EXPECT_EQ(Global_STATUS::STATUS, 62) << "a drag between the buttons enters nothing";
  game->drag(100, 440, 100, 40);
  EXPECT_FLOAT_EQ(box.scrollY(), box.maxScrollY());
  auto last = roomPoint(30);
  EXPECT_FLOAT_EQ(last.y + load()._dic.at(30)->height() / 2, 480 - 50) << "the last row ends above the free space";
  EXPECT_EQ(game->stage().hitTest({last.x, last.y}), load()._dic.at(30).get()) << "and takes touches there";
  EXPECT_EQ(load()._dic.at(30)->i_position, 1);
  // The close button does not scroll.
  EXPECT_FLOAT_EQ(load().btn_close->getBounds(nullptr).y, 30);

  // Closing and opening again starts from the top with new buttons.
  tapOn(load().btn_close);
  tapOn(Global::_title->btn_load);
  EXPECT_FLOAT_EQ(box.scrollY(), 0);
}

// On the desktop the mouse wheel scrolls the list, through the same input router as the mouse's
// touches; a drag that starts on a button still enters that room at its begin.
TEST_F(LevelSelect, TheMouseWheelScrollsTheListAndADragFromAButtonEntersTheRoom) {
  openWithStage(31);
  auto& box = *load().container;
  // A 1200 x 720 window: the stage at scale 1.5, no bars.
  eng::sdl::WindowGeometry g;
  g.winW = g.outW = 1200;
  g.winH = g.outH = 720;
  g.box = eng::sdl::fitLetterbox(1200, 720, 800, 480);
  eng::sdl::InputRouter router;
  auto wheel = [&](float notches, int wx, int wy) {
    SDL_Event ev{};
    ev.type = SDL_MOUSEWHEEL;
    ev.wheel.y = static_cast<Sint32>(notches);
    ev.wheel.preciseY = notches;
    ev.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    ev.wheel.mouseX = wx;
    ev.wheel.mouseY = wy;
    router.handle(ev, game->stage(), g);
  };
  const auto onButton = roomPoint(8);  // over a button: the wheel scrolls all the same
  wheel(-1, static_cast<int>(onButton.x * 1.5f), static_cast<int>(onButton.y * 1.5f));
  EXPECT_FLOAT_EQ(box.scrollY(), eng::sdl::InputRouter::WHEEL_STEP) << "towards the user: further down";
  EXPECT_EQ(Global_STATUS::STATUS, 62) << "scrolling enters nothing";
  wheel(-10, 150, 600);
  EXPECT_FLOAT_EQ(box.scrollY(), box.maxScrollY()) << "no further than the last row";
  wheel(1, 150, 600);
  EXPECT_FLOAT_EQ(box.scrollY(), box.maxScrollY() - eng::sdl::InputRouter::WHEEL_STEP);
  const float before = box.scrollY();
  const auto close = centre(load().btn_close);
  wheel(-1, static_cast<int>(close.x * 1.5f), static_cast<int>(close.y * 1.5f));
  EXPECT_FLOAT_EQ(box.scrollY(), before) << "the close button lies over the list, not in it";
  wheel(-10, 150, 600);
  tapRoom(29);  // what the wheel brought into sight takes the touch
  EXPECT_EQ(Global_STATUS::STATUS, 29);

  game.reset();
  openWithStage(31);
  auto from = roomPoint(3);
  game->drag(from.x, from.y, from.x, from.y - 200);
  EXPECT_EQ(Global_STATUS::STATUS, 3) << "the touch's begin on the button entered the room";
}

// An open room's button enters that room fresh when the room is in the game; a room not built yet
// only clicks and hides the banner.
TEST_F(LevelSelect, OpenRoomButtonEntersTheRoomFresh) {
  for (int room : {1, 5, 11, 29, 30}) {
    SCOPED_TRACE("room " + std::to_string(room));
    TearDown();
    SetUp();
    openWithStage(31);
    if (room > 20) {
      game->drag(100, 440, 100, 40);
      game->drag(100, 440, 100, 40);
    }
    Global::count_hint = 2, Global::turn_hint = 2;
    tapRoom(room);
    EXPECT_TRUE(bannerHidden());
    EXPECT_EQ(plays("sound_btn"), 1);
    EXPECT_EQ(plays("sound_key"), 0);
    if (Rooms::built(room)) {
      EXPECT_EQ(Global_STATUS::STATUS, room);
      EXPECT_FALSE(onRoot(load().container));
      EXPECT_FALSE(onRoot(load().btn_close));
      EXPECT_TRUE(load()._dic.empty());
      EXPECT_EQ(Global::count_hint, room == 1 ? 2 : 0) << "the room's hints start afresh";
    } else {
      EXPECT_EQ(Global_STATUS::STATUS, 62);
      EXPECT_TRUE(onRoot(load().container));
      EXPECT_EQ(load()._dic.size(), 30u);
    }
  }
}

TEST_F(LevelSelect, ClosingByButtonOrBackKeyReturnsToTheTitle) {
  for (bool byKey : {false, true}) {
    SCOPED_TRACE(byKey ? "back key" : "close button");
    TearDown();
    SetUp();
    openWithStage(4);
    if (byKey) {
      EXPECT_TRUE(game->back());
    } else {
      tapOn(load().btn_close);
    }
    EXPECT_EQ(Global_STATUS::STATUS, 61);
    EXPECT_TRUE(onRoot(Global::_title->btn_start));
    EXPECT_FALSE(onRoot(load().container));
    EXPECT_FALSE(onRoot(load().btn_close));
    EXPECT_EQ(plays("sound_btn"), byKey ? 0 : 1);
    EXPECT_EQ(plays("bgm_title"), 0) << "the title music runs on";
    // The handler stays registered but does nothing away from the level select.
    EXPECT_TRUE(Global::_game->has<&Load::touch_event>(eng::EventType::Touch, Global::_load.get()));
  }
}

class NoticePopup : public LevelSelect {};

TEST_F(NoticePopup, ALockedRoomShowsTheNoticeWhichCoversTheButtons) {
  openWithStage(1);
  tapRoom(2);
  EXPECT_TRUE(bannerHidden());
  EXPECT_EQ(plays("sound_key"), 1);
  EXPECT_EQ(plays("sound_btn"), 0);
  EXPECT_TRUE(notice().shown());
  EXPECT_FALSE(Global::nextStageOn);
  EXPECT_EQ(Global_STATUS::STATUS, 62);
  EXPECT_EQ(notice().p_text->text(), "이전 스테이지를 먼저 클리어해주세요.");
  EXPECT_FLOAT_EQ(notice().btn_back->x, (800 - notice().btn_back->width()) / 2);
  EXPECT_FLOAT_EQ(notice().btn_back->y, 280);
  EXPECT_FLOAT_EQ(notice().p_text->y, 100);
  EXPECT_NEAR(notice()._quad->alpha, 0.8, 1e-6);

  // The notice's layer takes every touch: neither a second locked room, the open room nor the
  // close button can be reached.
  game->sounds().clear();
  for (int i : {3, 1}) tapRoom(i);
  tapOn(load().btn_close);
  EXPECT_EQ(plays("sound_key"), 0);
  EXPECT_EQ(Global_STATUS::STATUS, 62);
  EXPECT_EQ(Global::root().childIndex(notice()._quad.get()), Global::root().childIndex(notice().p_text.get()) - 1);
}

TEST_F(NoticePopup, BackButtonClosesTheNoticeAndReleasesTheGates) {
  for (bool effect : {true, false}) {
    SCOPED_TRACE(effect ? "effects on" : "effects off");
    TearDown();
    SetUp();
    openWithStage(1, effect);
    tapRoom(7);
    ASSERT_TRUE(notice().shown());
    Global::_stage17->s_flag = true;
    game->sounds().clear();
    tapOn(notice().btn_back);
    EXPECT_FALSE(notice().shown());
    EXPECT_TRUE(Global::nextStageOn);
    EXPECT_FALSE(Global::_stage17->s_flag);
    EXPECT_EQ(plays("sound_btn"), effect ? 1 : 0);
    EXPECT_EQ(Global_STATUS::STATUS, 62) << "the level select is still there beneath";
    // The buttons answer again.
    tapRoom(2);
    EXPECT_TRUE(notice().shown());
  }
}

// The back key on the level select while the notice is open takes the notice away with the level
// select, so nothing is left under the title and the input gate is open again.
TEST_F(NoticePopup, BackKeyWithTheNoticeOpenLeavesNothingUnderTheTitle) {
  openWithStage(1);
  tapRoom(30 - 25);  // room 5, locked
  ASSERT_TRUE(notice().shown());
  Global::_stage17->s_flag = true;
  EXPECT_TRUE(game->back());
  EXPECT_EQ(Global_STATUS::STATUS, 61);
  EXPECT_FALSE(notice().shown());
  for (const eng::DisplayObjectPtr& o : {eng::DisplayObjectPtr(notice()._quad), eng::DisplayObjectPtr(notice().p_text),
                                         eng::DisplayObjectPtr(notice().btn_back)})
    EXPECT_FALSE(onRoot(o));
  EXPECT_TRUE(Global::nextStageOn);
  EXPECT_FALSE(Global::_stage17->s_flag);
  EXPECT_EQ(plays("sound_btn"), 0);
  // The title answers at once.
  tapOn(Global::_title->btn_credit);
  EXPECT_EQ(Global_STATUS::STATUS, 63);
}

}  // namespace
