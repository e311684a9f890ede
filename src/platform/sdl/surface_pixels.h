#pragma once
// SDL surfaces to the engine's straight-alpha RGBA8 buffers.
#include <memory>

#include "core/texture.h"

struct SDL_Surface;

namespace eng::sdl {

// Converts any surface (palette, colour key, RGB, 16-bit ...) to RGBA bytes in order, one row
// after another, and frees it. Null when the conversion fails: SDL_GetError() says why.
std::shared_ptr<PixelBuffer> takeRgbaPixels(SDL_Surface* surface);

}  // namespace eng::sdl
