/*
 * Measures and renders lines of text from one font file through SDL_ttf and keeps the results for
 * reuse. The measuring and rendering calls get their font from face, which opens the file once for
 * each pixel size and style. When face returns null, measure and lineHeight answer with estimates
 * and render with nothing. Faces and caches change without a lock, so calls from several threads
 * must be kept apart by the caller.
 */
#include "sdl/ttf_fonts.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cmath>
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
constexpr size_t MEASURE_CACHE_ENTRIES = 8192;

// Sizes that round alike share a face and cache entries: 12.2 and 12.4 both become 12. Anything
// that rounds below 1 becomes 1.
int pixelSize(float size) { return std::max(1, static_cast<int>(std::lround(size))); }

std::string cacheKey(int px, bool bold, const std::string& text) {
  // Size 12, bold, "Hi" gives "12b", the byte 1, then "Hi". The text comes last, so no content of
  // it can make two different requests share a key.
  std::string k = std::to_string(px);
  k += bold ? 'b' : 'r';
  k += '\x01';
  k += text;
  return k;
}
}  // namespace

struct SdlFontEngine::Impl {
  std::string path;
  bool ttfReady = false;
  bool broken = false;  // the file did not open; logged once
  std::map<std::pair<int, bool>, TTF_Font*> faces;

  struct Line {
    std::shared_ptr<PixelBuffer> pixels;
    // List iterators survive splices and the removal of other entries, so this one stays valid as
    // long as its line is cached.
    std::list<std::string>::iterator order;
  };
  std::list<std::string> lru;  // most recently used first
  std::unordered_map<std::string, Line> lines;
  size_t lineBytes = 0;
  std::unordered_map<std::string, float> widths;

  ~Impl() {
    for (auto& [key, f] : faces)
      if (f) TTF_CloseFont(f);
    // Fonts must be closed before TTF_Quit, which runs only to match a TTF_Init that succeeded.
    faces.clear();
    if (ttfReady) TTF_Quit();
  }

  TTF_Font* face(float size, bool bold) {
    if (!ttfReady || broken) return nullptr;
    int px = pixelSize(size);
    auto key = std::make_pair(px, bold);
    auto it = faces.find(key);
    if (it != faces.end()) return it->second;
    TTF_Font* f = TTF_OpenFont(path.c_str(), px);
    if (!f) {
      broken = true;
      contentFailure("fonts: cannot open " + path + ": " + TTF_GetError());
      return nullptr;
    }
    if (bold) TTF_SetFontStyle(f, TTF_STYLE_BOLD);
    faces[key] = f;
    return f;
  }

  // The key must not be cached yet, or the order list would hold it twice; render calls this only
  // after a miss.
  void remember(const std::string& key, std::shared_ptr<PixelBuffer> px) {
    lru.push_front(key);
    lineBytes += px->rgba.size();
    lines[key] = Line{std::move(px), lru.begin()};
    // The newest line stays even if it alone exceeds the budget. A line of 800 x 20 pixels takes
    // 64000 bytes, so about 786 of them fit. Dropping one releases only the cache's share, and a
    // caller still holding the buffer keeps it alive.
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

bool SdlFontEngine::usable() const {
  // Opening one face answers the question (and logs the failure once).
  return impl_->face(12, false) != nullptr;
}

size_t SdlFontEngine::cachedLines() const { return impl_->lines.size(); }

float SdlFontEngine::measure(const std::string&, float size, bool bold, const std::string& utf8) {
  if (utf8.empty()) return 0;
  TTF_Font* f = impl_->face(size, bold);
  // Five characters at size 20 are estimated as 0.6 * 20 * 5 = 60. Estimates are not cached.
  if (!f) return 0.6f * size * static_cast<float>(utf8Length(utf8));
  std::string key = cacheKey(pixelSize(size), bold, utf8);
  if (auto it = impl_->widths.find(key); it != impl_->widths.end()) return it->second;
  int w = 0, h = 0;
  if (TTF_SizeUTF8(f, utf8.c_str(), &w, &h) != 0) w = 0;
  // A full width cache is emptied at once instead of tracking use; widths are cheap to measure
  // again.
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
    impl_->lru.splice(impl_->lru.begin(), impl_->lru, it->second.order);
    return it->second.pixels;
  }
  // The text is always white, so colour needs no place in the cache key.
  SDL_Surface* s = TTF_RenderUTF8_Blended(f, utf8.c_str(), SDL_Color{255, 255, 255, 255});
  if (!s) {
    log("fonts: cannot render a line of " + std::to_string(utf8Length(utf8)) + " characters: " + TTF_GetError());
    return nullptr;
  }
  // This frees the surface even when it fails, so s must not be used or freed afterwards.
  auto px = takeRgbaPixels(s);
  if (!px) {
    log(std::string("fonts: cannot convert a rendered line: ") + SDL_GetError());
    return nullptr;
  }
  impl_->remember(key, px);
  return px;
}

std::shared_ptr<SdlFontEngine> installFontEngine() {
  auto fe = std::make_shared<SdlFontEngine>();
  setFontEngine(fe);
  return fe;
}

}  // namespace eng::sdl
