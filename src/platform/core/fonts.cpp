/*
 * Holds the one font engine behind fonts(), starting with a rough fallback, and counts and cuts
 * UTF-8 text by code point. Both helpers recognise continuation bytes by their top bits (10xxxxxx)
 * and do not check that the text is valid.
 */
#include "core/fonts.h"

namespace eng {
namespace {
// Used until a backend installs a real engine: measures roughly, draws nothing.
class FallbackFonts : public FontEngine {
 public:
  float measure(const std::string&, float size, bool, const std::string& s) override {
    return 0.6f * size * static_cast<float>(utf8Length(s));
  }
  float lineHeight(const std::string&, float size, bool) override { return size * 1.2f; }
  std::shared_ptr<PixelBuffer> render(const std::string&, float, bool, const std::string&) override { return nullptr; }
};
std::shared_ptr<FontEngine>& engineRef() {
  static std::shared_ptr<FontEngine> e = std::make_shared<FallbackFonts>();
  return e;
}
}  // namespace

FontEngine& fonts() { return *engineRef(); }
// Null brings the fallback back, which keeps the dereference in fonts() valid.
void setFontEngine(std::shared_ptr<FontEngine> e) { engineRef() = e ? std::move(e) : std::make_shared<FallbackFonts>(); }

size_t utf8Length(const std::string& s) {
  size_t n = 0;
  for (unsigned char c : s)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}

std::string utf8Substr(const std::string& s, size_t start, size_t count) {
  size_t i = 0, cp = 0;
  // For a 1-byte, a 3-byte and a 1-byte character with start 1 and count 1, i stops at 1, then
  // runs to 4: bytes 1 to 3.
  while (i < s.size() && cp < start) {
    ++i;
    while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) ++i;
    ++cp;
  }
  size_t begin = i;
  size_t taken = 0;
  while (i < s.size() && taken < count) {
    ++i;
    while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) ++i;
    ++taken;
  }
  return s.substr(begin, i - begin);
}

}  // namespace eng
