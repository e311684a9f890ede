// An atlas frame list of any bytes never yields a frame that is not a finite, non-empty rectangle
// inside its picture, nor crashes; the frame reader refuses exactly what the atlas leaves out.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/log.h"
#include "core/texture.h"

namespace {
bool inside(const eng::Rect& r, float w, float h) {
  return std::isfinite(r.x) && std::isfinite(r.y) && std::isfinite(r.width) && std::isfinite(r.height) && r.x >= 0 &&
         r.y >= 0 && r.width > 0 && r.height > 0 && r.x + r.width <= w && r.y + r.height <= h;
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  eng::setLogSink([](const std::string&) {});  // malformed input is the norm here: keep quiet
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto px = std::make_shared<eng::PixelBuffer>();
  px->width = 64, px->height = 32;
  px->rgba.assign(64 * 32 * 4, 0);
  const std::string xml(reinterpret_cast<const char*>(data), size);
  eng::TextureAtlas atlas(eng::Texture::fromPixels(px), xml, "fuzz");
  std::map<std::string, eng::Rect> frames;
  std::vector<std::string> problems;
  eng::TextureAtlas::readFrames(xml, 64, 32, "fuzz", frames, problems);
  if (frames.size() != atlas.names().size()) std::abort();
  for (auto& name : atlas.names()) {
    auto t = atlas.getTexture(name);
    if (!t || !inside(t->region(), 64, 32)) std::abort();
    if (!frames.count(name) || !inside(frames[name], 64, 32)) std::abort();
  }
  return 0;
}
