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

  // Probing the file (a load that keeps no pixels) finds the same size and opacity.
  auto probed = eng::sdl::probeImageFile(path, err);
  ASSERT_TRUE(probed) << err;
  EXPECT_EQ(probed->width, w);
  EXPECT_EQ(probed->height, h);
  EXPECT_EQ(probed->opaque, px->opaque) << fc.name;
  EXPECT_TRUE(probed->rgba.empty());
}

INSTANTIATE_TEST_SUITE_P(Formats, ImageFormats,
                         ::testing::Values(FormatCase{"rgba", SDL_PIXELFORMAT_RGBA32},
                                           FormatCase{"argb", SDL_PIXELFORMAT_ARGB8888},
                                           FormatCase{"rgb_no_alpha", SDL_PIXELFORMAT_RGB888},
                                           FormatCase{"palette", SDL_PIXELFORMAT_INDEX8}),
                         [](const ::testing::TestParamInfo<FormatCase>& i) { return std::string(i.param.name); });

// A PNG of w x h written by SDL_image (a single colour compresses to almost nothing, so even
// the big ones are small files).
std::string writePng(const fs::path& dir, const std::string& name, int w, int h) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  if (!s) return "";
  SDL_FillRect(s, nullptr, 0xFF3366CC);
  std::string path = (dir / name).string();
  int rc = IMG_SavePNG(s, path.c_str());
  SDL_FreeSurface(s);
  return rc == 0 ? path : "";
}

// Only the signature and the header chunk of a PNG claiming w x h; what follows is not needed to
// refuse it.
std::string writePngHeader(const fs::path& dir, const std::string& name, uint32_t w, uint32_t h) {
  std::string path = (dir / name).string();
  const unsigned char head[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R',
                                Uint8(w >> 24), Uint8(w >> 16), Uint8(w >> 8), Uint8(w), Uint8(h >> 24),
                                Uint8(h >> 16), Uint8(h >> 8), Uint8(h), 8, 6, 0, 0, 0};
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(head), sizeof head);
  return path;
}

TEST(ImageDecoder, PicturesLargerThanTheGameTakesAreRefusedFromTheirHeader) {
  eng::sdl::installImageDecoder();
  const fs::path dir = freshTestDir();
  struct Case {
    const char* name;
    std::string path;
    bool loads;
    const char* size;  // what the refusal names
  };
  const Case cases[] = {
      {"widest allowed", writePng(dir, "wide-ok.png", eng::kMaxPictureSide, 2), true, ""},
      {"tallest allowed", writePng(dir, "tall-ok.png", 2, eng::kMaxPictureSide), true, ""},
      {"one too wide", writePng(dir, "wide.png", eng::kMaxPictureSide + 1, 2), false, "4097 x 2"},
      {"one too tall", writePng(dir, "tall.png", 2, eng::kMaxPictureSide + 1), false, "2 x 4097"},
      // Past 2^31 bytes of pixels the decoder itself would crash.
      {"23200 square", writePngHeader(dir, "huge.png", 23200, 23200), false, "23200 x 23200"},
      {"width past 2^31", writePngHeader(dir, "endless.png", 0x80000001u, 1), false, "2147483649 x 1"},
      {"zero height", writePngHeader(dir, "flat.png", 10, 0), false, "10 x 0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_FALSE(c.path.empty()) << IMG_GetError();
    std::string err, probeErr;
    auto px = eng::decodeImage(c.path, err);
    // The window's load probes pictures instead of decoding them: the same refusal holds.
    auto probed = eng::probeImage(c.path, probeErr);
    if (c.loads) {
      ASSERT_TRUE(px) << err;
      ASSERT_TRUE(probed) << probeErr;
      continue;
    }
    EXPECT_EQ(px, nullptr);
    EXPECT_EQ(probed, nullptr);
    EXPECT_NE(err.find(c.path), std::string::npos) << err;
    EXPECT_NE(err.find(c.size), std::string::npos) << err;
    EXPECT_NE(probeErr.find(c.size), std::string::npos) << probeErr;
    std::string checkErr;
    EXPECT_FALSE(eng::checkPngFile(c.path, checkErr));
    EXPECT_NE(checkErr.find(c.size), std::string::npos) << checkErr;
  }
}

// The content check reads each picture's chunks without decoding: a cut-off or damaged file is
// found at start, before the game shows anything.
TEST(ImageDecoder, ChunkCheckFindsCutOffAndDamagedPictures) {
  const fs::path dir = freshTestDir();
  const std::string good = writePng(dir, "good.png", 40, 30);
  ASSERT_FALSE(good.empty());
  std::ifstream in(good, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  struct Case {
    const char* name;
    std::string content;
    const char* why;  // empty: the file is fine
  };
  std::string flipped = bytes;
  flipped[bytes.size() / 2] ^= 0x40;  // inside the picture data
  const Case cases[] = {
      {"whole", bytes, ""},
      {"trailing bytes after the end", bytes + "xyz", ""},
      {"cut in half", bytes.substr(0, bytes.size() / 2), "cut off"},
      {"end chunk missing", bytes.substr(0, bytes.size() - 12), "cut off"},
      {"one byte short", bytes.substr(0, bytes.size() - 1), "cut off"},
      {"a flipped bit", flipped, "damaged"},
      {"only the signature", bytes.substr(0, 8), "not a PNG"},
      {"text", "not a picture at all", "not a PNG"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string path = (dir / "check.png").string();
    std::ofstream(path, std::ios::binary | std::ios::trunc) << c.content;
    std::string err;
    bool ok = eng::checkPngFile(path, err);
    EXPECT_EQ(ok, *c.why == '\0') << err;
    if (!ok) {
      EXPECT_NE(err.find(path), std::string::npos) << err;
      EXPECT_NE(err.find(c.why), std::string::npos) << err;
    }
  }
  std::string err;
  EXPECT_FALSE(eng::checkPngFile((dir / "absent.png").string(), err));
  EXPECT_NE(err.find("absent.png"), std::string::npos) << err;
}

// Every content picture probes as opaque exactly when its decoded pixels are all opaque: the
// window, which probes, draws each one as the headless game does.
TEST(ImageDecoder, ContentPicturesProbeAsTheyDecode) {
  auto dir = contentDir();
  if (!dir) GTEST_SKIP() << "THIRTY_ROOMS_CONTENT is not set";
  int checked = 0, opaque = 0;
  std::error_code ec;
  for (const char* sub : {"pictures", "atlases"})
    for (auto& e : fs::directory_iterator(fs::path(*dir) / sub, ec)) {
      if (e.path().extension() != ".png") continue;
      std::string err;
      auto px = eng::sdl::decodeImageFile(e.path().string(), err);
      auto probed = eng::sdl::probeImageFile(e.path().string(), err);
      ASSERT_TRUE(px && probed) << err;
      EXPECT_EQ(probed->opaque, px->opaque) << e.path();
      EXPECT_EQ(probed->width, px->width) << e.path();
      opaque += px->opaque;
      ++checked;
    }
  if (checked == 0) GTEST_SKIP() << "no pictures in " << *dir;
  EXPECT_GT(opaque, 0) << "the backgrounds are opaque";
  EXPECT_LT(opaque, checked);
}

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
