// Frame cost of the busiest screens and the loading of every registry picture, headless.
// Compare runs as ratios; nothing here is asserted.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

#include "Asset/AssetEmbeds.h"
#include "Global.h"
#include "assets/assets.h"
#include "core/engine.h"
#include "harness.h"
#include "headless/headless.h"

namespace {
std::string contentDir() {
  const char* env = std::getenv("THIRTY_ROOMS_CONTENT");
  return env && *env ? env : findContentDir(nullptr);
}
std::string tempDir() {
  std::string t = (std::filesystem::temp_directory_path() / "thirty-rooms-bench-XXXXXX").string();
  return mkdtemp(t.data()) ? t : "/tmp";
}
}  // namespace

// One rendered frame of the title screen (full-screen background and every title picture).
static void BM_TitleFrame(benchmark::State& state) {
  std::string save = tempDir();
  HeadlessGame g(contentDir(), save);
  if (!g.bootToTitle()) {
    state.SkipWithError("the title did not show");
    return;
  }
  for (auto _ : state) {
    g.frames(1);
    benchmark::DoNotOptimize(g.backend().renderPixels(g.stage()));
  }
  std::filesystem::remove_all(save);
}
BENCHMARK(BM_TitleFrame)->Unit(benchmark::kMillisecond);

// Decoding every registry picture and reading every frame list, as the boot screen does.
static void BM_LoadRegistry(benchmark::State& state) {
  eng::Headless backend(contentDir());
  for (auto _ : state) {
    eng::engine().reset();
    eng::AssetManager manager;
    AssetEmbeds::enqueueAll(manager);
    bool done = false;
    manager.loadQueue([&](double r) { done = r >= 1; }, 1000);
    while (!done) eng::engine().advance(16);
    benchmark::DoNotOptimize(manager.hasTexture("img_back1"));
  }
  eng::engine().reset();
}
BENCHMARK(BM_LoadRegistry)->Unit(benchmark::kMillisecond);
