#pragma once
// Text through SDL_ttf. The game has one font, the bold Korean face shipped with its content, so
// every font name maps to that file; bold adds the synthetic bold style on top. Needs neither a
// window nor SDL video.
#include <memory>
#include <string>

#include "core/fonts.h"

namespace eng::sdl {

class SdlFontEngine : public FontEngine {
 public:
  // The content font: <content>/font/NanumGothicBold.ttf (the content root at this call).
  static std::string contentFontPath();
  // fontFile: the .ttf every name maps to (empty: contentFontPath()). A file that cannot be
  // opened is logged once and the engine falls back to the crude estimate (0.6 em a character,
  // nothing drawn); it never fails.
  explicit SdlFontEngine(std::string fontFile = "");
  ~SdlFontEngine() override;
  SdlFontEngine(const SdlFontEngine&) = delete;
  SdlFontEngine& operator=(const SdlFontEngine&) = delete;

  float measure(const std::string& font, float size, bool bold, const std::string& utf8) override;
  float lineHeight(const std::string& font, float size, bool bold) override;
  // The same text at the same size returns the same buffer while it stays in the cache, so the
  // renderer uploads it once (text fields ask for their lines every frame).
  std::shared_ptr<PixelBuffer> render(const std::string& font, float size, bool bold,
                                      const std::string& utf8) override;

  const std::string& fontFile() const;
  bool usable() const;  // false when the font file could not be opened
  size_t cachedLines() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// Whether a font file opens and draws: "" when it does, else why, naming the file. The file is
// read (a regular file only), opened at a text size, and every character of sampleUtf8 must have
// a glyph and each of its lines (split at '\n') must measure and draw; a file cut off or damaged inside its outlines
// fails here rather than when the game first draws text. Needs no window.
std::string checkFontFile(const std::string& path, const std::string& sampleUtf8);

// Makes an SdlFontEngine for the content font and installs it with setFontEngine.
std::shared_ptr<SdlFontEngine> installFontEngine();

}  // namespace eng::sdl
