#pragma once
// The real game booted headless: a virtual clock advanced in frames, synthetic touches, the back
// key and screenshots. The replay tool and the game tests drive whole flows through it.
#include <memory>
#include <string>

#include "core/stage.h"
#include "headless/headless.h"
#include "media/sound.h"
#include "services/services.h"

class Main;

class HeadlessGame {
 public:
  // contentDir: the built content; saveDir: the save record's folder (kept as it is).
  HeadlessGame(const std::string& contentDir, const std::string& saveDir);
  ~HeadlessGame();
  HeadlessGame(const HeadlessGame&) = delete;
  HeadlessGame& operator=(const HeadlessGame&) = delete;

  static constexpr double FRAME_MS = 1000.0 / 60.0;
  // Advances the virtual clock by ms, in frames of 1/60 s.
  void wait(double ms);
  void frames(int n);
  // Runs until the title is on screen (the boot and loading take a little over 2 s).
  bool bootToTitle(double maxMs = 20000);

  void down(float x, float y);
  void move(float x, float y);
  void up(float x, float y);
  void tap(float x, float y);
  void drag(float x1, float y1, float x2, float y2, int steps = 8);
  bool back();

  // The stage as a PNG at pngPath; false, with the reason in *why when given, when it cannot be
  // written (a named pipe or a folder in its place is refused, never waited on).
  bool shot(const std::string& pngPath, std::string* why = nullptr);
  eng::Stage& stage();
  Main& app() { return *app_; }
  eng::RecordingSoundSink& sounds() { return *backend_->sounds; }
  eng::Fakes& fakes() { return backend_->fakes; }
  eng::Headless& backend() { return *backend_; }

 private:
  std::unique_ptr<eng::Headless> backend_;
  std::unique_ptr<Main> app_;
  double carry_ = 0;
};

// The folder of the built content: $THIRTY_ROOMS_CONTENT, else <exe dir>/content, else the
// installed share folder next to the executable's bin folder.
std::string findContentDir(const char* argv0);
