// The SDL_image decoder: any format becomes straight-alpha RGBA8; failures name the file.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "assets/assets.h"
#include "backend_support.h"
#include "sdl/image_decoder.h"

using namespace backend_test;
namespace fs = std::filesystem;

namespace {

std::string tempPath(const std::string& name) { return (freshTestDir() / name).string(); }

TEST(ImageDecoder, MissingFileIsAnErrorNamingIt) {
  std::string path = tempPath("no-such-picture.png");
  fs::remove(path);
  std::string err;
  EXPECT_EQ(eng::sdl::decodeImageFile(path, err), nullptr);
  EXPECT_NE(err.find(path), std::string::npos) << err;
}

TEST(ImageDecoder, NotAPictureIsAnErrorNamingIt) {
  std::string path = tempPath("not-a-picture.png");
  std::ofstream(path) << "plain text, not a picture";
  std::string err;
  EXPECT_EQ(eng::sdl::decodeImageFile(path, err), nullptr);
  EXPECT_NE(err.find(path), std::string::npos) << err;
}

TEST(ImageDecoder, InstalledAsTheEngineDecoder) {
  eng::sdl::installImageDecoder();
  std::string path = tempPath("gone.png");
  fs::remove(path);
  std::string err;
  EXPECT_EQ(eng::decodeImage(path, err), nullptr);
  EXPECT_NE(err.find(path), std::string::npos) << err;
}

// Files in several pixel formats, written with SDL_image, come back as the same RGBA bytes.
struct FormatCase {
  const char* name;
  Uint32 format;
};
void PrintTo(const FormatCase& c, std::ostream* os) { *os << c.name; }

class ImageFormats : public ::testing::TestWithParam<FormatCase> {};

TEST_P(ImageFormats, DecodeToRgba) {
  const FormatCase& fc = GetParam();
  const int w = 4, h = 3;
  // Pixel (x, y): red = 60 x, green = 80 y, blue 200; alpha 255, except (3, 2) half transparent
  // where the format keeps alpha.
  SDL_Surface* s = nullptr;
  bool hasAlpha = SDL_ISPIXELFORMAT_ALPHA(fc.format);
  if (fc.format == SDL_PIXELFORMAT_INDEX8) {
    s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 8, SDL_PIXELFORMAT_INDEX8);
    ASSERT_TRUE(s);
    SDL_Color colors[w * h];
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) colors[y * w + x] = SDL_Color{Uint8(60 * x), Uint8(80 * y), 200, 255};
    SDL_SetPaletteColors(s->format->palette, colors, 0, w * h);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) static_cast<Uint8*>(s->pixels)[y * s->pitch + x] = Uint8(y * w + x);
  } else {
    s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, fc.format);
    ASSERT_TRUE(s);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        Uint8 a = (hasAlpha && x == 3 && y == 2) ? 128 : 255;
        Uint32 v = SDL_MapRGBA(s->format, Uint8(60 * x), Uint8(80 * y), 200, a);
        reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch)[x] = v;
      }
  }
  std::string path = tempPath(std::string(fc.name) + ".png");
  ASSERT_EQ(IMG_SavePNG(s, path.c_str()), 0) << IMG_GetError();
  SDL_FreeSurface(s);

  std::string err;
  auto px = eng::sdl::decodeImageFile(path, err);
  ASSERT_TRUE(px) << err;
  ASSERT_EQ(px->width, w);
  ASSERT_EQ(px->height, h);
  ASSERT_EQ(px->rgba.size(), size_t(w * h * 4));
  EXPECT_EQ(px->opaque, !hasAlpha) << fc.name << ": only a picture with a transparent pixel is drawn blended";
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      Rgba c = at(*px, x, y);
      EXPECT_EQ(c.r, 60 * x) << fc.name << " at " << x << "," << y;
      EXPECT_EQ(c.g, 80 * y) << fc.name << " at " << x << "," << y;
      EXPECT_EQ(c.b, 200) << fc.name << " at " << x << "," << y;
      int wantA = (hasAlpha && x == 3 && y == 2) ? 128 : 255;
      EXPECT_EQ(c.a, wantA) << fc.name << " at " << x << "," << y;
    }
}

INSTANTIATE_TEST_SUITE_P(Formats, ImageFormats,
                         ::testing::Values(FormatCase{"rgba", SDL_PIXELFORMAT_RGBA32},
                                           FormatCase{"argb", SDL_PIXELFORMAT_ARGB8888},
                                           FormatCase{"rgb_no_alpha", SDL_PIXELFORMAT_RGB888},
                                           FormatCase{"palette", SDL_PIXELFORMAT_INDEX8}),
                         [](const ::testing::TestParamInfo<FormatCase>& i) { return std::string(i.param.name); });

// The content's own pictures decode (the build rasterised them from SVG).
TEST(ImageDecoder, ContentPicturesDecode) {
  auto dir = contentDir();
  if (!dir) GTEST_SKIP() << "THIRTY_ROOMS_CONTENT is not set";
  int checked = 0;
  std::error_code ec;
  for (auto& e : fs::directory_iterator(fs::path(*dir) / "pictures", ec)) {
    if (e.path().extension() != ".png") continue;
    std::string err;
    auto px = eng::sdl::decodeImageFile(e.path().string(), err);
    ASSERT_TRUE(px) << err;
    EXPECT_GT(px->width, 0);
    EXPECT_EQ(px->rgba.size(), size_t(px->width) * px->height * 4);
    if (++checked == 5) break;
  }
  if (checked == 0) GTEST_SKIP() << "no pictures in " << *dir;
}

}  // namespace
