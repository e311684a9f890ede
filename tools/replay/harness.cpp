/*
 * Runs the real game without a window, on a clock that moves only when a caller asks for frames.
 * The constructor resets the shared engine, builds the backend and starts the app on it; touches
 * and keys then go to the app's stage, and pictures come from the backend. Since the engine is
 * shared by the whole process, two games must not overlap.
 */
#include "harness.h"

#include <filesystem>

#include "Main.h"
#include "Global_STATUS.h"
#include "core/engine.h"

HeadlessGame::HeadlessGame(const std::string& contentDir, const std::string& saveDir) {
  eng::engine().reset();
  backend_ = std::make_unique<eng::Headless>(contentDir);
  app_ = std::make_unique<Main>(saveDir);
  // The recording sink is in place before start(), so sounds from the first moment are caught.
  app_->sounds().setSink(backend_->sounds);
  app_->start();
}

HeadlessGame::~HeadlessGame() {
  // The app is released while the engine and backend still stand; then the engine is emptied for
  // the next game.
  app_.reset();
  eng::engine().reset();
}

void HeadlessGame::wait(double ms) {
  carry_ += ms;
  // Time short of a frame is carried to the next call: two waits of 10 ms run one frame and keep
  // about 3.33 ms. The small margin stops rounding from losing a frame when the sum is a whole
  // number of them, as with 100 ms and six frames.
  while (carry_ >= FRAME_MS - 1e-9) {
    eng::engine().advance(FRAME_MS);
    carry_ -= FRAME_MS;
  }
}

void HeadlessGame::frames(int n) {
  for (int i = 0; i < n; ++i) eng::engine().advance(FRAME_MS);
}

bool HeadlessGame::bootToTitle(double maxMs) {
  for (double t = 0; t < maxMs; t += FRAME_MS) {
    if (Global_STATUS::STATUS == Global_STATUS::STATUS_TITLE) return true;
    frames(1);
  }
  return Global_STATUS::STATUS == Global_STATUS::STATUS_TITLE;
}

eng::Stage& HeadlessGame::stage() { return app_->stage(); }

void HeadlessGame::down(float x, float y) { stage().touchDown(x, y); }
void HeadlessGame::move(float x, float y) { stage().touchMove(x, y); }
void HeadlessGame::up(float x, float y) { stage().touchUp(x, y); }

void HeadlessGame::tap(float x, float y) {
  down(x, y);
  // Press and release fall in different frames, so the game runs once with the finger down.
  frames(1);
  up(x, y);
}

void HeadlessGame::drag(float x1, float y1, float x2, float y2, int steps) {
  down(x1, y1);
  for (int i = 1; i <= steps; ++i) {
    frames(1);
    // t reaches 1 on the last step, so the final move lands on the end point before the release.
    float t = static_cast<float>(i) / static_cast<float>(steps);
    move(x1 + (x2 - x1) * t, y1 + (y2 - y1) * t);
  }
  frames(1);
  up(x2, y2);
}

bool HeadlessGame::back() { return stage().keyDown(eng::KEY_BACK); }

bool HeadlessGame::shot(const std::string& pngPath, std::string* why) {
  return backend_->renderToPng(stage(), pngPath, why);
}

std::string findContentDir(const char* argv0) {
  namespace fs = std::filesystem;
  if (const char* env = std::getenv("THIRTY_ROOMS_CONTENT"); env && *env) return env;
  std::error_code ec;
  fs::path exe = fs::canonical("/proc/self/exe", ec);
  if (ec && argv0) exe = fs::absolute(argv0, ec);
  fs::path dir = exe.parent_path();
  for (const fs::path& cand : {dir / "content", dir.parent_path() / "share" / "thirty-rooms"})
    if (fs::exists(cand / "pictures", ec)) return cand.string();
  // Returned even when no candidate holds a pictures folder, so the caller gets a path to try and
  // report.
  return (dir / "content").string();
}
