#pragma once
// What a frame of the stage would show, folded into one number: the stage is drawn into a
// renderer that draws nothing and only mixes every call and its arguments (picture, region,
// placement, opacity, tint, clip) into a hash. Equal numbers mean the same picture on screen, so a
// loop can skip drawing frames that would not change a pixel, whatever changed the display list
// (a move, a fade, a new texture or text, a child added or removed, a scroll).
#include <cstdint>

#include "core/render.h"

namespace eng {

class Stage;

class LookHasher : public Renderer {
 public:
  void drawTexture(const Texture& tex, const Matrix& m, float alpha, uint32_t tint) override;
  void drawRect(const Matrix& m, float w, float h, uint32_t rgb, float alpha) override;
  void clearStage(uint32_t rgb, float w, float h) override;
  void pushClip(const Rect& stageRect) override;
  void popClip() override;
  uint64_t value() const { return h_; }

 private:
  void mix(uint64_t v);
  void mix(double v);
  void mix(const Matrix& m);
  uint64_t h_ = 0xcbf29ce484222325ull;
};

// The look of the stage now.
uint64_t lookOf(Stage& stage);

}  // namespace eng
