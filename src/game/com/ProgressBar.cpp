#include "com/ProgressBar.h"

#include <algorithm>

ProgressBar::ProgressBar(int width, int height) {
  const float w = static_cast<float>(width), h = static_cast<float>(height);
  const float p = 0.2f * h;  // inset
  // Drawn once into a picture of w x h logical pixels; corners are quarter ellipses 2p wide and high.
  auto px = eng::drawRoundedRect(w, h, 2 * p, 2 * p, 0x5D5D5D, 0.5f, 1.0f);
  mBackground = eng::Image::make(eng::Texture::fromPixels(px));
  addChild(mBackground);
  mBar = eng::Quad::make(w - 2 * p, h - 2 * p, 0xEFA320);
  mBar->x = p;
  mBar->y = p;
  mBar->scaleX = 0;
  addChild(mBar);
}

float ProgressBar::ratio() const { return mBar->scaleX; }

void ProgressBar::setRatio(float v) { mBar->scaleX = std::clamp(v, 0.0f, 1.0f); }
