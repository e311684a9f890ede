// The SDL_ttf font engine over the game's font: measuring, line height, rasterised lines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "assets/assets.h"
#include "backend_support.h"
#include "core/log.h"
#include "sdl/ttf_fonts.h"

using namespace backend_test;
using eng::sdl::SdlFontEngine;

namespace {

class FontEngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto dir = contentDir();
    if (!dir) GTEST_SKIP() << "THIRTY_ROOMS_CONTENT is not set";
    eng::setContentRoot(*dir);
    fe_ = std::make_unique<SdlFontEngine>();
    ASSERT_TRUE(fe_->usable()) << "cannot open " << fe_->fontFile();
  }
  std::unique_ptr<SdlFontEngine> fe_;
};

TEST_F(FontEngineTest, EveryNameMapsToTheContentFont) {
  EXPECT_EQ(fe_->fontFile(), eng::contentRoot() + "/font/NanumGothicBold.ttf");
  EXPECT_FLOAT_EQ(fe_->measure("", 20, false, "가나다"), fe_->measure("Arial", 20, false, "가나다"));
  EXPECT_FLOAT_EQ(fe_->measure("NanumGothic", 20, false, "abc"), fe_->measure("whatever", 20, false, "abc"));
}

// Each text is longer than the one before it, at the same size.
TEST_F(FontEngineTest, MeasureGrowsWithText) {
  const std::vector<std::string> texts = {"가", "가나", "가나다", "가나다 라", "가나다 라마바사"};
  for (float size : {12.0f, 20.0f, 30.0f}) {
    float prev = 0;
    for (const auto& t : texts) {
      float w = fe_->measure("", size, false, t);
      EXPECT_GT(w, prev) << "'" << t << "' at " << size;
      prev = w;
    }
  }
}

TEST_F(FontEngineTest, MeasureGrowsWithSizeRoughlyInProportion) {
  for (const std::string t : {"가나다", "Thirty Rooms", "방 30개"}) {
    float w15 = fe_->measure("", 15, false, t), w30 = fe_->measure("", 30, false, t);
    EXPECT_GT(w30, w15) << t;
    EXPECT_NEAR(w30 / w15, 2.0, 0.25) << t;
  }
}

// Hangul syllables are full-width glyphs of the real font (the fallback estimate would make a
// syllable as wide as an 'i'), and every syllable counts once, not once per UTF-8 byte.
TEST_F(FontEngineTest, HangulHasRealWidths) {
  float syllable = fe_->measure("", 30, false, "가");
  EXPECT_GT(syllable, 0.7f * 30);
  EXPECT_LT(syllable, 1.2f * 30);
  EXPECT_LT(fe_->measure("", 30, false, "i"), syllable / 2);
  float three = fe_->measure("", 30, false, "가나다");
  EXPECT_NEAR(three, 3 * syllable, 0.15 * syllable);
}

TEST_F(FontEngineTest, EmptyTextMeasuresZeroAndDrawsNothing) {
  EXPECT_EQ(fe_->measure("", 30, false, ""), 0.0f);
  EXPECT_EQ(fe_->render("", 30, false, ""), nullptr);
}

TEST_F(FontEngineTest, LineHeightGrowsWithSize) {
  float h12 = fe_->lineHeight("", 12, false), h30 = fe_->lineHeight("", 30, false);
  EXPECT_GE(h12, 12);
  EXPECT_GE(h30, 30);
  EXPECT_GT(h30, h12);
  EXPECT_LT(h30, 30 * 1.6f);
}

// A line is white on transparent (the renderer tints it), as wide as it measures.
TEST_F(FontEngineTest, RenderedLineIsWhiteOnTransparent) {
  auto px = fe_->render("", 30, false, "가나다");
  ASSERT_TRUE(px);
  EXPECT_NEAR(px->width, fe_->measure("", 30, false, "가나다"), 2);
  EXPECT_GE(px->height, 30);
  ASSERT_EQ(px->rgba.size(), static_cast<size_t>(px->width) * px->height * 4);
  int solidInk = 0, clear = 0;
  for (int y = 0; y < px->height; ++y)
    for (int x = 0; x < px->width; ++x) {
      Rgba c = at(*px, x, y);
      if (c.a > 200) {
        ++solidInk;
        EXPECT_TRUE(near(c, 0xFFFFFF, 0)) << "ink at (" << x << ", " << y << ") " << show(c);
      }
      if (c.a == 0) ++clear;
    }
  EXPECT_GT(solidInk, 200);
  EXPECT_GT(clear, px->width * px->height / 3);
}

TEST_F(FontEngineTest, SameLineComesBackFromTheCache) {
  auto a = fe_->render("", 24, false, "가나다");
  auto b = fe_->render("x", 24, false, "가나다");
  EXPECT_EQ(a, b);
  EXPECT_NE(a, fe_->render("", 24, true, "가나다")) << "bold is another line";
  EXPECT_NE(a, fe_->render("", 25, false, "가나다")) << "another size is another line";
}

// The face is bold already, so SDL_ttf adds no synthetic bold on top; asking for bold never
// draws less.
TEST_F(FontEngineTest, BoldDrawsAtLeastAsMuchInk) {
  auto ink = [](const eng::PixelBuffer& px) {
    long sum = 0;
    for (size_t i = 3; i < px.rgba.size(); i += 4) sum += px.rgba[i];
    return sum;
  };
  auto regular = fe_->render("", 30, false, "가나다");
  auto bold = fe_->render("", 30, true, "가나다");
  ASSERT_TRUE(regular && bold);
  EXPECT_GE(ink(*bold), ink(*regular));
  EXPECT_GE(bold->width, regular->width);
}

// Without its file the engine still answers: the rough estimate, nothing drawn, one log line.
TEST(FontEngineMissingFile, FallsBackQuietly) {
  std::vector<std::string> lines;
  eng::setLogSink([&](const std::string& l) { lines.push_back(l); });
  SdlFontEngine fe("/no/such/folder/NanumGothicBold.ttf");
  EXPECT_FALSE(fe.usable());
  EXPECT_FLOAT_EQ(fe.measure("", 30, false, "가나다"), 0.6f * 30 * 3);
  EXPECT_FLOAT_EQ(fe.lineHeight("", 30, false), 36);
  EXPECT_EQ(fe.render("", 30, false, "가나다"), nullptr);
  fe.measure("", 20, true, "abc");
  eng::setLogSink({});
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("/no/such/folder/NanumGothicBold.ttf"), std::string::npos) << lines[0];
}

}  // namespace
