#pragma once
// A text field that always keeps its text on one line: word wrap is off, so whatever is wider
// than the field is cut at its right edge. The typewriter box reveals a line by widening it.
#include <memory>
#include <string>

#include "core/display.h"

class Custom_TextField : public eng::TextField {
 public:
  Custom_TextField(float w, float h, std::string text = "", std::string font = "", float size = 12,
                   uint32_t rgb = 0x000000, bool bold = false);
  static std::shared_ptr<Custom_TextField> make(float w, float h, std::string text = "", std::string font = "",
                                                float size = 12, uint32_t rgb = 0x000000, bool bold = false) {
    return std::make_shared<Custom_TextField>(w, h, std::move(text), std::move(font), size, rgb, bold);
  }
  // The width of the field's box (the part of the line it shows); the height stays.
  void setFieldWidth(float w) { setBoxSize(w, boxHeight()); }
  float fieldWidth() const { return boxWidth(); }
};
using Custom_TextFieldPtr = std::shared_ptr<Custom_TextField>;
