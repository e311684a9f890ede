#pragma once
// Picture files through SDL_image: any format it reads becomes a straight-alpha RGBA8 buffer.
// Needs no window.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/texture.h"

namespace eng::sdl {

// Decodes a file; null with err naming the file on failure.
std::shared_ptr<PixelBuffer> decodeImageFile(const std::string& path, std::string& err);
// Decodes a file only for its size and opacity (eng::probeImage): no pixels are kept.
std::shared_ptr<PixelBuffer> probeImageFile(const std::string& path, std::string& err);
// Decodes a picture file held in memory (what the asset manager keeps when decoded pixels are not
// kept) straight into w x h pixels of an SDL pixel format, rows packed; false with err when it
// cannot, or when the picture is not w x h.
bool decodeImageBytesAs(const std::string& bytes, uint32_t sdlFormat, int w, int h, std::vector<uint8_t>& out,
                        std::string& err);
// Installs decodeImageFile as the engine's image decoder (eng::setImageDecoder) and
// probeImageFile as its prober.
void installImageDecoder();

}  // namespace eng::sdl
