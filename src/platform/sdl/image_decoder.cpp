#include "sdl/image_decoder.h"

#include <SDL.h>
#include <SDL_image.h>

#include "assets/assets.h"
#include "sdl/surface_pixels.h"

namespace eng::sdl {

namespace {
// The file's bytes come through readFile, which takes regular files only and never blocks on
// a named pipe; SDL_image then decodes them from memory.
SDL_Surface* loadSurface(const std::string& path, std::string& err) {
  std::string bytes, why;
  if (!readFile(path, bytes, &why)) {
    err = path + ": " + why;
    return nullptr;
  }
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  SDL_Surface* src = rw ? IMG_Load_RW(rw, 1) : nullptr;
  if (!src) err = "cannot decode " + path + ": " + IMG_GetError();
  return src;
}
}  // namespace

std::shared_ptr<PixelBuffer> decodeImageFile(const std::string& path, std::string& err) {
  SDL_Surface* src = loadSurface(path, err);
  if (!src) return nullptr;
  auto px = takeRgbaPixels(src);
  if (!px) err = "cannot convert " + path + ": " + SDL_GetError();
  return px;
}

std::shared_ptr<PixelBuffer> probeImageFile(const std::string& path, std::string& err) {
  SDL_Surface* src = loadSurface(path, err);
  if (!src) return nullptr;
  const SDL_PixelFormat* f = src->format;
  if (f->palette || SDL_HasColorKey(src) || (f->Amask && f->BytesPerPixel != 4)) {
    // A palette, a colour key or an unusual layout: opacity the way a full decode finds it.
    auto px = takeRgbaPixels(src);
    if (!px) err = "cannot convert " + path + ": " + SDL_GetError();
    else px->dropPixels();
    return px;
  }
  auto px = std::make_shared<PixelBuffer>();
  px->width = src->w;
  px->height = src->h;
  bool opaque = true;
  if (f->Amask) {
    SDL_LockSurface(src);
    for (int y = 0; y < src->h && opaque; ++y) {
      const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(src->pixels) + y * src->pitch);
      for (int x = 0; x < src->w; ++x)
        if ((row[x] & f->Amask) != f->Amask) {
          opaque = false;
          break;
        }
    }
    SDL_UnlockSurface(src);
  }
  px->opaque = opaque;
  SDL_FreeSurface(src);
  return px;
}

bool decodeImageBytesAs(const std::string& bytes, uint32_t sdlFormat, int w, int h, std::vector<uint8_t>& out,
                        std::string& err) {
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  SDL_Surface* src = rw ? IMG_Load_RW(rw, 1) : nullptr;
  if (!src) {
    err = std::string("cannot decode a kept picture: ") + IMG_GetError();
    return false;
  }
  bool ok = src->w == w && src->h == h;
  if (!ok) err = "a kept picture is " + std::to_string(src->w) + "x" + std::to_string(src->h) + ", not " +
                 std::to_string(w) + "x" + std::to_string(h);
  SDL_Surface* from = src;
  if (ok && (src->format->palette || SDL_HasColorKey(src))) {
    // A palette or a colour key: SDL's conversion turns the key into transparency.
    from = SDL_ConvertSurfaceFormat(src, SDL_PIXELFORMAT_RGBA32, 0);
    ok = from != nullptr;
  }
  if (ok) {
    out.resize(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    SDL_LockSurface(from);
    ok = SDL_ConvertPixels(w, h, from->format->format, from->pixels, from->pitch, sdlFormat, out.data(), w * 4) == 0;
    SDL_UnlockSurface(from);
    if (!ok) err = std::string("cannot convert a kept picture: ") + SDL_GetError();
  }
  if (from && from != src) SDL_FreeSurface(from);
  SDL_FreeSurface(src);
  return ok;
}

void installImageDecoder() {
  // PNG is what the content uses; asking for it up front keeps the first load from stalling.
  IMG_Init(IMG_INIT_PNG);
  setImageDecoder(decodeImageFile);
  setImageProber(probeImageFile);
  // A picture that fails to decode leaves SDL's error message in the worker thread's own
  // storage, which SDL frees only when told to.
  setDecoderThreadExit([] { SDL_TLSCleanup(); });
}

}  // namespace eng::sdl
