#pragma once
// Fixture fonts: a copy of a TrueType file with one character's outline blanked, the file
// otherwise as it was (its length, its tables, every other glyph). The character still maps to
// its glyph, which then draws nothing, as a damaged font's would.
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>

namespace font_fixture {

namespace detail {
inline uint32_t be(const std::string& s, size_t at, int n) {
  uint32_t v = 0;
  for (int i = 0; i < n; ++i) v = (v << 8) | static_cast<uint8_t>(s[at + i]);
  return v;
}

// Where the table `tag` starts; 0 when the font has none.
inline size_t table(const std::string& s, const char* tag) {
  const size_t tables = be(s, 4, 2);
  for (size_t i = 0; i < tables; ++i)
    if (s.compare(12 + 16 * i, 4, tag) == 0) return be(s, 12 + 16 * i + 8, 4);
  return 0;
}

// The glyph of code point c in a format 4 (BMP) subtable of 'cmap'; 0 when there is none.
inline uint32_t glyphOf(const std::string& s, uint32_t c) {
  const size_t cmap = table(s, "cmap");
  for (size_t i = 0, n = be(s, cmap + 2, 2); cmap && i < n; ++i) {
    const size_t sub = cmap + be(s, cmap + 4 + 8 * i + 4, 4);
    if (be(s, sub, 2) != 4) continue;
    const size_t segs = be(s, sub + 6, 2) / 2;
    const size_t ends = sub + 14, starts = ends + 2 * segs + 2, deltas = starts + 2 * segs, offsets = deltas + 2 * segs;
    for (size_t k = 0; k < segs; ++k) {
      if (c > be(s, ends + 2 * k, 2)) continue;
      const uint32_t start = be(s, starts + 2 * k, 2);
      if (c < start) return 0;
      const uint32_t delta = be(s, deltas + 2 * k, 2), offset = be(s, offsets + 2 * k, 2);
      if (offset == 0) return (c + delta) & 0xFFFF;
      const uint32_t g = be(s, offsets + 2 * k + offset + 2 * (c - start), 2);
      return g == 0 ? 0 : (g + delta) & 0xFFFF;
    }
  }
  return 0;
}
}  // namespace detail

// Zeroes the outline of the glyph that code point c maps to in the font at path; false when the
// font holds no such glyph (or is no TrueType font with outlines in 'glyf').
inline bool blankGlyph(const std::string& path, uint32_t c) {
  using namespace detail;
  std::ifstream in(path, std::ios::binary);
  std::string s((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const size_t head = table(s, "head"), loca = table(s, "loca"), glyf = table(s, "glyf");
  const uint32_t g = glyphOf(s, c);
  if (!head || !loca || !glyf || g == 0) return false;
  const bool longOffsets = be(s, head + 50, 2) == 1;
  const size_t from = longOffsets ? be(s, loca + 4 * g, 4) : 2 * be(s, loca + 2 * g, 2);
  const size_t to = longOffsets ? be(s, loca + 4 * g + 4, 4) : 2 * be(s, loca + 2 * g + 2, 2);
  if (to <= from) return false;  // already empty
  // No contours, an empty box: the glyph is there and draws nothing.
  s.replace(glyf + from, to - from, std::string(to - from, '\0'));
  std::ofstream(path, std::ios::binary | std::ios::trunc) << s;
  return true;
}

}  // namespace font_fixture
