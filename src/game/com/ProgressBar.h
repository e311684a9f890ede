#pragma once
// The boot screen's loading bar: a rounded grey background drawn once, and an amber bar whose
// horizontal scale is the ratio.
#include "core/display.h"

class ProgressBar : public eng::Container {
 public:
  ProgressBar(int width, int height);
  static std::shared_ptr<ProgressBar> make(int w, int h) { return std::make_shared<ProgressBar>(w, h); }
  float ratio() const;
  void setRatio(float v);  // clamped to 0 ... 1
  std::shared_ptr<eng::Image> mBackground;
  std::shared_ptr<eng::Quad> mBar;
};
