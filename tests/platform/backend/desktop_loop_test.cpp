// The desktop main loop on SDL's window-less "dummy" video driver: what is installed before the
// application is made, input reaching the stage, the overlay kept on top, and the two ways out
// (the game's exit with its code, and closing the window), each destroying the application.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "assets/assets.h"
#include "backend_support.h"
#include "core/engine.h"
#include "core/fonts.h"
#include "core/log.h"
#include "sdl/desktop.h"
#include "sdl/desktop_services.h"
#include "services/services.h"

namespace {

struct Seen {
  bool servicesBeforeApp = false, decoderBeforeApp = false, contentRootBeforeApp = false;
  bool destroyed = false, overlayOnTop = false;
  std::vector<eng::Point> touches;
};

class LoopApp : public eng::Application {
 public:
  LoopApp(Seen& seen, std::function<void(LoopApp&)> script) : Application(800, 480), seen_(seen), script_(script) {}
  ~LoopApp() override { seen_.destroyed = true; }
  void initialize() override {
    stage().addEventListener(eng::EventType::Touch, {this, this}, [this](eng::Event& e) {
      auto& t = static_cast<eng::TouchEvent&>(e);
      if (t.phase == eng::TouchPhase::Began) seen_.touches.push_back(t.global);
    });
    stage().addChild(eng::Quad::make(800, 480, 0x203040));
    script_(*this);
  }
  Seen& seen_;
  std::function<void(LoopApp&)> script_;
};

class DesktopLoop : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    eng::engine().reset();
    opt_.contentDir = backend_test::freshTestDir().string();
    opt_.saveDir = opt_.contentDir + "/save";
  }
  void TearDown() override {
    unsetenv("SDL_VIDEODRIVER");
    unsetenv("SDL_AUDIODRIVER");
  }
  int run(std::function<void(LoopApp&)> script) {
    return eng::sdl::runDesktop(
        [&]() -> std::unique_ptr<eng::Application> {
          auto& sv = eng::Services::get();
          seen_.servicesBeforeApp = std::dynamic_pointer_cast<eng::sdl::DesktopDevice>(sv.device) &&
                                    std::dynamic_pointer_cast<eng::sdl::DesktopFirstAdNetwork>(sv.first) &&
                                    std::dynamic_pointer_cast<eng::sdl::DesktopSecondAdNetwork>(sv.second) &&
                                    std::dynamic_pointer_cast<eng::sdl::DesktopShareSheet>(sv.share);
          std::string err;
          eng::decodeImage("/no/such/picture.png", err);
          seen_.decoderBeforeApp = err.find("no image decoder") == std::string::npos;
          seen_.contentRootBeforeApp = eng::contentRoot() == opt_.contentDir;
          return std::make_unique<LoopApp>(seen_, script);
        },
        opt_);
  }
  eng::sdl::DesktopOptions opt_;
  Seen seen_;
};

void push(const SDL_Event& ev) {
  SDL_Event copy = ev;
  SDL_PushEvent(&copy);
}

TEST_F(DesktopLoop, GameExitEndsTheLoopWithItsCode) {
  int code = run([this](LoopApp& app) {
    // Something the game puts on the stage after the overlay: the overlay is raised over it.
    eng::setTimeout([this, &app] {
      auto& st = app.stage();
      seen_.overlayOnTop = st.numChildren() > 0 && st.childAt(st.numChildren() - 1)->name == "ad-overlay";
      eng::Services::get().device->exit(5);
    }, 200);
  });
  EXPECT_EQ(code, 5);
  EXPECT_TRUE(seen_.servicesBeforeApp);
  EXPECT_TRUE(seen_.decoderBeforeApp);
  EXPECT_TRUE(seen_.contentRootBeforeApp);
  EXPECT_TRUE(seen_.overlayOnTop);
  EXPECT_TRUE(seen_.destroyed);
  EXPECT_EQ(eng::Services::get().device, nullptr) << "the desktop services leave with the window";
  EXPECT_TRUE(std::filesystem::is_directory(opt_.saveDir));
}

TEST_F(DesktopLoop, MouseReachesTheStageAndClosingTheWindowEndsWithZero) {
  opt_.windowScale = 1;  // window units are stage units
  int code = run([](LoopApp&) {
    SDL_Event down{};
    down.type = SDL_MOUSEBUTTONDOWN;
    down.button.button = SDL_BUTTON_LEFT;
    down.button.x = 120;
    down.button.y = 90;
    push(down);
    SDL_Event up = down;
    up.type = SDL_MOUSEBUTTONUP;
    push(up);
    eng::setTimeout([] {
      SDL_Event quit{};
      quit.type = SDL_QUIT;
      push(quit);
    }, 100);
  });
  EXPECT_EQ(code, 0);
  EXPECT_TRUE(seen_.destroyed);
  ASSERT_EQ(seen_.touches.size(), 1u);
  EXPECT_NEAR(seen_.touches[0].x, 120, 0.01);
  EXPECT_NEAR(seen_.touches[0].y, 90, 0.01);
}

// The game asks for full screen at start. A window started as one stays a window, and that is
// no failure (the game logs a failed request); started full screen, the window is full screen.
TEST_F(DesktopLoop, TheGamesFullScreenRequestFailsOnlyWhenFullScreenDoes) {
  for (bool startFullScreen : {false, true}) {
    SCOPED_TRACE(startFullScreen ? "--fullscreen" : "in a window");
    eng::engine().reset();
    opt_.startFullScreen = startFullScreen;
    bool answer = false, full = !startFullScreen;
    std::vector<std::string> lines;
    eng::setLogSink([&](const std::string& line) { lines.push_back(line); });
    int code = run([&](LoopApp&) {
      auto device = eng::Services::get().device;
      answer = device->requestFullScreen();
      full = std::dynamic_pointer_cast<eng::sdl::DesktopDevice>(device)->fullScreen();
      device->exit(0);
    });
    eng::setLogSink(nullptr);
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(answer) << "the request was answered as failed";
    EXPECT_EQ(full, startFullScreen);
    for (const std::string& line : lines) EXPECT_EQ(line.find("full screen"), std::string::npos) << line;
  }
}

// A still stage is drawn once and then left alone until something on it changes; a timer due
// while the loop sleeps still comes on time.
TEST_F(DesktopLoop, AStillStageIsDrawnOnceAndAChangeOnceMore) {
  uint64_t atStart = 0, still = 0, moved = 0;
  Uint64 startTicks = 0, timerTicks = 0;
  std::shared_ptr<eng::Quad> quad;
  int code = run([&](LoopApp& app) {
    quad = eng::Quad::make(100, 100, 0xFF0000);
    app.stage().addChild(quad);
    atStart = eng::sdl::presentedFrames();
    startTicks = SDL_GetTicks64();
    eng::setTimeout([&] {
      timerTicks = SDL_GetTicks64();
      still = eng::sdl::presentedFrames();
      quad->x = 50;
    }, 600);
    eng::setTimeout([&] {
      moved = eng::sdl::presentedFrames();
      eng::Services::get().device->exit(0);
    }, 900);
  });
  EXPECT_EQ(code, 0);
  EXPECT_LE(still - atStart, 2u) << "frames drawn for a stage that did not change";
  EXPECT_GE(still - atStart, 1u) << "the first frame is drawn";
  EXPECT_EQ(moved - still, 1u) << "one frame for the move";
  // Six wakes of a clock held back to 100 ms a step would take two seconds.
  EXPECT_LT(timerTicks - startTicks, 1200u) << "the timer came late after the idle wait";
}

}  // namespace
