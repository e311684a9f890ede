// Frame cost of the busiest screens and the loading of every registry picture, headless.
//
// Machines differ and are noisy, so every frame is reported against a floor measured in the same
// process: one opaque full-screen picture copied to the target by SDL's software renderer. The
// counter x_floor of each frame is its cost over that floor. Nothing here is asserted; the test
// run only proves that each benchmark runs.
//
// Set THIRTY_ROOMS_BENCH_SHOTS to a folder to get a PNG of every benchmarked screen there.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "Asset/AssetEmbeds.h"
#include "Global.h"
#include "Global_STATUS.h"
#include "Load.h"
#include "Title.h"
#include "assets/assets.h"
#include "core/engine.h"
#include "harness.h"
#include "headless/headless.h"

namespace {

std::string tempDir() {
  std::string t = (std::filesystem::temp_directory_path() / "thirty-rooms-bench-XXXXXX").string();
  return mkdtemp(t.data()) ? t : "/tmp";
}

// ---- The floor -------------------------------------------------------------------------------

// An 800 x 480 target and one opaque 800 x 480 texture in the software renderer's own format.
struct FloorScene {
  SDL_Surface* target = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* texture = nullptr;

  FloorScene() {
    target = SDL_CreateRGBSurfaceWithFormat(0, 800, 480, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!target) return;
    renderer = SDL_CreateSoftwareRenderer(target);
    if (!renderer) return;
    texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 800, 480);
    if (!texture) return;
    std::vector<uint32_t> px(800 * 480);
    for (size_t i = 0; i < px.size(); ++i) px[i] = 0xFF000000u | static_cast<uint32_t>(i * 2654435761u >> 8);
    SDL_UpdateTexture(texture, nullptr, px.data(), 800 * 4);
  }
  ~FloorScene() {
    if (texture) SDL_DestroyTexture(texture);
    if (renderer) SDL_DestroyRenderer(renderer);
    if (target) SDL_FreeSurface(target);
  }
  bool ok() const { return texture != nullptr; }
  void copy(SDL_BlendMode mode) {
    SDL_SetTextureBlendMode(texture, mode);
    SDL_RenderCopy(renderer, texture, nullptr, nullptr);
    SDL_RenderFlush(renderer);
  }
};

void floorRun(benchmark::State& state, SDL_BlendMode mode) {
  FloorScene scene;
  if (!scene.ok()) {
    state.SkipWithError(SDL_GetError());
    return;
  }
  for (auto _ : state) scene.copy(mode);
}

// The opaque floor in milliseconds, measured once per process (the median of a few batches).
double floorMs() {
  static double ms = [] {
    FloorScene scene;
    if (!scene.ok()) return 0.0;
    std::vector<double> batches;
    for (int b = 0; b < 15; ++b) {
      auto t0 = std::chrono::steady_clock::now();
      for (int i = 0; i < 40; ++i) scene.copy(SDL_BLENDMODE_NONE);
      auto t1 = std::chrono::steady_clock::now();
      batches.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count() / 40);
    }
    std::sort(batches.begin(), batches.end());
    return batches[batches.size() / 2];
  }();
  return ms;
}

// ---- Screens driven through the real game ----------------------------------------------------

// A screen is a short script played on a freshly booted game (at the title), one step at a time,
// separated by ';':
//   wait MS | tap X Y | down X Y | up X Y | drag X1 Y1 X2 Y2 | stage N (the furthest room saved)
//   ads first|second ready|none | levels (the title's level select)
//   room N (room N from the level select, with N saved as the furthest room)
//   fade (until the success backdrop is half faded in) | whirl (the whirlwind mid-flight)
struct Screen {
  const char* name;
  const char* script;
};

// Every busy moment worth a frame benchmark. A new room's busiest moment is one more line.
const Screen SCREENS[] = {
    {"title", ""},
    {"level_select", "stage 31; levels"},
    {"intro_typing", "tap 640 215; wait 3600"},
    {"intro_blink", "tap 640 215; wait 1200"},
    {"success_fade", "room 1; tap 430 285; fade"},
    {"failure_whirlwind", "room 1; tap 430 335; whirl"},
    {"pad_hint_memo", "ads second ready; room 6; tap 740 60; wait 100"},
    // Each room's busiest moment: its own scene under the success sequence's fade.
    {"room1", "room 1; tap 430 285; fade"},
    {"room2", "room 2; down 545 285; up 545 285; fade"},
    {"room3", "room 3; drag 505 315 295 365; drag 325 315 415 365; drag 415 315 535 365; fade"},
    {"room4", "room 4; tap 170 415; tap 300 325; fade"},
    {"room5", "room 5; tap 160 180; tap 360 180; tap 560 380; tap 750 60; wait 100; tap 400 382; wait 100; "
              "tap 700 90; wait 100; tap 726 426; fade"},
    {"room6", "room 6; tap 335 177; tap 415 177; tap 495 177; tap 495 252; tap 415 252; tap 335 252; "
              "tap 455 337; fade"},
    {"room7", "room 7; tap 610 412; tap 490 412; tap 130 412; tap 370 412; tap 250 412; fade"},
    {"room8", "room 8; tap 700 420; tap 340 420; tap 140 420; tap 520 420; fade"},
    {"room11", "room 11; tap 750 60; wait 100; tap 400 382; wait 100; tap 700 90; wait 100; tap 726 426; fade"},
};

eng::Point centreOf(const eng::DisplayObjectPtr& o) {
  eng::Rect b = o->getBounds(nullptr);
  return {b.x + b.width / 2, b.y + b.height / 2};
}

bool until(HeadlessGame& g, const std::function<bool()>& done, double maxMs = 15000) {
  for (double t = 0; t < maxMs; t += HeadlessGame::FRAME_MS) {
    if (done()) return true;
    g.frames(1);
  }
  return done();
}

// Plays one step; an empty string when it worked, else what went wrong.
std::string play(HeadlessGame& g, const std::string& step) {
  std::istringstream in(step);
  std::string c;
  in >> c;
  std::vector<float> n;
  std::string word;
  std::vector<std::string> words;
  while (in >> word) {
    words.push_back(word);
    char* end = nullptr;
    float v = std::strtof(word.c_str(), &end);
    if (end && *end == '\0') n.push_back(v);
  }
  auto need = [&](size_t k) { return n.size() == k && words.size() == k; };
  if (c.empty()) return "";
  if (c == "wait" && need(1)) return g.wait(n[0]), "";
  if (c == "tap" && need(2)) return g.tap(n[0], n[1]), "";
  if (c == "down" && need(2)) return g.down(n[0], n[1]), "";
  if (c == "up" && need(2)) return g.up(n[0], n[1]), "";
  if (c == "drag" && need(4)) return g.drag(n[0], n[1], n[2], n[3]), "";
  if (c == "stage" && need(1)) return Global::so->setStage(static_cast<int>(n[0])), "";
  if (c == "ads" && words.size() == 2) {
    bool ready = words[1] == "ready";
    if (words[0] == "first") g.fakes().first->ready = ready;
    else g.fakes().second->rewardedIsReady = ready;
    return "";
  }
  if (c == "levels" && need(0)) {
    auto p = centreOf(Global::_title->btn_load);
    g.tap(p.x, p.y);
    g.wait(300);
    return Global_STATUS::STATUS == Global_STATUS::STATUS_LOAD ? "" : "the level select did not open";
  }
  if (c == "room" && need(1)) {
    int room = static_cast<int>(n[0]);
    if (Global::so->stage() < room) Global::so->setStage(room);
    if (auto e = play(g, "levels"); !e.empty()) return e;
    auto it = Global::_load->_dic.find(room);
    if (it == Global::_load->_dic.end()) return "no level button for room " + std::to_string(room);
    auto p = centreOf(it->second);
    g.tap(p.x, p.y);
    g.wait(300);
    return Global_STATUS::STATUS == room ? "" : "room " + std::to_string(room) + " did not open";
  }
  if (c == "fade" && need(0)) {
    bool ok = until(g, [] { return Global::next_back && Global::next_back->onStage() && Global::next_back->alpha >= 0.5f; });
    return ok ? "" : "the success sequence did not come";
  }
  if (c == "whirl" && need(0)) {
    bool ok = until(g, [] { return Global::text_die && Global::text_die->onStage() && Global::text_die->visible; });
    g.wait(700);
    return ok ? "" : "the failure sequence did not come";
  }
  return "cannot read the step '" + step + "'";
}

void frameRun(benchmark::State& state, const Screen& screen) {
  std::string save = tempDir();
  {
    HeadlessGame g(findContentDir(nullptr), save);
    if (!g.bootToTitle()) {
      state.SkipWithError("the title did not show");
      return;
    }
    g.wait(3000);  // the title's entrance is over
    std::string script = screen.script;
    for (size_t at = 0; at <= script.size();) {
      size_t semi = script.find(';', at);
      if (semi == std::string::npos) semi = script.size();
      if (auto err = play(g, script.substr(at, semi - at)); !err.empty()) {
        state.SkipWithError(err.c_str());
        std::filesystem::remove_all(save);
        return;
      }
      at = semi + 1;
    }
    if (const char* dir = std::getenv("THIRTY_ROOMS_BENCH_SHOTS"); dir && *dir)
      g.shot(std::string(dir) + "/" + screen.name + ".png");
    // The clock stands still: every iteration draws the very same moment.
    auto t0 = std::chrono::steady_clock::now();
    for (auto _ : state) g.backend().render(g.stage());
    auto t1 = std::chrono::steady_clock::now();
    double ms = std::chrono::duration<double, std::milli>(t1 - t0).count() / static_cast<double>(state.iterations());
    if (double floor = floorMs(); floor > 0) state.counters["x_floor"] = ms / floor;
  }
  std::filesystem::remove_all(save);
}

// ---- Loading ---------------------------------------------------------------------------------

// Decoding every registry picture and reading every frame list, as the boot screen does. A
// missing picture or frame list fails the run, so a run without content never reports a time.
void loadRun(benchmark::State& state) {
  eng::Headless backend(findContentDir(nullptr));
  for (auto _ : state) {
    eng::engine().reset();
    eng::AssetManager manager;
    AssetEmbeds::enqueueAll(manager);
    bool done = false;
    manager.loadQueue([&](double r) { done = r >= 1; }, 1000);
    while (!done) eng::engine().advance(16);
    if (!manager.errors().empty()) {
      state.SkipWithError(("missing content: " + manager.errors().front()).c_str());
      break;
    }
    benchmark::DoNotOptimize(manager.hasTexture("img_back1"));
  }
  eng::engine().reset();
}

// Registers everything before the library's own main runs.
const bool registered = [] {
  benchmark::RegisterBenchmark("BM_Floor_Opaque", floorRun, SDL_BLENDMODE_NONE)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("BM_Floor_Blended", floorRun, SDL_BLENDMODE_BLEND)->Unit(benchmark::kMillisecond);
  for (const Screen& s : SCREENS)
    benchmark::RegisterBenchmark((std::string("BM_Frame/") + s.name).c_str(), frameRun, s)
        ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("BM_LoadRegistry", loadRun)->Unit(benchmark::kMillisecond);
  return true;
}();

}  // namespace
