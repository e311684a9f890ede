#include "sdl/surface_pixels.h"

#include <SDL.h>

#include <cstring>

namespace eng::sdl {

std::shared_ptr<PixelBuffer> takeRgbaPixels(SDL_Surface* surface) {
  if (!surface) return nullptr;
  // Without an alpha channel, a colour key or a palette with transparency, every pixel is opaque.
  bool noAlpha = surface->format->Amask == 0 && !SDL_HasColorKey(surface) && !surface->format->palette;
  auto px = std::make_shared<PixelBuffer>();
  px->width = surface->w;
  px->height = surface->h;
  px->rgba.resize(static_cast<size_t>(surface->w) * static_cast<size_t>(surface->h) * 4);
  if (!surface->format->palette && !SDL_HasColorKey(surface)) {
    // Straight into the buffer: no second surface, which matters with several decoders at work.
    bool ok = SDL_LockSurface(surface) == 0;
    ok = ok && SDL_ConvertPixels(surface->w, surface->h, surface->format->format, surface->pixels, surface->pitch,
                                 SDL_PIXELFORMAT_RGBA32, px->rgba.data(), surface->w * 4) == 0;
    SDL_UnlockSurface(surface);
    SDL_FreeSurface(surface);
    if (!ok) return nullptr;
  } else {
    // A palette or a colour key: SDL's conversion turns the key into transparency.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(surface);
    if (!rgba) return nullptr;
    SDL_LockSurface(rgba);
    const auto* rows = static_cast<const uint8_t*>(rgba->pixels);
    for (int y = 0; y < rgba->h; ++y)
      std::memcpy(&px->rgba[static_cast<size_t>(y) * rgba->w * 4], rows + static_cast<size_t>(y) * rgba->pitch,
                  static_cast<size_t>(rgba->w) * 4);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
  }
  px->opaque = noAlpha || regionOpaque(*px, 0, 0, px->width, px->height);
  return px;
}

}  // namespace eng::sdl
