// The SDL renderer, drawn headless in software: where each kind of display object lands and in
// what colour, clipping, the letterbox, and texture uploads across renderers.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "assets/assets.h"
#include "backend_support.h"
#include "core/engine.h"
#include "core/render.h"
#include "headless/headless.h"
#include "sdl/image_decoder.h"
#include "sdl/renderer.h"
#include "sdl/ttf_fonts.h"

using namespace backend_test;
using eng::sdl::fitLetterbox;
using eng::sdl::Letterbox;

namespace {

constexpr uint32_t BG = 0x404040;
constexpr uint32_t RED = 0xFF0000, GREEN = 0x00FF00, BLUE = 0x0000FF, YELLOW = 0xFFFF00, CYAN = 0x00FFFF,
                   MAGENTA = 0xFF00FF, WHITE = 0xFFFFFF;

// A container that clips its children to (0, 0, w, h) in its own space, as scroll views and
// single-line text fields do.
class ClipBox : public eng::Container {
 public:
  ClipBox(float w, float h) : w_(w), h_(h) {}
  void render(eng::Renderer& r, const eng::Matrix& m, float alpha) override {
    r.pushClip(m.transformRect(0, 0, w_, h_));
    Container::render(r, m, alpha);
    r.popClip();
  }

 private:
  float w_, h_;
};

template <class T>
std::shared_ptr<T> place(eng::Container& parent, std::shared_ptr<T> obj, float x, float y) {
  obj->x = x;
  obj->y = y;
  parent.addChild(obj);
  return obj;
}

std::shared_ptr<eng::Image> picture(std::shared_ptr<eng::PixelBuffer> px) {
  return eng::Image::make(eng::Texture::fromPixels(std::move(px)));
}

// w x h pixels whose colours and alpha all change along x and y (alpha 0 and 255 included).
std::shared_ptr<eng::PixelBuffer> ramp(int w, int h) {
  auto px = solid(w, h, WHITE);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint8_t* p = &px->rgba[(static_cast<size_t>(y) * w + x) * 4];
      p[0] = static_cast<uint8_t>(x * 255 / std::max(1, w - 1));
      p[1] = static_cast<uint8_t>(y * 255 / std::max(1, h - 1));
      p[2] = static_cast<uint8_t>(255 - x * 7 - y * 3);
      p[3] = static_cast<uint8_t>(x < 3 ? 0 : x >= w - 3 ? 255 : (x * 41 + y * 13) % 256);
    }
  return px;
}

// One stage holding one of each kind of drawing, each in its own corner of the stage.
std::shared_ptr<eng::Stage> fixtureStage() {
  auto stage = std::make_shared<eng::Stage>(800, 480);
  stage->color = BG;
  eng::Stage& s = *stage;

  place(s, eng::Quad::make(60, 40, RED), 10, 10);  // covers x 10..69, y 10..49

  // The test picture: 40 x 20 in quarters, green | blue over red | yellow.
  auto quarters = [] { return quadrants(40, 20, GREEN, BLUE, RED, YELLOW); };

  // A quarter turn clockwise about its top-left corner: the picture stands up at x 180..199,
  // y 10..49, its top edge now on the right. It is opaque, so it is copied, not blended.
  auto opaqueQuarters = quarters();
  opaqueQuarters->opaque = true;
  auto turned = place(s, picture(opaqueQuarters), 200, 10);
  turned->rotation = static_cast<float>(M_PI / 2);

  // A half turn about its centre (pivot): upside down around (300, 30), x 280..319, y 20..39.
  auto flipped = place(s, picture(quarters()), 300, 30);
  flipped->pivotX = 20;
  flipped->pivotY = 10;
  flipped->rotation = static_cast<float>(M_PI);

  // Scaled 2 x 3 from 20 x 10: x 360..399, y 10..39.
  auto scaled = place(s, picture(quadrants(20, 10, GREEN, BLUE, RED, YELLOW)), 360, 10);
  scaled->scaleX = 2;
  scaled->scaleY = 3;

  // Tints multiply the picture's colours.
  auto tinted = place(s, picture(solid(40, 40, WHITE)), 420, 10);
  tinted->color = 0x3366CC;
  auto tintedGrey = place(s, picture(solid(40, 40, 0xC86432)), 470, 10);
  tintedGrey->color = 0x808080;
  // One picture with transparency shown twice in one frame, in two tints and two fades.
  auto twice = eng::Texture::fromPixels(solid(20, 20, WHITE, 254));
  auto first = place(s, eng::Image::make(twice), 420, 60);
  first->color = RED;
  auto second = place(s, eng::Image::make(twice), 450, 60);
  second->color = GREEN;
  second->alpha = 0.5f;

  // One frame of a picture: only its right half (blue over yellow) shows, 20 x 20 at (530, 10).
  auto frame = eng::Image::make(std::make_shared<eng::Texture>(quarters(), eng::Rect{20, 0, 20, 20}));
  place(s, frame, 530, 10);

  // Alpha: a half-transparent quad, a picture with half-transparent pixels, and a half-alpha
  // picture inside a half-alpha container (a quarter in all).
  auto half = place(s, eng::Quad::make(60, 40, WHITE), 10, 100);
  half->alpha = 0.5f;
  place(s, picture(solid(60, 40, WHITE, 128)), 80, 100);
  auto dim = place(s, std::make_shared<eng::Container>(), 150, 100);
  auto inner = place(*dim, picture(solid(60, 40, WHITE)), 0, 0);
  dim->alpha = 0.5f;
  inner->alpha = 0.5f;
  // An opaque picture faded to half, and a half-transparent quad that ends inside a pixel.
  auto opaqueWhite = solid(60, 40, WHITE);
  opaqueWhite->opaque = true;
  place(s, picture(opaqueWhite), 290, 100)->alpha = 0.5f;
  place(s, eng::Quad::make(59.5f, 40, WHITE), 360, 100)->alpha = 0.5f;
  // A faded picture opaque but for its first two rows: its opaque rows and its edge fade alike.
  auto edged = solid(80, 80, WHITE);
  for (int x = 0; x < 80 * 2; ++x) edged->rgba[static_cast<size_t>(x) * 4 + 3] = 128;
  place(s, picture(edged), 450, 100)->alpha = 0.5f;
  // Invisible and fully transparent objects draw nothing.
  auto hidden = place(s, eng::Quad::make(60, 40, RED), 220, 100);
  hidden->visible = false;

  // A clip: a 100 x 100 quad seen through a 40 x 40 window at (100, 200).
  auto clip = place(s, std::make_shared<ClipBox>(40, 40), 100, 200);
  place(*clip, eng::Quad::make(100, 100, YELLOW), 0, 0);

  // Nested clips intersect: outer (200..259), inner (230..289), so only 230..259 shows.
  auto outer = place(s, std::make_shared<ClipBox>(60, 60), 200, 200);
  auto innerClip = place(*outer, std::make_shared<ClipBox>(60, 60), 30, 30);
  place(*innerClip, eng::Quad::make(100, 100, CYAN), -30, -30);
  // Drawn after the clips were popped: not clipped at all.
  place(s, eng::Quad::make(20, 20, MAGENTA), 300, 200);

  // Pictures whose alpha and colour change from pixel to pixel, in the places where drawing
  // pixel for pixel can go wrong: over the stage's edges, cut by a clip, faded, an odd width.
  place(s, picture(ramp(30, 30)), -10, 300);
  place(s, picture(ramp(30, 30)), 785, 465);
  auto rampClip = place(s, std::make_shared<ClipBox>(20, 20), 100, 300);
  place(*rampClip, picture(ramp(30, 30)), -5, -5);
  place(s, picture(ramp(30, 30)), 150, 300)->alpha = 0.5f;
  place(s, picture(ramp(7, 9)), 200, 300);
  place(s, picture(ramp(30, 30)), 230, 300);
  place(s, picture(ramp(30, 30)), 240, 310)->alpha = 0.8f;  // over the one before
  auto opaqueRamp = ramp(30, 30);
  for (size_t i = 3; i < opaqueRamp->rgba.size(); i += 4) opaqueRamp->rgba[i] = 255;
  opaqueRamp->opaque = true;
  place(s, picture(opaqueRamp), 300, 300);
  place(s, picture(opaqueRamp), 340, 300)->alpha = 0.3f;

  // Buttons' looks: an enabled button shows its up-state picture; a disabled one its own
  // disabled-state picture at full opacity when it has one, else the up-state picture dimmed.
  auto texture = [](uint32_t rgb) { return eng::Texture::fromPixels(solid(40, 40, rgb)); };
  auto ownOff = place(s, eng::Button::make(texture(WHITE)), 600, 10);
  ownOff->setDisabledState(texture(RED));
  ownOff->enabled = false;
  auto ownOffEnabled = place(s, eng::Button::make(texture(WHITE)), 650, 10);
  ownOffEnabled->setDisabledState(texture(RED));
  place(s, eng::Button::make(texture(WHITE)), 700, 10)->enabled = false;

  return stage;
}

struct Probe {
  const char* name;
  int x, y;
  uint32_t rgb;
  int tol;
};
void PrintTo(const Probe& p, std::ostream* os) { *os << p.name << " (" << p.x << ", " << p.y << ")"; }

const Probe PROBES[] = {
    {"quad_inside", 40, 30, RED, 0},
    {"quad_last_pixel", 69, 49, RED, 0},
    {"quad_right_of_it", 70, 30, BG, 0},
    {"quad_below_it", 40, 50, BG, 0},
    {"quarter_turn_top_left_goes_top_right", 195, 20, GREEN, 2},
    {"quarter_turn_top_right_goes_bottom_right", 195, 40, BLUE, 2},
    {"quarter_turn_bottom_left_goes_top_left", 185, 20, RED, 2},
    {"quarter_turn_bottom_right_goes_bottom_left", 185, 40, YELLOW, 2},
    {"quarter_turn_leaves_unturned_place", 215, 20, BG, 0},
    {"half_turn_top_left_goes_bottom_right", 310, 35, GREEN, 2},
    {"half_turn_top_right_goes_bottom_left", 290, 35, BLUE, 2},
    {"half_turn_bottom_left_goes_top_right", 310, 25, RED, 2},
    {"half_turn_bottom_right_goes_top_left", 290, 25, YELLOW, 2},
    {"scaled_top_left", 365, 15, GREEN, 2},
    {"scaled_top_right", 395, 15, BLUE, 2},
    {"scaled_bottom_left", 365, 35, RED, 2},
    {"scaled_bottom_right", 395, 35, YELLOW, 2},
    {"scaled_below", 395, 42, BG, 0},
    {"tint_on_white", 440, 30, 0x3366CC, 2},
    {"tint_on_colour", 490, 30, 0x643219, 3},
    {"one_picture_first_tint", 430, 70, 0xFE0000, 3},
    {"one_picture_second_tint_and_fade", 460, 70, 0x209F20, 3},
    {"frame_top_is_the_regions_top", 532, 15, BLUE, 2},
    {"frame_bottom_is_the_regions_bottom", 547, 25, YELLOW, 2},
    {"frame_width_is_its_region", 552, 20, BG, 0},
    {"half_alpha_quad", 40, 120, 0xA0A0A0, 3},
    {"half_alpha_pixels", 110, 120, 0xA0A0A0, 3},
    {"alpha_multiplies_down_the_tree", 180, 120, 0x707070, 3},
    {"hidden_draws_nothing", 250, 120, BG, 0},
    {"half_alpha_opaque_picture", 320, 120, 0xA0A0A0, 3},
    {"half_alpha_edged_picture_edge", 490, 101, 0x707070, 3},
    {"half_alpha_edged_picture_body", 490, 102, 0xA0A0A0, 3},
    {"half_alpha_edged_picture_last_row", 529, 179, 0xA0A0A0, 3},
    {"half_alpha_edged_picture_ends", 490, 180, BG, 0},
    {"half_alpha_quad_of_part_pixels", 390, 120, 0xA0A0A0, 3},
    {"half_alpha_quad_of_part_pixels_ends", 421, 120, BG, 0},
    {"clip_inside", 120, 220, YELLOW, 0},
    {"clip_cuts_right", 150, 220, BG, 0},
    {"clip_cuts_below", 120, 250, BG, 0},
    {"nested_clip_intersection", 245, 245, CYAN, 0},
    {"nested_clip_outer_only", 215, 215, BG, 0},
    {"nested_clip_inner_only", 275, 275, BG, 0},
    {"after_clip_pop", 310, 210, MAGENTA, 0},
    {"disabled_button_shows_its_own_picture_whole", 620, 30, RED, 0},
    {"enabled_button_keeps_its_up_state", 670, 30, WHITE, 0},
    {"disabled_button_without_one_is_dimmed", 720, 30, 0xA0A0A0, 3},
};

class RenderTable : public ::testing::TestWithParam<Probe> {
 protected:
  static void SetUpTestSuite() {
    eng::engine().reset();
    headless_ = new eng::Headless(contentDir().value_or("."));
    stage_ = fixtureStage();
    pixels_ = new eng::PixelBuffer(headless_->renderPixels(*stage_));
  }
  static void TearDownTestSuite() {
    delete pixels_;
    stage_.reset();
    delete headless_;
  }
  static inline eng::Headless* headless_ = nullptr;
  static inline std::shared_ptr<eng::Stage> stage_;
  static inline eng::PixelBuffer* pixels_ = nullptr;
};

TEST_P(RenderTable, PixelHasItsColour) {
  const Probe& p = GetParam();
  ASSERT_EQ(pixels_->width, 800);
  ASSERT_EQ(pixels_->height, 480);
  Rgba c = at(*pixels_, p.x, p.y);
  EXPECT_TRUE(near(c, p.rgb, p.tol)) << "at (" << p.x << ", " << p.y << ") got " << show(c) << ", want #" << std::hex
                                     << p.rgb;
  EXPECT_EQ(c.a, 255) << "the stage is opaque";
}

INSTANTIATE_TEST_SUITE_P(Fixture, RenderTable, ::testing::ValuesIn(PROBES),
                         [](const ::testing::TestParamInfo<Probe>& i) { return std::string(i.param.name); });

// The PNG holds exactly the rendered pixels.
TEST(RenderToPng, WritesThePixelsItRenders) {
  eng::engine().reset();
  eng::Headless h(".");
  auto stage = fixtureStage();
  std::string path = (freshTestDir() / "shots" / "fixture.png").string();  // the folder is made
  ASSERT_TRUE(h.renderToPng(*stage, path));
  std::string err;
  auto back = eng::sdl::decodeImageFile(path, err);
  ASSERT_TRUE(back) << err;
  eng::PixelBuffer direct = h.renderPixels(*stage);
  ASSERT_EQ(back->width, direct.width);
  ASSERT_EQ(back->height, direct.height);
  EXPECT_TRUE(back->rgba == direct.rgba);
}

TEST(RenderToPng, UnwritablePathIsAFailureNotACrash) {
  eng::Headless h(".");
  eng::Stage stage(800, 480);
  std::string blocker = (freshTestDir() / "blocker").string();
  {
    FILE* f = std::fopen(blocker.c_str(), "w");
    ASSERT_TRUE(f);
    std::fclose(f);
  }
  EXPECT_FALSE(h.renderToPng(stage, blocker + "/shot.png"));  // a file stands where the folder should be
}

// ---- Text --------------------------------------------------------------------------------------

TEST(RenderText, HangulDrawsInsideItsBox) {
  auto dir = contentDir();
  if (!dir) GTEST_SKIP() << "THIRTY_ROOMS_CONTENT is not set";
  eng::engine().reset();
  eng::Headless h(*dir);
  eng::Stage stage(800, 480);
  stage.color = 0x000000;
  auto tf = eng::TextField::make(200, 50, "가나다", "", 30, 0xFFFFFF);
  tf->x = 300;
  tf->y = 200;
  stage.addChild(tf);
  eng::PixelBuffer px = h.renderPixels(stage);
  int inside = 0, outside = 0;
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 800; ++x) {
      Rgba c = at(px, x, y);
      bool lit = c.r > 40 || c.g > 40 || c.b > 40;
      bool inBox = x >= 300 && x < 500 && y >= 200 && y < 250;
      (inBox ? inside : outside) += lit;
    }
  EXPECT_GT(inside, 300) << "three syllables at 30 px light a few hundred pixels";
  EXPECT_EQ(outside, 0);
  // Centred by default: lit pixels on both sides of the middle of the box.
  int left = 0, right = 0;
  for (int y = 200; y < 250; ++y)
    for (int x = 300; x < 500; ++x) {
      Rgba c = at(px, x, y);
      if (c.r > 40) (x < 400 ? left : right)++;
    }
  EXPECT_GT(left, 50);
  EXPECT_GT(right, 50);
}

TEST(RenderText, TextColourTintsTheWhiteGlyphs) {
  auto dir = contentDir();
  if (!dir) GTEST_SKIP() << "THIRTY_ROOMS_CONTENT is not set";
  eng::Headless h(*dir);
  eng::Stage stage(800, 480);
  stage.color = 0x000000;
  auto tf = eng::TextField::make(200, 60, "가나다", "", 40, 0xEFA320);
  stage.addChild(tf);
  eng::PixelBuffer px = h.renderPixels(stage);
  // The brightest pixel has the field's colour.
  Rgba best;
  for (int y = 0; y < 60; ++y)
    for (int x = 0; x < 200; ++x) {
      Rgba c = at(px, x, y);
      if (c.r + c.g + c.b > best.r + best.g + best.b) best = c;
    }
  EXPECT_TRUE(near(best, 0xEFA320, 4)) << show(best);
}

// ---- Letterbox ---------------------------------------------------------------------------------

struct BoxCase {
  int outW, outH;
  Letterbox want;
};
void PrintTo(const BoxCase& c, std::ostream* os) { *os << c.outW << " x " << c.outH; }

class LetterboxFit : public ::testing::TestWithParam<BoxCase> {};

TEST_P(LetterboxFit, LargestCentredFit) {
  const BoxCase& c = GetParam();
  Letterbox b = fitLetterbox(c.outW, c.outH, 800, 480);
  EXPECT_EQ(b.x, c.want.x);
  EXPECT_EQ(b.y, c.want.y);
  EXPECT_EQ(b.w, c.want.w);
  EXPECT_EQ(b.h, c.want.h);
  EXPECT_FLOAT_EQ(b.scale, c.want.scale);
  // The corners of the viewport are the corners of the stage.
  eng::Point tl = eng::sdl::outputToStage(b, static_cast<float>(b.x), static_cast<float>(b.y));
  eng::Point br = eng::sdl::outputToStage(b, static_cast<float>(b.x + b.w), static_cast<float>(b.y + b.h));
  EXPECT_NEAR(tl.x, 0, 1e-3);
  EXPECT_NEAR(tl.y, 0, 1e-3);
  EXPECT_NEAR(br.x, 800, 1.0);
  EXPECT_NEAR(br.y, 480, 1.0);
}

INSTANTIATE_TEST_SUITE_P(Sizes, LetterboxFit,
                         ::testing::Values(BoxCase{800, 480, {0, 0, 800, 480, 1.0f}},
                                           BoxCase{1200, 720, {0, 0, 1200, 720, 1.5f}},
                                           BoxCase{1000, 480, {100, 0, 800, 480, 1.0f}},   // bars left and right
                                           BoxCase{800, 600, {0, 60, 800, 480, 1.0f}},     // bars above and below
                                           BoxCase{400, 400, {0, 80, 400, 240, 0.5f}},     // smaller than the stage
                                           BoxCase{1920, 1080, {60, 0, 1800, 1080, 2.25f}}),
                         [](const ::testing::TestParamInfo<BoxCase>& i) {
                           return "out_" + std::to_string(i.param.outW) + "x" + std::to_string(i.param.outH);
                         });

// Pictures that land pixel for pixel are blended by our own code straight into the target; the
// result matches SDL's own blending of the same stage everywhere, within rounding, also inside a
// viewport that does not start at the target's corner.
struct DirectCase {
  const char* name;
  int w, h;            // the target; the stage is letterboxed into it
  bool pixelForPixel;  // the stage lands unscaled, so most pictures are drawn straight into it
};
void PrintTo(const DirectCase& c, std::ostream* os) { *os << c.name; }

class DirectDrawing : public ::testing::TestWithParam<DirectCase> {};

TEST_P(DirectDrawing, MatchesSdlsOwnBlending) {
  const DirectCase& c = GetParam();
  auto stage = fixtureStage();
  auto draw = [&](bool direct, uint64_t& directDraws) {
    eng::PixelBuffer px;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, c.w, c.h, 32, SDL_PIXELFORMAT_RGB888);
    if (!surface) return px;
    {
      eng::sdl::SdlRenderer r(SDL_CreateSoftwareRenderer(surface));
      if (direct) {
        EXPECT_TRUE(r.setDirectTarget(surface));
      }
      SDL_SetRenderDrawColor(r.sdl(), 0, 0, 0, 255);
      SDL_RenderClear(r.sdl());
      r.beginFrame(fitLetterbox(c.w, c.h, 800, 480), 800, 480);
      stage->renderAll(r);
      r.endFrame();
      directDraws = r.stats().direct;
      px.width = c.w;
      px.height = c.h;
      px.rgba.resize(static_cast<size_t>(c.w) * c.h * 4);
      SDL_RenderSetViewport(r.sdl(), nullptr);
      if (SDL_RenderReadPixels(r.sdl(), nullptr, SDL_PIXELFORMAT_RGBA32, px.rgba.data(), c.w * 4) != 0) px.width = 0;
    }
    SDL_FreeSurface(surface);
    return px;
  };
  uint64_t direct = 0, none = 0;
  eng::PixelBuffer sdl = draw(false, none);
  eng::PixelBuffer ours = draw(true, direct);
  ASSERT_EQ(sdl.width, c.w);
  ASSERT_EQ(ours.width, c.w);
  EXPECT_EQ(none, 0u);
  // Scaled, only the translucent rectangles (drawn as output-sized pictures) land pixel for pixel.
  if (c.pixelForPixel) EXPECT_GE(direct, 15u) << "most of the fixture lands pixel for pixel";
  else EXPECT_LE(direct, 2u);
  int worst = 0, bad = 0, firstX = -1, firstY = -1;
  for (int y = 0; y < c.h; ++y)
    for (int x = 0; x < c.w; ++x) {
      Rgba a = at(sdl, x, y), b = at(ours, x, y);
      int d = std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
      worst = std::max(worst, d);
      if (d > 3 && bad++ == 0) firstX = x, firstY = y;
    }
  EXPECT_EQ(bad, 0) << bad << " pixels differ by more than 3, the first at (" << firstX << ", " << firstY
                    << "): SDL " << show(at(sdl, firstX, firstY)) << ", ours " << show(at(ours, firstX, firstY));
}

INSTANTIATE_TEST_SUITE_P(Targets, DirectDrawing,
                         ::testing::Values(DirectCase{"stage_sized", 800, 480, true},
                                           DirectCase{"in_a_viewport", 1000, 480, true},
                                           DirectCase{"scaled", 1200, 720, false}),
                         [](const ::testing::TestParamInfo<DirectCase>& i) { return std::string(i.param.name); });

// Drawing through a letterbox: the stage fills the viewport and nothing reaches the bars, not
// even an object that hangs over the stage's edge.
TEST(LetterboxRender, BarsStayBlack) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1000, 480, 32, SDL_PIXELFORMAT_RGBA32);
  ASSERT_TRUE(surface);
  {
    eng::sdl::SdlRenderer r(SDL_CreateSoftwareRenderer(surface));
    ASSERT_TRUE(r.sdl());
    eng::Stage stage(800, 480);
    stage.color = BG;
    place(stage, eng::Quad::make(50, 50, RED), 780, 200);   // over the right edge
    place(stage, eng::Quad::make(50, 50, GREEN), -30, 300);  // over the left edge
    SDL_SetRenderDrawColor(r.sdl(), 0, 0, 0, 255);
    SDL_RenderClear(r.sdl());
    r.beginFrame(fitLetterbox(1000, 480, 800, 480), 800, 480);
    stage.renderAll(r);
    r.endFrame();
    eng::PixelBuffer px;
    px.width = 1000;
    px.height = 480;
    px.rgba.resize(1000 * 480 * 4);
    SDL_RenderSetViewport(r.sdl(), nullptr);
    ASSERT_EQ(SDL_RenderReadPixels(r.sdl(), nullptr, SDL_PIXELFORMAT_RGBA32, px.rgba.data(), 1000 * 4), 0);
    EXPECT_TRUE(near(at(px, 100, 10), BG, 0)) << "the stage starts at the viewport";
    EXPECT_TRUE(near(at(px, 899, 10), BG, 0));
    EXPECT_TRUE(near(at(px, 99, 10), 0x000000, 0)) << "left bar";
    EXPECT_TRUE(near(at(px, 900, 10), 0x000000, 0)) << "right bar";
    EXPECT_TRUE(near(at(px, 890, 220), RED, 0));
    EXPECT_TRUE(near(at(px, 905, 220), 0x000000, 0)) << "the red quad stops at the stage's edge";
    EXPECT_TRUE(near(at(px, 110, 320), GREEN, 0));
    EXPECT_TRUE(near(at(px, 95, 320), 0x000000, 0)) << "the green quad stops at the stage's edge";
  }
  SDL_FreeSurface(surface);
}

// Scaled up 1.5 x, a clip still cuts where the stage says.
TEST(LetterboxRender, ClipsScaleWithTheStage) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1200, 720, 32, SDL_PIXELFORMAT_RGBA32);
  ASSERT_TRUE(surface);
  {
    eng::sdl::SdlRenderer r(SDL_CreateSoftwareRenderer(surface));
    eng::Stage stage(800, 480);
    stage.color = BG;
    auto clip = place(stage, std::make_shared<ClipBox>(40, 40), 100, 100);
    place(*clip, eng::Quad::make(100, 100, YELLOW), 0, 0);
    r.beginFrame(fitLetterbox(1200, 720, 800, 480), 800, 480);
    stage.renderAll(r);
    r.endFrame();
    eng::PixelBuffer px;
    px.width = 1200;
    px.height = 720;
    px.rgba.resize(1200 * 720 * 4);
    ASSERT_EQ(SDL_RenderReadPixels(r.sdl(), nullptr, SDL_PIXELFORMAT_RGBA32, px.rgba.data(), 1200 * 4), 0);
    EXPECT_TRUE(near(at(px, 150, 150), YELLOW, 0));
    EXPECT_TRUE(near(at(px, 209, 209), YELLOW, 0));
    EXPECT_TRUE(near(at(px, 211, 150), BG, 0));
    EXPECT_TRUE(near(at(px, 150, 211), BG, 0));
  }
  SDL_FreeSurface(surface);
}

// ---- Textures ----------------------------------------------------------------------------------

// A pixel buffer uploads once per renderer, however often it is drawn; one that outlives its
// renderer draws correctly on the next (the old texture is never touched again).
TEST(TextureCache, UploadOncePerRendererAndSurviveTheRenderer) {
  auto shared = eng::Texture::fromPixels(solid(20, 20, CYAN));
  eng::Stage stage(100, 100);
  stage.color = BG;
  place(stage, eng::Image::make(shared), 0, 0);
  place(stage, eng::Image::make(shared), 40, 0);
  auto renderTwice = [&] {
    eng::Headless h(".");
    eng::PixelBuffer a = h.renderPixels(stage);
    eng::PixelBuffer b = h.renderPixels(stage);
    EXPECT_TRUE(near(at(a, 10, 10), CYAN, 0));
    EXPECT_TRUE(near(at(b, 50, 10), CYAN, 0));
  };
  renderTwice();
  renderTwice();  // a second renderer, the first one gone with the texture it made

  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 100, 100, 32, SDL_PIXELFORMAT_RGBA32);
  ASSERT_TRUE(surface);
  {
    eng::sdl::SdlRenderer r(SDL_CreateSoftwareRenderer(surface));
    for (int frame = 0; frame < 3; ++frame) {
      r.beginFrame(fitLetterbox(100, 100, 100, 100), 100, 100);
      stage.renderAll(r);
      r.endFrame();
    }
    EXPECT_EQ(r.stats().uploads, 1u) << "two pictures of one buffer, three frames";
  }
  SDL_FreeSurface(surface);
}

// The window's way with loaded pictures: each is decoded at load but kept only as its file, drawn
// from the file at its first upload, and holds no decoded pixels once it is a texture, frame
// after frame. Opaque and transparent pictures both.
TEST(TextureCache, PicturesKeptAsFilesDrawAndKeepNoPixelsOnceUploaded) {
  eng::Headless h(".");
  auto dir = freshTestDir();
  auto opaque = solid(30, 20, MAGENTA);
  auto clear = solid(30, 20, YELLOW, 128);
  ASSERT_TRUE(eng::Headless::savePng(*opaque, (dir / "opaque.png").string()));
  ASSERT_TRUE(eng::Headless::savePng(*clear, (dir / "clear.png").string()));
  eng::engine().reset();
  eng::setKeepDecodedPictures(false);
  eng::AssetManager m;
  m.enqueue("opaque", (dir / "opaque.png").string(), eng::AssetManager::Kind::Picture);
  m.enqueue("clear", (dir / "clear.png").string(), eng::AssetManager::Kind::Picture);
  m.loadQueue([](double) {});
  eng::engine().advance(16);
  eng::setKeepDecodedPictures(true);
  ASSERT_FALSE(m.loading());
  auto o = m.getTexture("opaque"), c = m.getTexture("clear");
  ASSERT_TRUE(o && c);
  EXPECT_TRUE(o->pixels()->rgba.empty()) << "no decoded pixels before the upload";
  EXPECT_FALSE(o->pixels()->encoded.empty());
  EXPECT_TRUE(o->opaque()) << "the load still tells an opaque picture";
  EXPECT_FALSE(c->opaque());
  EXPECT_FLOAT_EQ(o->width(), 30);

  eng::Stage stage(100, 100);
  stage.color = BLUE;
  place(stage, eng::Image::make(o), 0, 0);
  place(stage, eng::Image::make(c), 50, 0);
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 100, 100, 32, SDL_PIXELFORMAT_ARGB8888);
  ASSERT_TRUE(surface);
  {
    eng::sdl::SdlRenderer r(SDL_CreateSoftwareRenderer(surface));
    r.setDropUploadedPixels(true);
    for (int frame = 0; frame < 2; ++frame) {
      r.beginFrame(fitLetterbox(100, 100, 100, 100), 100, 100);
      stage.renderAll(r);
      r.endFrame();
      SDL_RenderFlush(r.sdl());
      eng::PixelBuffer px;
      px.width = px.height = 100;
      px.rgba.resize(100 * 100 * 4);
      ASSERT_EQ(SDL_RenderReadPixels(r.sdl(), nullptr, SDL_PIXELFORMAT_RGBA32, px.rgba.data(), 400), 0);
      EXPECT_TRUE(near(at(px, 10, 10), MAGENTA, 0)) << "frame " << frame << ": " << show(at(px, 10, 10));
      EXPECT_TRUE(near(at(px, 60, 10), 0x80807F, 3)) << "frame " << frame << ": " << show(at(px, 60, 10));
    }
    EXPECT_EQ(r.stats().uploads, 2u);
  }
  SDL_FreeSurface(surface);

  // A picture that still has its decoded pixels frees them at its upload, when the renderer
  // is told to.
  auto loaded = solid(10, 10, RED);
  loaded->dropAfterUpload = true;
  auto kept = solid(10, 10, RED);  // not a loaded picture (text, shapes): stays
  eng::Stage two(20, 10);
  place(two, picture(loaded), 0, 0);
  place(two, picture(kept), 10, 0);
  SDL_Surface* small = SDL_CreateRGBSurfaceWithFormat(0, 20, 10, 32, SDL_PIXELFORMAT_ARGB8888);
  {
    eng::sdl::SdlRenderer r(SDL_CreateSoftwareRenderer(small));
    r.setDropUploadedPixels(true);
    r.beginFrame(fitLetterbox(20, 10, 20, 10), 20, 10);
    two.renderAll(r);
    r.endFrame();
  }
  SDL_FreeSurface(small);
  EXPECT_TRUE(loaded->rgba.empty());
  EXPECT_EQ(kept->rgba.size(), 400u);
}

TEST(TextureCache, EmptyOrBrokenBuffersDrawNothing) {
  eng::Headless h(".");
  eng::Stage stage(100, 100);
  stage.color = BG;
  auto empty = std::make_shared<eng::PixelBuffer>();
  place(stage, eng::Image::make(eng::Texture::fromPixels(empty)), 0, 0);
  auto shortData = std::make_shared<eng::PixelBuffer>();
  shortData->width = 50;
  shortData->height = 50;  // no bytes behind it
  place(stage, eng::Image::make(eng::Texture::fromPixels(shortData)), 0, 0);
  eng::PixelBuffer px = h.renderPixels(stage);
  EXPECT_TRUE(near(at(px, 10, 10), BG, 0));
}

// A text field drawn frame after frame asks the font engine for its line each time; the engine
// hands back the same buffer, so the line is rasterised and uploaded once.
TEST(TextureCache, TextUploadsOnceAcrossFrames) {
  auto dir = contentDir();
  if (!dir) GTEST_SKIP() << "THIRTY_ROOMS_CONTENT is not set";
  eng::Headless h(*dir);
  eng::Stage stage(200, 100);
  place(stage, eng::TextField::make(200, 50, "가나다라", "", 24, WHITE), 0, 0);
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 200, 100, 32, SDL_PIXELFORMAT_RGBA32);
  ASSERT_TRUE(surface);
  {
    eng::sdl::SdlRenderer r(SDL_CreateSoftwareRenderer(surface));
    for (int frame = 0; frame < 5; ++frame) {
      r.beginFrame(fitLetterbox(200, 100, 200, 100), 200, 100);
      stage.renderAll(r);
      r.endFrame();
    }
    EXPECT_EQ(r.stats().uploads, 1u);
  }
  SDL_FreeSurface(surface);
}

}  // namespace
