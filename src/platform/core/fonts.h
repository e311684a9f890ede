#pragma once
// Text measurement and rasterising. The backend installs one engine for the run; the game's
// bold Korean font is the only font it needs, so a font name only selects among loaded files.
#include <cstdint>
#include <memory>
#include <string>

#include "core/texture.h"

namespace eng {

class FontEngine {
 public:
  virtual ~FontEngine() = default;
  // Width in pixels of one line of UTF-8 text at a pixel size.
  virtual float measure(const std::string& font, float size, bool bold, const std::string& utf8) = 0;
  // The height of one line at a pixel size.
  virtual float lineHeight(const std::string& font, float size, bool bold) = 0;
  // One line rendered white on transparent (the renderer tints it); null for empty text.
  virtual std::shared_ptr<PixelBuffer> render(const std::string& font, float size, bool bold,
                                              const std::string& utf8) = 0;
};

// The engine in use (never null: a crude fallback measures 0.6 em per character and draws nothing).
FontEngine& fonts();
void setFontEngine(std::shared_ptr<FontEngine> engine);

// UTF-8 helpers: lengths count code points, never bytes.
size_t utf8Length(const std::string& s);
std::string utf8Substr(const std::string& s, size_t start, size_t count = std::string::npos);

}  // namespace eng
