#include "headless/headless.h"

#include <SDL.h>
#include <SDL_image.h>

#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "assets/assets.h"
#include "core/files.h"
#include "core/log.h"
#include "sdl/desktop_services.h"
#include "sdl/image_decoder.h"
#include "sdl/renderer.h"
#include "sdl/ttf_fonts.h"

namespace eng {

struct Headless::Impl {
  SDL_Surface* surface = nullptr;
  std::unique_ptr<sdl::SdlRenderer> renderer;

  ~Impl() {
    renderer.reset();  // before the surface it draws into
    if (surface) SDL_FreeSurface(surface);
  }

  // A software renderer over a surface of w x h without alpha (XRGB8888, the format of the
  // opaque pictures, so copying them is a plain copy), made again when the size changes. Pictures
  // that land pixel for pixel are drawn straight into the surface (see SdlRenderer).
  bool target(int w, int h) {
    if (surface && surface->w == w && surface->h == h && renderer) return true;
    renderer.reset();
    if (surface) SDL_FreeSurface(surface);
    surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGB888);
    if (!surface) {
      log(std::string("headless: no surface: ") + SDL_GetError());
      return false;
    }
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(surface);
    if (!r) {
      log(std::string("headless: no software renderer: ") + SDL_GetError());
      return false;
    }
    renderer = std::make_unique<sdl::SdlRenderer>(r);
    renderer->setDirectTarget(surface);
    return true;
  }
};

Headless::Headless(const std::string& contentDir) : impl_(std::make_unique<Impl>()) {
  setContentRoot(contentDir);
  fontEngine = sdl::installFontEngine();
  sdl::installImageDecoder();
  sounds = std::make_shared<RecordingSoundSink>();
  fakes = installFakes();
}

Headless::~Headless() = default;

bool Headless::render(Stage& stage) {
  int w = std::max(1, static_cast<int>(std::lround(stage.stageWidth)));
  int h = std::max(1, static_cast<int>(std::lround(stage.stageHeight)));
  if (!impl_->target(w, h)) return false;
  SDL_Renderer* r = impl_->renderer->sdl();
  SDL_RenderSetViewport(r, nullptr);
  SDL_RenderSetClipRect(r, nullptr);
  // No clear: the stage covers the whole target with its colour first.
  sdl::Letterbox box{0, 0, w, h, 1.0f};
  impl_->renderer->beginFrame(box, stage.stageWidth, stage.stageHeight);
  stage.renderAll(*impl_->renderer);
  if (fakes.second && fakes.second->banner) {
    if (!banner_) banner_ = sdl::AdOverlay::make(stage.stageWidth, stage.stageHeight);
    banner_->showBanner();
    banner_->root()->render(*impl_->renderer, Matrix{}, 1.0f);
  }
  impl_->renderer->endFrame();
  SDL_RenderFlush(r);
  return true;
}

PixelBuffer Headless::renderPixels(Stage& stage) {
  PixelBuffer out;
  if (!render(stage)) return out;
  int w = impl_->surface->w, h = impl_->surface->h;
  SDL_Renderer* r = impl_->renderer->sdl();
  out.width = w;
  out.height = h;
  out.rgba.resize(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
  SDL_RenderSetViewport(r, nullptr);
  if (SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_RGBA32, out.rgba.data(), w * 4) != 0) {
    log(std::string("headless: cannot read the pixels: ") + SDL_GetError());
    return PixelBuffer{};
  }
  // The stage is opaque; the software blender's rounding can leave 253 where 255 belongs.
  for (size_t i = 3; i < out.rgba.size(); i += 4) out.rgba[i] = 255;
  return out;
}

bool Headless::savePng(const PixelBuffer& px, const std::string& path, std::string* why) {
  auto fail = [&](const std::string& reason) {
    log("headless: cannot write " + path + ": " + reason);
    if (why) *why = reason;
    return false;
  };
  if (px.width <= 0 || px.height <= 0) {
    if (why) *why = "no picture";
    return false;
  }
  std::error_code ec;
  std::filesystem::path parent = std::filesystem::path(path).parent_path();
  if (!parent.empty()) std::filesystem::create_directories(parent, ec);
  // Never waits on what holds the name: a named pipe (read or not) or a folder is refused.
  OpenedFile file = openRegularFileToWrite(path);
  if (file.fd < 0) {
    if (!file.kind.empty()) return fail("not a regular file (" + file.kind + ")");
    return fail(file.openErrno ? std::strerror(file.openErrno) : "not a regular file");
  }
  FILE* fp = ::fdopen(file.fd, "wb");
  if (!fp) {
    ::close(file.fd);
    return fail(std::strerror(errno));
  }
  SDL_RWops* out = SDL_RWFromFP(fp, SDL_TRUE);  // closes fp when freed
  if (!out) {
    std::fclose(fp);
    return fail(SDL_GetError());
  }
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(px.rgba.data()), px.width, px.height, 32,
                                                      px.width * 4, SDL_PIXELFORMAT_RGBA32);
  if (!s) {
    SDL_RWclose(out);
    return fail(std::string("no surface: ") + SDL_GetError());
  }
  bool ok = IMG_SavePNG_RW(s, out, 1) == 0;
  SDL_FreeSurface(s);
  return ok || fail(IMG_GetError());
}

bool Headless::renderToPng(Stage& stage, const std::string& path, std::string* why) {
  PixelBuffer px = renderPixels(stage);
  if (px.width == 0) {
    if (why) *why = "nothing to draw into";
    return false;
  }
  return savePng(px, path, why);
}

}  // namespace eng
