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
  bool startFullScreen = false;  // open full screen at once (the game also asks for it at start)
  bool windowed = false;         // answer the game's full-screen request with "no": stay in a window
  float windowScale = 1.5f;      // window = stage size x this, made smaller when the screen is
  bool vsync = true;             // else frames are paced with a sleep to about 60 a second
  std::string title = "Thirty Rooms";
};

// Runs the game until its window closes or it calls Device::exit, and returns the exit code.
// Before makeApp runs, the content root, the font engine, the image decoder and the desktop
// services are in place (the application's constructor uses them); the application's sounds go
// to SDL_mixer. The application is destroyed before this returns.
int runDesktop(std::function<std::unique_ptr<Application>()> makeApp, const DesktopOptions& options);

// Frames drawn and presented by runDesktop since the program started. A frame is drawn only when
// the stage would look different from the one on screen, or the window needs it again.
uint64_t presentedFrames();

}  // namespace eng::sdl
