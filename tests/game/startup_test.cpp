// Start-up: the save record's defaults, the boot screen's timing, one root state, the shared HUD.
#include <gtest/gtest.h>

#include "Game.h"
#include "Global.h"
#include "Global_STATUS.h"
#include "Logo.h"
#include "Main.h"
#include "com/ProgressBar.h"
#include "core/engine.h"
#include "game_fixture.h"

using Startup = GameTest;

TEST_F(Startup, FirstRunFillsEveryDefaultAndAPartialRecordKeepsItsValues) {
  struct Case {
    const char* name;
    const char* record;
    int stage, ads;
    bool sound, effect;
  };
  const Case cases[] = {
      {"fresh", "", 0, 0, true, true},
      {"some fields", "stage=12\nsound=false\n", 12, 0, false, true},
      {"all fields", "stage=31\nads=7\nsound=false\neffect=false\n", 31, 7, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    if (*c.record) writeSave(c.record);
    auto& g = start();
    g.wait(1000);  // the boot screen is made 500 ms in
    ASSERT_TRUE(Global::so->record().has("stage"));
    EXPECT_EQ(Global::so->stage(), c.stage);
    EXPECT_EQ(Global::so->ads(), c.ads);
    EXPECT_EQ(Global::so->sound(), c.sound);
    EXPECT_EQ(Global::so->effect(), c.effect);
  }
}

TEST_F(Startup, BootScreenShowsItsDecorationsOnTimeAndHandsOverOnceAfterTheFade) {
  auto& g = start();
  // The display is set up 500 ms after the engine starts; the boot screen becomes current then.
  Logo* logo = nullptr;
  for (int i = 0; i < 60 && !logo; ++i) {
    g.frames(1);
    logo = dynamic_cast<Logo*>(g.app().currentState().get());
  }
  ASSERT_NE(logo, nullptr);
  std::weak_ptr<eng::State> weakLogo = g.app().currentState();
  const double start = eng::engine().now();
  EXPECT_FALSE(logo->hasChild(logo->_rose1.get()));
  g.wait(100 + 17);
  EXPECT_TRUE(logo->hasChild(logo->_rose1.get()));
  EXPECT_FALSE(logo->hasChild(logo->_rose2.get()));
  g.wait(150);
  EXPECT_TRUE(logo->hasChild(logo->_rose2.get()));
  g.wait(150);
  EXPECT_TRUE(logo->hasChild(logo->_rose3.get()));

  // The back key during loading and the fade is consumed and does nothing else.
  EXPECT_TRUE(g.back());
  EXPECT_EQ(Global_STATUS::STATUS, 0);

  // Loading ends; the root state is made once and becomes current no earlier than 1 s later.
  double loadedAt = -1;
  std::shared_ptr<Game> made;
  for (int i = 0; i < 600 && loadedAt < 0; ++i) {
    g.frames(1);
    if (Global::_game) {
      loadedAt = eng::engine().now();
      made = Global::_game;
    }
  }
  ASSERT_GE(loadedAt, start);
  while (g.app().currentState() != Global::_game && eng::engine().now() < loadedAt + 3000) {
    g.frames(1);
    EXPECT_EQ(Global::_game, made);
  }
  EXPECT_GE(eng::engine().now() - loadedAt, 1000 - 20);
  EXPECT_EQ(g.app().currentState(), Global::_game);
  // The boot screen has left the stage (and, with nothing else holding it, is gone).
  EXPECT_TRUE(weakLogo.expired() || !weakLogo.lock()->onStage());
  EXPECT_TRUE(Global::_asset->errors().empty()) << Global::_asset->errors().front();
}

TEST_F(Startup, RootStateBuildsTheSharedHudAndEveryScreenBeforeTheFirstTouch) {
  startAtTitle();
  ASSERT_TRUE(Global::_game);
  EXPECT_EQ(Global::_game->childAt(0), Global::img_back);
  EXPECT_FALSE(Global::char_devil->visible);
  EXPECT_FLOAT_EQ(Global::_quad->alpha, 0.8f);
  EXPECT_FLOAT_EQ(Global::btn_hint->x, 710);
  EXPECT_FLOAT_EQ(Global::text_sub2->y, 90);
  for (int d = 1; d <= 9; ++d) EXPECT_EQ(Global::padKey(d)->i_position, d);
  EXPECT_TRUE(Global::_title && Global::_credit && Global::_intro && Global::_load && Global::_notice &&
              Global::_common && Global::_stage1 && Global::_stage30 && Global::_end && Global::_textContent &&
              Global::_popUp && Global::_hint && Global::_talk && Global::ads_reward);
  EXPECT_EQ(Global_STATUS::STATUS, Global_STATUS::STATUS_TITLE);
}

TEST(ProgressBar, RatioClampsAndScalesTheBarOnly) {
  ProgressBar bar(700, 10);
  EXPECT_FLOAT_EQ(bar.mBar->x, 2);
  EXPECT_FLOAT_EQ(bar.mBar->width(), 0);
  struct Case {
    float in, out;
  };
  for (auto c : {Case{-0.5f, 0}, Case{0.25f, 0.25f}, Case{1.5f, 1}}) {
    bar.setRatio(c.in);
    EXPECT_FLOAT_EQ(bar.ratio(), c.out);
  }
  EXPECT_FLOAT_EQ(bar.mBar->width(), 696);
  EXPECT_FLOAT_EQ(bar.mBackground->width(), 700);
}
