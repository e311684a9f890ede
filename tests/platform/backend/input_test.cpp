// SDL input to stage input: positions through the letterbox (and high-density windows), the
// touch phases, one finger at a time, lost touches, the back key and the window keys.
#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "core/engine.h"
#include "sdl/input.h"

using eng::sdl::InputRouter;
using eng::sdl::WindowGeometry;

namespace {

struct Heard {
  eng::TouchPhase phase;
  float x, y;
};

class InputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::engine().reset();
    stage_ = std::make_shared<eng::Stage>(800, 480);
    stage_->addEventListener(eng::EventType::Touch, {this, &touchTag}, [this](eng::Event& e) {
      auto& t = static_cast<eng::TouchEvent&>(e);
      heard_.push_back({t.phase, t.global.x, t.global.y});
    });
    stage_->addEventListener(eng::EventType::KeyDown, {this, &keyTag}, [this](eng::Event& e) {
      keys_.push_back(static_cast<eng::KeyEvent&>(e).keyCode);
    });
    // A 1000 x 480 window drawn at twice its size (a high-density screen): 2000 x 960 output
    // pixels, the stage at scale 2 between bars 200 output pixels wide.
    geo_.winW = 1000;
    geo_.winH = 480;
    geo_.outW = 2000;
    geo_.outH = 960;
    geo_.box = eng::sdl::fitLetterbox(2000, 960, 800, 480);
  }
  // A touch left in progress would keep the stage alive through its own touch target.
  void TearDown() override { router_.release(*stage_); }
  InputRouter::Action send(const SDL_Event& ev) { return router_.handle(ev, *stage_, geo_); }
  SDL_Event mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event ev{};
    ev.type = type;
    if (type == SDL_MOUSEMOTION) {
      ev.motion.x = x;
      ev.motion.y = y;
      ev.motion.which = which;
      ev.motion.state = SDL_BUTTON_LMASK;
    } else {
      ev.button.x = x;
      ev.button.y = y;
      ev.button.button = button;
      ev.button.which = which;
    }
    return ev;
  }
  SDL_Event finger(Uint32 type, SDL_FingerID id, float nx, float ny) {
    SDL_Event ev{};
    ev.type = type;
    ev.tfinger.fingerId = id;
    ev.tfinger.x = nx;
    ev.tfinger.y = ny;
    return ev;
  }
  SDL_Event key(SDL_Keycode k, bool repeat = false) {
    SDL_Event ev{};
    ev.type = SDL_KEYDOWN;
    ev.key.keysym.sym = k;
    ev.key.repeat = repeat ? 1 : 0;
    return ev;
  }
  void expectHeard(size_t i, eng::TouchPhase phase, float x, float y) {
    ASSERT_LT(i, heard_.size());
    EXPECT_EQ(heard_[i].phase, phase) << "touch " << i;
    EXPECT_NEAR(heard_[i].x, x, 0.01) << "touch " << i;
    EXPECT_NEAR(heard_[i].y, y, 0.01) << "touch " << i;
  }
  static inline const char touchTag = 0, keyTag = 0;
  std::shared_ptr<eng::Stage> stage_;
  InputRouter router_;
  WindowGeometry geo_;
  std::vector<Heard> heard_;
  std::vector<int> keys_;
};

TEST_F(InputTest, MousePositionsGoThroughTheLetterbox) {
  // Window (100, 0) is output (200, 0), the stage's top-left corner; window (500, 240) its middle.
  EXPECT_NEAR(geo_.windowToStage(100, 0).x, 0, 1e-3);
  EXPECT_NEAR(geo_.windowToStage(500, 240).x, 400, 1e-3);
  EXPECT_NEAR(geo_.windowToStage(500, 240).y, 240, 1e-3);
  EXPECT_NEAR(geo_.normalizedToStage(0.5f, 0.5f).x, 400, 1e-3);
  EXPECT_NEAR(geo_.normalizedToStage(0.9f, 0.0f).x, 800, 1e-3);
}

TEST_F(InputTest, LeftButtonIsATouch) {
  send(mouse(SDL_MOUSEMOTION, 300, 100));  // no touch yet: nothing
  send(mouse(SDL_MOUSEBUTTONDOWN, 500, 240));
  send(mouse(SDL_MOUSEMOTION, 510, 250));
  send(mouse(SDL_MOUSEBUTTONUP, 520, 260));
  send(mouse(SDL_MOUSEMOTION, 530, 260));  // after the end: nothing
  ASSERT_EQ(heard_.size(), 3u);
  expectHeard(0, eng::TouchPhase::Began, 400, 240);
  expectHeard(1, eng::TouchPhase::Moved, 410, 250);
  expectHeard(2, eng::TouchPhase::Ended, 420, 260);
}

TEST_F(InputTest, OtherButtonsAndTouchMadeMouseEventsAreIgnored) {
  send(mouse(SDL_MOUSEBUTTONDOWN, 500, 240, SDL_BUTTON_RIGHT));
  send(mouse(SDL_MOUSEBUTTONUP, 500, 240, SDL_BUTTON_RIGHT));
  send(mouse(SDL_MOUSEBUTTONDOWN, 500, 240, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID));
  send(mouse(SDL_MOUSEBUTTONUP, 500, 240, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID));
  EXPECT_TRUE(heard_.empty());
}

TEST_F(InputTest, FingersAreTouchesOneAtATime) {
  send(finger(SDL_FINGERDOWN, 7, 0.5f, 0.5f));
  send(finger(SDL_FINGERDOWN, 8, 0.2f, 0.2f));    // a second finger: ignored
  send(finger(SDL_FINGERMOTION, 8, 0.3f, 0.3f));  // ignored
  send(finger(SDL_FINGERMOTION, 7, 0.6f, 0.5f));
  send(finger(SDL_FINGERUP, 8, 0.3f, 0.3f));  // ignored
  send(finger(SDL_FINGERUP, 7, 0.6f, 0.25f));
  ASSERT_EQ(heard_.size(), 3u);
  expectHeard(0, eng::TouchPhase::Began, 400, 240);
  expectHeard(1, eng::TouchPhase::Moved, 500, 240);
  expectHeard(2, eng::TouchPhase::Ended, 500, 120);
  // Finger 0 and the mouse are different touches.
  send(finger(SDL_FINGERDOWN, 0, 0.5f, 0.5f));
  send(mouse(SDL_MOUSEBUTTONUP, 500, 240));  // not the finger's end
  EXPECT_EQ(heard_.size(), 4u);
  send(finger(SDL_FINGERUP, 0, 0.5f, 0.5f));
  EXPECT_EQ(heard_.size(), 5u);
}

// A touch whose end never comes (the window lost focus) ends where it was, so the next one works.
TEST_F(InputTest, LostTouchEndsWhereItWas) {
  send(mouse(SDL_MOUSEBUTTONDOWN, 500, 240));
  send(mouse(SDL_MOUSEMOTION, 520, 240));
  SDL_Event focus{};
  focus.type = SDL_WINDOWEVENT;
  focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  send(focus);
  EXPECT_FALSE(router_.touching());
  ASSERT_EQ(heard_.size(), 3u);
  expectHeard(2, eng::TouchPhase::Ended, 420, 240);
  // A new press while the router still thinks a press is down also ends the old one first.
  send(mouse(SDL_MOUSEBUTTONDOWN, 100, 0));
  send(mouse(SDL_MOUSEBUTTONDOWN, 500, 240));
  ASSERT_EQ(heard_.size(), 6u);
  expectHeard(3, eng::TouchPhase::Began, 0, 0);
  expectHeard(4, eng::TouchPhase::Ended, 0, 0);
  expectHeard(5, eng::TouchPhase::Began, 400, 240);
}

TEST_F(InputTest, EscapeAndThePlatformBackKeyAreTheBackKey) {
  send(key(SDLK_ESCAPE));
  send(key(SDLK_AC_BACK));
  send(key(SDLK_ESCAPE, true));  // a held key repeats: one back per press
  send(key(SDLK_a));
  EXPECT_EQ(keys_, (std::vector<int>{eng::KEY_BACK, eng::KEY_BACK}));
}

TEST_F(InputTest, BackKeyGoesNowhereWhileBlocked) {
  bool blocked = true;
  router_.backBlocked = [&] { return blocked; };
  send(key(SDLK_ESCAPE));
  EXPECT_TRUE(keys_.empty());
  blocked = false;
  send(key(SDLK_ESCAPE));
  EXPECT_EQ(keys_.size(), 1u);
}

TEST_F(InputTest, WindowKeysAndClose) {
  EXPECT_EQ(send(key(SDLK_F11)), InputRouter::Action::ToggleFullScreen);
  EXPECT_EQ(send(key(SDLK_F11, true)), InputRouter::Action::None);
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  EXPECT_EQ(send(quit), InputRouter::Action::Quit);
  EXPECT_TRUE(keys_.empty());
}

}  // namespace
