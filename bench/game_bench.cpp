// Frame cost of the busiest screens and the loading of every registry picture, headless.
//
// Machines differ and are noisy, so every frame is reported against a floor measured in the same
// process: one opaque full-screen picture copied to the target by SDL's software renderer. The
// counter x_floor of each frame is its cost over that floor, both in processor time, measured in
// alternating batches. Nothing here is asserted; the test run only proves that each benchmark runs.
//
// Set THIRTY_ROOMS_BENCH_SHOTS to a folder to get a PNG of every benchmarked screen there.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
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
#include "stage/STAGE30.h"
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

// Milliseconds of this thread's processor time: a ratio of two such times holds on a machine
// busy with other work, where wall-clock times do not.
double threadMs() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) * 1e-6;
}

// ---- Screens driven through the real game ----------------------------------------------------

// A screen is a short script played on a freshly booted game (at the title), one step at a time,
// separated by ';':
//   wait MS | tap X Y | down X Y | move X Y | up X Y | drag X1 Y1 X2 Y2 | stage N (the furthest room saved)
//   ads first|second ready|none | levels (the title's level select)
//   room N (room N from the level select, with N saved as the furthest room)
//   fade (until the success backdrop is half faded in) | whirl (the whirlwind mid-flight)
//   dial (room 30's safe dial is open)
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
    {"room9", "room 9; tap 585 182; tap 665 182; tap 625 412; fade"},
    {"room10", "room 10; tap 100 410; tap 500 325; tap 700 410; tap 500 325; tap 400 410; tap 300 325; tap 250 410; "
               "tap 300 325; tap 550 410; tap 500 325; fade"},
    {"room11", "room 11; tap 750 60; wait 100; tap 400 382; wait 100; tap 700 90; wait 100; tap 726 426; fade"},
    {"room12", "room 12; drag 410 225 70 385; drag 210 225 730 385; drag 110 225 400 385; drag 510 225 290 385; "
               "drag 710 225 180 385; drag 180 385 290 385; drag 290 385 180 385; drag 710 225 290 385; "
               "drag 310 225 510 385; drag 610 225 620 385; fade"},
    {"room13", "room 13; tap 100 90; wait 3100; tap 535 225; tap 255 395; fade"},
    {"room14", "room 14; tap 73 343; tap 400 240; tap 223 403; tap 400 240; tap 313 313; tap 400 240; tap 490 295; "
               "tap 700 185; tap 625 412; fade"},
    {"room15", "room 15; tap 267 420; tap 267 420; tap 537 420; tap 267 420; wait 3000; tap 267 420; fade"},
    {"room16", "room 16; tap 100 90; wait 3100; tap 115 225; tap 115 225; tap 675 395; tap 675 395; tap 255 225; "
               "tap 535 395; tap 395 225; tap 115 395; tap 535 225; tap 395 395; tap 675 225; tap 255 395; fade"},
    {"room17", "room 17; tap 244 147; tap 260 400; tap 400 60; tap 532 280; tap 520 80; tap 60 415; fade"},
    {"room18", "room 18; tap 560 295; tap 625 412; fade"},
    {"room19", "room 19; tap 585 252; tap 505 182; tap 665 182; tap 625 412; fade"},
    {"room20", "room 20; tap 85 275; tap 85 345; tap 85 415; tap 155 275; tap 155 415; tap 225 275; tap 225 415; "
               "tap 295 415; tap 365 415; tap 505 415; tap 575 345; tap 575 415; tap 645 275; tap 645 345; "
               "tap 715 345; tap 715 415; fade"},
    {"room21", "room 21; tap 181 270; tap 600 100; tap 181 322; tap 600 100; tap 181 374; tap 600 100; tap 559 228; "
               "tap 385 142; tap 305 142; tap 465 212; tap 465 142; down 435 362; wait 500; up 435 362; fade"},
    {"room22", "room 22; tap 90 330; tap 500 325; tap 310 330; tap 300 325; tap 500 320; fade"},
    {"room23", "room 23; tap 496 224; wait 100; tap 465 142; tap 385 212; tap 385 287; tap 435 362; fade"},
    {"room24", "room 24; down 230 275; move 219 242; move 208 210; up 208 210; down 600 170; move 420 206; "
               "move 240 243; up 240 243; down 600 235; move 420 271; move 240 308; up 240 308; down 600 300; "
               "move 407 291; move 215 283; up 215 283; fade"},
    {"room25", "room 25; tap 724 298; wait 100; tap 305 142; tap 465 212; tap 435 362; fade"},
    {"room26", "room 26; tap 119 176; tap 419 68; tap 564 132; tap 671 179; down 81 431; move 571 309; up 571 309; "
               "down 411 406; move 560 270; up 560 270; down 561 411; move 560 260; up 560 260; down 751 416; "
               "move 570 280; up 570 280; fade"},
    {"room27", "room 27; tap 729 268; wait 100; tap 465 212; tap 465 212; tap 435 362; fade"},
    {"room28", "room 28; tap 426 316; tap 516 316; tap 696 316; tap 336 396; tap 516 396; tap 606 396; fade"},
    {"room29", "room 29; tap 205 145; tap 205 250; tap 205 250; tap 205 250; tap 205 250; tap 205 250; tap 205 250; "
               "tap 205 250; tap 205 250; tap 205 350; tap 205 350; tap 205 350; tap 205 350; tap 205 350; fade"},
    // Room 30 has no success sequence (its exit is its own): the safe's dial, the code dialled.
    {"room30", "room 30; tap 80 260; wait 300; tap 463 314; tap 298 311; tap 270 170; dial"},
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
  if (c == "move" && need(2)) return g.move(n[0], n[1]), "";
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
    // The list scrolls from the space beside the buttons until the button shows.
    for (int i = 0; i < 10 && p.y > 440; ++i, p = centreOf(it->second)) g.drag(100, 440, 100, 140);
    g.tap(p.x, p.y);
    g.wait(300);
    return Global_STATUS::STATUS == room ? "" : "room " + std::to_string(room) + " did not open";
  }
  if (c == "fade" && need(0)) {
    bool ok = until(g, [] { return Global::next_back && Global::next_back->onStage() && Global::next_back->alpha >= 0.5f; });
    return ok ? "" : "the success sequence did not come";
  }
  if (c == "dial" && need(0)) {
    bool ok = Global::_stage30 && Global::_stage30->bank.isShown();
    return ok ? "" : "room 30's safe dial is not open";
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
    for (auto _ : state) g.backend().render(g.stage());
    // The ratio to the floor from batches of the two taken turn about, so that a machine that
    // slows down or speeds up during the run moves both alike; the median of those.
    FloorScene floor;
    if (floor.ok()) {
      std::vector<double> ratios;
      for (int round = 0; round < 15; ++round) {
        double t0 = threadMs();
        for (int i = 0; i < 8; ++i) floor.copy(SDL_BLENDMODE_NONE);
        double t1 = threadMs();
        for (int i = 0; i < 2; ++i) g.backend().render(g.stage());
        double t2 = threadMs();
        if (t1 > t0) ratios.push_back(((t2 - t1) / 2) / ((t1 - t0) / 8));
      }
      std::sort(ratios.begin(), ratios.end());
      if (!ratios.empty()) state.counters["x_floor"] = ratios[ratios.size() / 2];
    }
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
