#pragma once
// The stage without a window, for tests, tools and benchmarks: the real font engine and image
// decoder, a sound sink that records what it was asked, the scriptable service fakes, and a
// software renderer (the same drawing code as the desktop) that turns the stage into pixels.
#include <memory>
#include <string>

#include "core/stage.h"
#include "core/texture.h"
#include "media/sound.h"
#include "services/services.h"

namespace eng {

namespace sdl {
class SdlRenderer;
class SdlFontEngine;
class AdOverlay;
}  // namespace sdl

class Headless {
 public:
  // Sets the content root, installs the SDL_ttf font engine (the content font), the image
  // decoder and the fakes. The recording sink is not attached to any application: hand it to
  // app.sounds().setSink() once the application exists.
  explicit Headless(const std::string& contentDir);
  ~Headless();
  Headless(const Headless&) = delete;
  Headless& operator=(const Headless&) = delete;

  std::shared_ptr<RecordingSoundSink> sounds;
  Fakes fakes;
  std::shared_ptr<sdl::SdlFontEngine> fontEngine;

  // Draws the stage at 1:1 into the offscreen target (stageWidth x stageHeight); false when there
  // is no target. While the fake second network's banner is shown, the desktop's banner stand-in
  // is drawn over the stage, as a player would see it.
  bool render(Stage& stage);
  // The stage drawn as above and read back as straight-alpha RGBA pixels.
  PixelBuffer renderPixels(Stage& stage);
  // The same, written as a PNG (its folder is made when missing); false (and a log line) on failure,
  // with the reason in *why when given. A name taken by a named pipe or a folder is refused at
  // once, never waited on.
  bool renderToPng(Stage& stage, const std::string& path, std::string* why = nullptr);
  // Writes any pixel buffer as a PNG, as above.
  static bool savePng(const PixelBuffer& px, const std::string& path, std::string* why = nullptr);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  std::shared_ptr<sdl::AdOverlay> banner_;  // made at the first picture with the banner up
};

}  // namespace eng
