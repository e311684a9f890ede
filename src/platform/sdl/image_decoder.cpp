#include "sdl/image_decoder.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

#include "assets/assets.h"

namespace eng::sdl {

std::shared_ptr<PixelBuffer> decodeImageFile(const std::string& path, std::string& err) {
  SDL_Surface* src = IMG_Load(path.c_str());
  if (!src) {
    err = "cannot decode " + path + ": " + IMG_GetError();
    return nullptr;
  }
  // Whatever the file held (palette, colour key, RGB, 16-bit ...) becomes RGBA bytes in order.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(src, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(src);
  if (!rgba) {
    err = "cannot convert " + path + ": " + SDL_GetError();
    return nullptr;
  }
  auto px = std::make_shared<PixelBuffer>();
  px->width = rgba->w;
  px->height = rgba->h;
  px->rgba.resize(static_cast<size_t>(rgba->w) * static_cast<size_t>(rgba->h) * 4);
  SDL_LockSurface(rgba);
  const auto* rows = static_cast<const uint8_t*>(rgba->pixels);
  for (int y = 0; y < rgba->h; ++y)
    std::memcpy(&px->rgba[static_cast<size_t>(y) * rgba->w * 4], rows + static_cast<size_t>(y) * rgba->pitch,
                static_cast<size_t>(rgba->w) * 4);
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  return px;
}

void installImageDecoder() {
  // PNG is what the content uses; asking for it up front keeps the first load from stalling.
  IMG_Init(IMG_INIT_PNG);
  setImageDecoder(decodeImageFile);
}

}  // namespace eng::sdl
