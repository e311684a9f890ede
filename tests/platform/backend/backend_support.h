#pragma once
// Helpers shared by the backend tests: hand-made pixel buffers, pixel probes, the content folder.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "core/texture.h"

namespace backend_test {

// The build's content folder, when the test run names it.
inline std::optional<std::string> contentDir() {
  const char* env = std::getenv("THIRTY_ROOMS_CONTENT");
  if (!env || !*env) return std::nullopt;
  return std::string(env);
}

// A fresh, empty folder for the running test alone (test programs run in parallel). The folders
// of one test program lie in one folder of its own, removed with everything in it when the
// program ends, so no run leaves anything in the temporary folder.
inline std::filesystem::path freshTestDir() {
  static const std::filesystem::path* programDir = [] {
    auto* dir = new std::filesystem::path(std::filesystem::path(::testing::TempDir()) /
                                          ("backend-" + std::to_string(getpid())));
    std::atexit([] {
      std::error_code ec;
      std::filesystem::remove_all(*programDir, ec);
    });
    return dir;
  }();
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = std::string(info->test_suite_name()) + "-" + info->name();
  for (char& c : name)
    if (c == '/') c = '_';
  std::filesystem::path dir = *programDir / name;
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

struct Rgba {
  int r = 0, g = 0, b = 0, a = 0;
};

inline Rgba at(const eng::PixelBuffer& px, int x, int y) {
  if (x < 0 || y < 0 || x >= px.width || y >= px.height) return {-1, -1, -1, -1};
  const uint8_t* p = &px.rgba[(static_cast<size_t>(y) * px.width + x) * 4];
  return {p[0], p[1], p[2], p[3]};
}

inline bool near(const Rgba& c, uint32_t rgb, int tol) {
  auto close = [&](int v, int want) { return v >= want - tol && v <= want + tol; };
  return close(c.r, (rgb >> 16) & 0xFF) && close(c.g, (rgb >> 8) & 0xFF) && close(c.b, rgb & 0xFF);
}

inline std::string show(const Rgba& c) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "(%d, %d, %d, a %d)", c.r, c.g, c.b, c.a);
  return buf;
}

// A w x h buffer of one colour.
inline std::shared_ptr<eng::PixelBuffer> solid(int w, int h, uint32_t rgb, uint8_t alpha = 255) {
  auto px = std::make_shared<eng::PixelBuffer>();
  px->width = w;
  px->height = h;
  px->rgba.resize(static_cast<size_t>(w) * h * 4);
  for (size_t i = 0; i < px->rgba.size(); i += 4) {
    px->rgba[i] = (rgb >> 16) & 0xFF;
    px->rgba[i + 1] = (rgb >> 8) & 0xFF;
    px->rgba[i + 2] = rgb & 0xFF;
    px->rgba[i + 3] = alpha;
  }
  return px;
}

// Four quarters of four colours: shows turns, flips and cuts in both directions.
inline std::shared_ptr<eng::PixelBuffer> quadrants(int w, int h, uint32_t topLeft, uint32_t topRight,
                                                   uint32_t bottomLeft, uint32_t bottomRight) {
  auto px = solid(w, h, topLeft);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint32_t c = y < h / 2 ? (x < w / 2 ? topLeft : topRight) : (x < w / 2 ? bottomLeft : bottomRight);
      uint8_t* p = &px->rgba[(static_cast<size_t>(y) * w + x) * 4];
      p[0] = (c >> 16) & 0xFF;
      p[1] = (c >> 8) & 0xFF;
      p[2] = c & 0xFF;
    }
  return px;
}

}  // namespace backend_test
