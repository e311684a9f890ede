#pragma once
// The desktop build: one SDL window showing the 800 x 480 stage letterboxed, the mouse and touch
// screen as touches, Escape as the back key, F11 between full screen and a window.
// The game includes this header only from its desktop entry point; it pulls in no SDL header.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "core/state.h"

namespace eng::sdl {

struct DesktopOptions {
  std::string contentDir;        // the built content folder (pictures/, sound/, font/ ...)
  std::string saveDir;           // the save record's folder; made if missing
  // Open full screen. Otherwise the game opens in a window that fits the screen: its own
  // full-screen request at start-up is a phone's behaviour, answered "no" here; F11 toggles.
  bool startFullScreen = false;
  float windowScale = 1.5f;      // window = stage size x this, made smaller when the screen is
  bool vsync = true;             // else frames are paced with a sleep to about 60 a second
  std::string title = "Thirty Rooms";
};

// What runDesktop returns, after saying so on stderr, when there is no display: SDL started only
// a window-less video driver ("offscreen" or "dummy") and none was asked for in SDL_VIDEODRIVER,
// so the game would run unseen until killed.
constexpr int kNoDisplayExitCode = 5;

// Runs the game until its window closes or it calls Device::exit, and returns the exit code.
// Before makeApp runs, the content root, the font engine, the image decoder and the desktop
// services are in place (the application's constructor uses them); the application's sounds go
// to SDL_mixer. The application is destroyed before this returns.
int runDesktop(std::function<std::unique_ptr<Application>()> makeApp, const DesktopOptions& options);

// Frames drawn and presented by runDesktop since the program started. A frame is drawn only when
// the stage would look different from the one on screen, or the window needs it again.
uint64_t presentedFrames();

}  // namespace eng::sdl
