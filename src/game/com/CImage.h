#pragma once
// A picture with one integer tag whose meaning each user gives it.
#include "core/display.h"

class CImage : public eng::Image {
 public:
  explicit CImage(eng::TexturePtr tex) : eng::Image(std::move(tex)) {}
  static std::shared_ptr<CImage> make(eng::TexturePtr tex) { return std::make_shared<CImage>(std::move(tex)); }
  int i_position = 0;
};
using CImagePtr = std::shared_ptr<CImage>;
