/*
 * Measures lines of text and renders them to pixel buffers through SDL_ttf, keeping the results
 * for reuse. Measuring, line height and rendering all get their font from Impl::face, which reads
 * the file on first need and opens one face per pixel size and weight. A null face sends them to
 * rough estimates or to no picture. Widths and rendered lines sit in separate caches under the
 * same kind of key. checkFontFile works apart from that state, on a face of its own that it closes
 * before returning.
 */
#include "sdl/ttf_fonts.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cmath>
#include <cstdio>
#include <list>
#include <map>
#include <unordered_map>

#include "core/failure.h"
#include "assets/assets.h"
#include "core/log.h"
#include "sdl/surface_pixels.h"

namespace eng::sdl {

namespace {
constexpr size_t LINE_CACHE_BYTES = 48u << 20;  // rendered lines kept for reuse
// When this count is reached the whole width cache is emptied; unlike the rendered lines, widths
// keep no order of use.
constexpr size_t MEASURE_CACHE_ENTRIES = 8192;

// Rounds to whole pixels, at least 1: 11.6 and 12.4 both give 12, so they share a face and cache
// entries, and 0.3 gives 1.
int pixelSize(float size) { return std::max(1, static_cast<int>(std::lround(size))); }

// Size 12, bold, "Hi" gives "12b", the byte 1, then "Hi". The letter ends the digits, so text that
// starts with a digit cannot be mistaken for part of the size.
std::string cacheKey(int px, bool bold, const std::string& text) {
  std::string k = std::to_string(px);
  k += bold ? 'b' : 'r';
  k += '\x01';
  k += text;
  return k;
}
}  // namespace

namespace {
// Opens a face from the font's bytes (which must outlive it).
TTF_Font* openFace(const std::string& bytes, int px) {
  // The stream reads the bytes in place. The 1 passed to TTF_OpenFontRW makes SDL_ttf close the
  // stream, also when opening fails.
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  return rw ? TTF_OpenFontRW(rw, 1, px) : nullptr;
}

// Decodes one UTF-8 code point at s[i], moving i past it; 0xFFFD for a malformed byte.
uint32_t nextCodePoint(const std::string& s, size_t& i) {
  // The caller must ensure i < s.size(). The bytes EA B0 80 give 0xA, then 0x2B0, then 0xAC00.
  const auto b = static_cast<unsigned char>(s[i++]);
  int more = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : 0;
  uint32_t c = more == 3 ? b & 0x07u : more == 2 ? b & 0x0Fu : more == 1 ? b & 0x1Fu : b;
  if (b >= 0x80 && more == 0) return 0xFFFD;
  for (; more > 0; --more) {
    // The offending byte is not consumed, so the next call starts on it.
    if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) return 0xFFFD;
    c = (c << 6) | (static_cast<unsigned char>(s[i++]) & 0x3Fu);
  }
  return c;
}
}  // namespace

struct SdlFontEngine::Impl {
  std::string path;
  std::string bytes;  // the font file, read once; every face reads from it
  bool ttfReady = false;
  bool broken = false;  // the file did not open; logged once
  std::map<std::pair<int, bool>, TTF_Font*> faces;

  struct Line {
    std::shared_ptr<PixelBuffer> pixels;
    // This line's own node in lru; list iterators stay valid when nodes move or others are erased.
    std::list<std::string>::iterator order;
  };
  std::list<std::string> lru;  // most recently used first
  std::unordered_map<std::string, Line> lines;
  // Sum of the rgba sizes of the buffers in lines; remember must keep it in step when adding and
  // evicting.
  size_t lineBytes = 0;
  std::unordered_map<std::string, float> widths;

  // Faces must close before TTF_Quit and while bytes still exists; members are destroyed only
  // after this body. TTF_Quit runs only to match a successful TTF_Init.
  ~Impl() {
    for (auto& [key, f] : faces)
      if (f) TTF_CloseFont(f);
    faces.clear();
    if (ttfReady) TTF_Quit();
  }

  // One failure sets broken for the whole engine: from then on even faces opened earlier are no
  // longer handed out.
  TTF_Font* face(float size, bool bold) {
    if (!ttfReady || broken) return nullptr;
    int px = pixelSize(size);
    auto key = std::make_pair(px, bold);
    auto it = faces.find(key);
    if (it != faces.end()) return it->second;
    std::string why;
    // readFile takes regular files only and never blocks on a named pipe.
    if (bytes.empty() && !readFile(path, bytes, &why)) {
      broken = true;
      contentFailure("fonts: cannot open " + path + ": " + why);
      return nullptr;
    }
    TTF_Font* f = openFace(bytes, px);
    if (!f) {
      broken = true;
      contentFailure("fonts: cannot open " + path + ": " + TTF_GetError());
      return nullptr;
    }
    if (bold) TTF_SetFontStyle(f, TTF_STYLE_BOLD);
    faces[key] = f;
    return f;
  }

  // The key must not be cached yet, which render ensures by looking it up first. Eviction spares
  // the newest line even if it alone exceeds the budget, and an evicted buffer lives on while a
  // caller holds it.
  void remember(const std::string& key, std::shared_ptr<PixelBuffer> px) {
    lru.push_front(key);
    lineBytes += px->rgba.size();
    lines[key] = Line{std::move(px), lru.begin()};
    while (lineBytes > LINE_CACHE_BYTES && lru.size() > 1) {
      auto old = lines.find(lru.back());
      lineBytes -= old->second.pixels->rgba.size();
      lines.erase(old);
      lru.pop_back();
    }
  }
};

std::string SdlFontEngine::contentFontPath() { return contentPath("font/NanumGothicBold.ttf"); }

SdlFontEngine::SdlFontEngine(std::string fontFile) : impl_(std::make_unique<Impl>()) {
  impl_->path = fontFile.empty() ? contentFontPath() : std::move(fontFile);
  if (TTF_Init() == 0) {
    impl_->ttfReady = true;
  } else {
    log(std::string("fonts: SDL_ttf did not start: ") + TTF_GetError());
  }
}

SdlFontEngine::~SdlFontEngine() = default;

const std::string& SdlFontEngine::fontFile() const { return impl_->path; }

// Also false when SDL_ttf did not start. Though const, the first call may read the file and keep a
// 12 pixel face.
bool SdlFontEngine::usable() const {
  // Opening one face answers the question (and logs the failure once).
  return impl_->face(12, false) != nullptr;
}

size_t SdlFontEngine::cachedLines() const { return impl_->lines.size(); }

float SdlFontEngine::measure(const std::string&, float size, bool bold, const std::string& utf8) {
  if (utf8.empty()) return 0;
  TTF_Font* f = impl_->face(size, bold);
  // Without a face, 5 characters at size 20 measure 0.6 * 20 * 5 = 60.
  if (!f) return 0.6f * size * static_cast<float>(utf8Length(utf8));
  std::string key = cacheKey(pixelSize(size), bold, utf8);
  if (auto it = impl_->widths.find(key); it != impl_->widths.end()) return it->second;
  int w = 0, h = 0;
  if (TTF_SizeUTF8(f, utf8.c_str(), &w, &h) != 0) w = 0;
  if (impl_->widths.size() >= MEASURE_CACHE_ENTRIES) impl_->widths.clear();
  impl_->widths[key] = static_cast<float>(w);
  return static_cast<float>(w);
}

float SdlFontEngine::lineHeight(const std::string&, float size, bool bold) {
  TTF_Font* f = impl_->face(size, bold);
  if (!f) return size * 1.2f;
  return static_cast<float>(TTF_FontLineSkip(f));
}

std::shared_ptr<PixelBuffer> SdlFontEngine::render(const std::string&, float size, bool bold,
                                                   const std::string& utf8) {
  if (utf8.empty()) return nullptr;
  TTF_Font* f = impl_->face(size, bold);
  if (!f) return nullptr;
  std::string key = cacheKey(pixelSize(size), bold, utf8);
  if (auto it = impl_->lines.find(key); it != impl_->lines.end()) {
    // Moves the node to the front without copying, so the stored iterator still holds.
    impl_->lru.splice(impl_->lru.begin(), impl_->lru, it->second.order);
    return it->second.pixels;
  }
  SDL_Surface* s = TTF_RenderUTF8_Blended(f, utf8.c_str(), SDL_Color{255, 255, 255, 255});
  if (!s) {
    log("fonts: cannot render a line of " + std::to_string(utf8Length(utf8)) + " characters: " + TTF_GetError());
    return nullptr;
  }
  // takeRgbaPixels frees the surface even when it fails, so it must not be freed here.
  auto px = takeRgbaPixels(s);
  if (!px) {
    log(std::string("fonts: cannot convert a rendered line: ") + SDL_GetError());
    return nullptr;
  }
  impl_->remember(key, px);
  return px;
}

std::string checkFontFile(const std::string& path, const std::string& sampleUtf8) {
  std::string bytes, why;
  if (!readFile(path, bytes, &why)) return path + ": " + why;
  // SDL_ttf counts its starts, so the TTF_Quit below leaves a running engine's library up.
  if (TTF_Init() != 0) return path + ": cannot be checked, the font library did not start (" + TTF_GetError() + ")";
  TTF_Font* f = openFace(bytes, 30);
  if (!f) why = path + ": does not open as a font (" + TTF_GetError() + ")";
  // Every character must have its own glyph with an outline (a damaged character map draws
  // boxes, a file cut off inside its outlines draws nothing), and the sample must measure and
  // draw.
  for (size_t i = 0; f && why.empty() && i < sampleUtf8.size();) {
    const uint32_t c = nextCodePoint(sampleUtf8, i);
    if (c <= ' ' || c == 0xA0 || c == 0x3000 || (c >= 0x2000 && c <= 0x200B)) continue;  // spaces draw nothing
    char code[16];
    std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(c));
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    if (!TTF_GlyphIsProvided32(f, c)) why = path + ": has no glyph for " + code;
    else if (TTF_GlyphMetrics32(f, c, &minx, &maxx, &miny, &maxy, &advance) != 0)
      why = path + ": cannot read the glyph for " + code + " (" + TTF_GetError() + ")";
    // A glyph whose outline lies past a cut is read as an empty one: it would draw nothing.
    else if (minx >= maxx && miny >= maxy) why = path + ": the glyph for " + code + " is empty (the file is cut off or damaged)";
  }
  // "ab\n\ncd" is tried as "ab" and "cd": start goes 0, 3, 4, and the empty line is skipped
  // because it has no width to check.
  for (size_t start = 0; f && why.empty() && start < sampleUtf8.size();) {
    size_t end = sampleUtf8.find('\n', start);
    if (end == std::string::npos) end = sampleUtf8.size();
    const std::string line = sampleUtf8.substr(start, end - start);
    start = end + 1;
    if (line.empty()) continue;
    int w = 0, h = 0;
    if (TTF_SizeUTF8(f, line.c_str(), &w, &h) != 0 || w <= 0) {
      why = path + ": cannot measure text (" + TTF_GetError() + ")";
      break;
    }
    SDL_Surface* s = TTF_RenderUTF8_Blended(f, line.c_str(), SDL_Color{255, 255, 255, 255});
    if (!s) why = path + ": cannot draw text (" + TTF_GetError() + ")";
    else SDL_FreeSurface(s);
  }
  if (f) TTF_CloseFont(f);
  TTF_Quit();
  return why;
}

// The font file is not opened here, so a bad one shows only at first use or through usable().
std::shared_ptr<SdlFontEngine> installFontEngine() {
  auto fe = std::make_shared<SdlFontEngine>();
  setFontEngine(fe);
  return fe;
}

}  // namespace eng::sdl
