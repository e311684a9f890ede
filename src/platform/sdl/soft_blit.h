#pragma once
// Pixel-for-pixel drawing into a 32-bit surface (ARGB8888 or XRGB8888) without SDL's blitters.
//
// SDL's software blender works one pixel at a time, with a branch per pixel; these loops blend
// four pixels per step and skip or copy whole groups of four that are fully transparent or fully
// opaque. Only unscaled, untinted drawing lands here: everything else stays with SDL.
//
// Every row function writes opaque pixels (alpha 255): the stage underneath is always opaque.
#include <cstdint>

namespace eng::sdl::blit {

// A block of w x h pixels of 4 bytes each; pitch in bytes.
struct Pixels {
  uint8_t* px;
  int pitch;
};
struct Source {
  const uint8_t* px;
  int pitch;
};

// Copies the source's colour channels.
void copy(Pixels dst, Source src, int w, int h);
// An opaque source at one opacity, fade 0..255: d = s * fade + d * (1 - fade).
void fade(Pixels dst, Source src, int w, int h, unsigned fade);
// A source with its own alpha (ARGB8888, straight alpha), also faded as a whole (0..255):
// d = s * a + d * (1 - a) with a = alpha * fade / 255.
void blend(Pixels dst, Source src, int w, int h, unsigned fade);

}  // namespace eng::sdl::blit
