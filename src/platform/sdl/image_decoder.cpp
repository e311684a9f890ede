#include "sdl/image_decoder.h"

#include <SDL.h>
#include <SDL_image.h>

#include "assets/assets.h"
#include "sdl/surface_pixels.h"

namespace eng::sdl {

std::shared_ptr<PixelBuffer> decodeImageFile(const std::string& path, std::string& err) {
  SDL_Surface* src = IMG_Load(path.c_str());
  if (!src) {
    err = "cannot decode " + path + ": " + IMG_GetError();
    return nullptr;
  }
  auto px = takeRgbaPixels(src);
  if (!px) err = "cannot convert " + path + ": " + SDL_GetError();
  return px;
}

void installImageDecoder() {
  // PNG is what the content uses; asking for it up front keeps the first load from stalling.
  IMG_Init(IMG_INIT_PNG);
  setImageDecoder(decodeImageFile);
}

}  // namespace eng::sdl
