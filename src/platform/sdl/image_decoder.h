#pragma once
// Picture files through SDL_image: any format it reads becomes a straight-alpha RGBA8 buffer.
// Needs no window.
#include <memory>
#include <string>

#include "core/texture.h"

namespace eng::sdl {

// Decodes a file; null with err naming the file on failure.
std::shared_ptr<PixelBuffer> decodeImageFile(const std::string& path, std::string& err);
// Installs decodeImageFile as the engine's image decoder (eng::setImageDecoder).
void installImageDecoder();

}  // namespace eng::sdl
