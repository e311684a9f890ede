// An atlas frame list of any bytes never yields a frame outside its picture, nor crashes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/texture.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto px = std::make_shared<eng::PixelBuffer>();
  px->width = 64, px->height = 32;
  px->rgba.assign(64 * 32 * 4, 0);
  eng::TextureAtlas atlas(eng::Texture::fromPixels(px), std::string(reinterpret_cast<const char*>(data), size));
  for (auto& name : atlas.names()) {
    auto t = atlas.getTexture(name);
    const auto& r = t->region();
    if (r.x < 0 || r.y < 0 || r.x + r.width > 64 || r.y + r.height > 32) std::abort();
  }
  return 0;
}
