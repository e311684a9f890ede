#include "text/Custom_TextField.h"

Custom_TextField::Custom_TextField(float w, float h, std::string text, std::string font, float size, uint32_t rgb,
                                   bool bold)
    : eng::TextField(w, h, std::move(text), std::move(font), size, rgb, bold) {
  // One line, no wrapping: the field shows the first w pixels of its line.
  setWordWrap(false);
  setAutoSize(eng::AutoSize::None);
}
