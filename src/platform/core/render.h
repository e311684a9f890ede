#pragma once
// What a backend draws with. The display list walks itself and calls these in drawing order.
#include <cstdint>

#include "core/geom.h"
#include "core/texture.h"

namespace eng {

class Renderer {
 public:
  virtual ~Renderer() = default;
  // Draws the texture's region, mapped onto the local rectangle (0, 0, w, h) and transformed by m
  // into stage coordinates; tint multiplies the colours (0xFFFFFF = none).
  virtual void drawTexture(const Texture& tex, const Matrix& m, float alpha, uint32_t tint) = 0;
  // A solid rectangle (0, 0, w, h) transformed by m.
  virtual void drawRect(const Matrix& m, float w, float h, uint32_t rgb, float alpha) = 0;
  // Covers the whole stage (w x h) with an opaque colour, under everything drawn after it.
  virtual void clearStage(uint32_t rgb, float w, float h) { drawRect(Matrix{}, w, h, rgb, 1.0f); }
  // Axis-aligned clipping in stage coordinates; clips nest by intersection.
  virtual void pushClip(const Rect& stageRect) = 0;
  virtual void popClip() = 0;
};

}  // namespace eng
