/*
 * Reduces a drawn stage to a 64-bit hash: lookOf() hands a fresh hasher to renderAll(), and each
 * call mixes in its own tag, then its arguments. The order of calls counts too.
 */
#include "core/look.h"

#include <cstring>

#include "core/stage.h"

namespace eng {

void LookHasher::mix(uint64_t v) {
  // FNV-1a, a byte at a time.
  for (int i = 0; i < 8; ++i) {
    // Shifting takes the lowest byte first, whatever the machine's byte order.
    h_ ^= (v >> (8 * i)) & 0xFF;
    h_ *= 0x100000001b3ull;
  }
}

void LookHasher::mix(double v) {
  uint64_t bits;
  if (v == 0) v = 0;  // -0 and 0 draw alike
  std::memcpy(&bits, &v, sizeof bits);
  mix(bits);
}

void LookHasher::mix(const Matrix& m) {
  for (double v : {m.a, m.b, m.c, m.d, m.tx, m.ty}) mix(v);
}

void LookHasher::drawTexture(const Texture& tex, const Matrix& m, float alpha, uint32_t tint) {
  mix(uint64_t{1});
  const auto& px = tex.pixels();
  // The serial stands for the pixels, which are not read; a texture without a buffer mixes 0.
  mix(px ? px->serial : 0);
  const Rect& r = tex.region();
  for (float v : {r.x, r.y, r.width, r.height}) mix(static_cast<double>(v));
  mix(m);
  mix(static_cast<double>(alpha));
  // The widening is needed: a plain uint32_t would be ambiguous between the uint64_t and double
  // overloads.
  mix(uint64_t{tint});
}

void LookHasher::drawRect(const Matrix& m, float w, float h, uint32_t rgb, float alpha) {
  mix(uint64_t{2});
  mix(m);
  mix(static_cast<double>(w));
  mix(static_cast<double>(h));
  mix(uint64_t{rgb});
  mix(static_cast<double>(alpha));
}

void LookHasher::clearStage(uint32_t rgb, float w, float h) {
  mix(uint64_t{3});
  mix(uint64_t{rgb});
  mix(static_cast<double>(w));
  mix(static_cast<double>(h));
}

void LookHasher::pushClip(const Rect& r) {
  mix(uint64_t{4});
  for (float v : {r.x, r.y, r.width, r.height}) mix(static_cast<double>(v));
}

void LookHasher::popClip() { mix(uint64_t{5}); }

uint64_t lookOf(Stage& stage) {
  LookHasher h;
  stage.renderAll(h);
  return h.value();
}

}  // namespace eng
