// Text layout, UTF-8 lengths, atlases, the rounded-rectangle texture, the asset loader's
// progress and the scroll container. Text runs on the fallback font engine (0.6 em a character),
// so widths are known exactly.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include <cstdio>
#include <fstream>
#include <thread>

#include "assets/assets.h"
#include "core/engine.h"
#include "core/fonts.h"
#include "core/log.h"
#include "core/scroll.h"
#include "core/stage.h"

using namespace eng;

TEST(Utf8, LengthsCountCodePointsNotBytes) {
  struct Case {
    const char* text;
    size_t length;
  };
  const Case cases[] = {{"", 0}, {"abc", 3}, {"소문", 2}, {"a가b", 3}, {"처음으로 돌아가시겠습니까?", 14}};
  for (const auto& c : cases) EXPECT_EQ(utf8Length(c.text), c.length) << c.text;
  EXPECT_EQ(utf8Substr("가나다라", 1, 2), "나다");
  EXPECT_EQ(utf8Substr("가나", 5), "");
}

TEST(TextField, AlignmentPlacesTheLineAndDefaultsToCentred) {
  struct Case {
    HAlign h;
    VAlign v;
    bool set;
    float x, y;
  };
  // "abcd" at size 10: 24 px wide, 12 px high, in a 100 x 40 box.
  const Case cases[] = {
      {HAlign::Center, VAlign::Center, false, 38, 14},
      {HAlign::Left, VAlign::Top, true, 0, 0},
      {HAlign::Right, VAlign::Bottom, true, 76, 28},
  };
  for (const auto& c : cases) {
    auto t = TextField::make(100, 40, "abcd", "", 10);
    if (c.set) {
      t->setHAlign(c.h);
      t->setVAlign(c.v);
    }
    ASSERT_EQ(t->lines().size(), 1u);
    EXPECT_FLOAT_EQ(t->lines()[0].x, c.x);
    EXPECT_FLOAT_EQ(t->lines()[0].y, c.y);
  }
}

TEST(TextField, WrapsAtSpacesBreaksLongWordsKeepsOneLineWithoutWrapAndAutoSizesToMeasure) {
  auto wrap = TextField::make(60, 100, "aaaa bbbb cc", "", 10);  // 6 px a character: 10 per line
  ASSERT_EQ(wrap->lines().size(), 2u);
  EXPECT_EQ(wrap->lines()[0].text, "aaaa bbbb");
  auto longWord = TextField::make(30, 100, "가나다라마바사", "", 10);
  EXPECT_EQ(longWord->lines().size(), 2u);
  auto single = TextField::make(30, 40, "aaaa bbbb cc", "", 10);
  single->setWordWrap(false);
  EXPECT_EQ(single->lines().size(), 1u);
  auto measure = TextField::make(10, 40, "가나다", "", 10);
  measure->setAutoSize(AutoSize::Horizontal);
  EXPECT_NEAR(measure->textBounds().width, 18, 0.01);
  EXPECT_GE(measure->width(), 18);
}

TEST(Atlas, FramesByNameInNameOrderAndMalformedFramesAreSkipped) {
  auto px = std::make_shared<PixelBuffer>();
  px->width = 100, px->height = 50;
  px->rgba.assign(100 * 50 * 4, 0);
  auto pic = Texture::fromPixels(px);
  const std::string xml =
      "<TextureAtlas imagePath='a.png'>"
      "<SubTexture name='tornado02.png' x='10' y='0' width='10' height='10'/>"
      "<SubTexture name='tornado01.png' x='0' y='0' width='10' height='10'/>"
      "<SubTexture name='outside.png' x='95' y='0' width='10' height='10'/>"
      "<SubTexture name='broken.png' x='0' y='0'/>"
      "<SubTexture name='next_back.png' x='20' y='10' width='30' height='40'/>"
      "</TextureAtlas>";
  TextureAtlas atlas(pic, xml);
  ASSERT_TRUE(atlas.valid());
  auto frames = atlas.getTextures("tornado");
  ASSERT_EQ(frames.size(), 2u);
  EXPECT_FLOAT_EQ(frames[0]->region().x, 0);
  EXPECT_FLOAT_EQ(frames[1]->region().x, 10);
  EXPECT_EQ(atlas.getTexture("outside.png"), nullptr);
  EXPECT_EQ(atlas.getTexture("broken.png"), nullptr);
  EXPECT_FLOAT_EQ(atlas.getTexture("next_back.png")->height(), 40);
  TextureAtlas bad(pic, "<not xml");
  EXPECT_FALSE(bad.valid());
  EXPECT_EQ(bad.getTexture("x"), nullptr);
}

// Every refused frame is named with its list; a NaN or an infinity must not pass as a place
// (every comparison with NaN is false) and leave a frame that draws nothing.
TEST(Atlas, NonFiniteAndOutsideFramesAreRefusedNamingTheList) {
  auto px = std::make_shared<PixelBuffer>();
  px->width = 100, px->height = 50;
  px->rgba.assign(100 * 50 * 4, 0);
  auto pic = Texture::fromPixels(px);
  struct Case {
    const char* attrs;
    const char* why;  // empty: the frame is taken
  };
  const Case cases[] = {
      {"x='0' y='0' width='100' height='50'", ""},
      {"x='99.5' y='49.5' width='0.5' height='0.5'", ""},
      {"x='nan' y='0' width='10' height='10'", "x is not a finite number"},
      {"x='0' y='NaN' width='10' height='10'", "y is not a finite number"},
      {"x='0' y='0' width='inf' height='10'", "width is not a finite number"},
      {"x='0' y='0' width='10' height='-inf'", "height is not a finite number"},
      {"x='-infinity' y='0' width='10' height='10'", "x is not a finite number"},
      {"x='0' y='0' width='1e39' height='10'", "width is not a finite number"},
      {"x='0' y='0' width='ten' height='10'", "width is not a finite number"},
      {"x='0' y='0' width='10'", "no height"},
      {"x='-1' y='0' width='10' height='10'", "outside the 100 x 50 picture"},
      {"x='91' y='0' width='10' height='10'", "outside the 100 x 50 picture"},
      {"x='0' y='41' width='10' height='10'", "outside the 100 x 50 picture"},
      {"x='0' y='0' width='0' height='10'", "empty rectangle"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.attrs);
    std::vector<std::string> logged;
    setLogSink([&](const std::string& line) { logged.push_back(line); });
    TextureAtlas atlas(pic, std::string("<TextureAtlas><SubTexture name='f.png' ") + c.attrs + "/></TextureAtlas>",
                       "xml_test");
    setLogSink(nullptr);
    EXPECT_TRUE(atlas.valid());
    if (*c.why == '\0') {
      ASSERT_NE(atlas.getTexture("f.png"), nullptr);
      EXPECT_TRUE(logged.empty()) << logged.front();
      continue;
    }
    EXPECT_TRUE(atlas.names().empty());
    ASSERT_FALSE(logged.empty());
    EXPECT_NE(logged.front().find("xml_test"), std::string::npos) << logged.front();
    EXPECT_NE(logged.front().find("'f.png'"), std::string::npos) << logged.front();
    EXPECT_NE(logged.front().find(c.why), std::string::npos) << logged.front();
  }
}

// An opaque frame of an atlas with transparency gets opaque pixels of its own (so it is copied and
// faded on the fast path); a frame with one transparent pixel keeps the atlas's pixels.
TEST(Atlas, OpaqueFramesTakeTheirOwnOpaquePixels) {
  auto px = std::make_shared<PixelBuffer>();
  px->width = 100, px->height = 50;
  px->rgba.assign(100 * 50 * 4, 255);
  for (int y = 0; y < 50; ++y)
    for (int x = 50; x < 100; ++x) px->rgba[(static_cast<size_t>(y) * 100 + x) * 4 + 3] = 0;  // right half clear
  px->rgba[(20 * 100 + 30) * 4] = 7;  // a red of 7 at (30, 20)
  auto pic = Texture::fromPixels(px);
  ASSERT_FALSE(pic->opaque());
  const std::string xml =
      "<TextureAtlas imagePath='a.png'>"
      "<SubTexture name='back.png' x='10' y='10' width='30' height='30'/>"
      "<SubTexture name='edge.png' x='40' y='0' width='20' height='10'/>"
      "<SubTexture name='clear.png' x='60' y='0' width='20' height='10'/>"
      "</TextureAtlas>";
  TextureAtlas atlas(pic, xml);
  auto back = atlas.getTexture("back.png");
  ASSERT_TRUE(back);
  EXPECT_TRUE(back->opaque());
  ASSERT_NE(back->pixels(), px);
  EXPECT_TRUE(back->pixels()->opaque);
  EXPECT_EQ(back->pixels()->width, 30);
  EXPECT_EQ(back->pixels()->height, 30);
  EXPECT_FLOAT_EQ(back->region().x, 0);
  EXPECT_EQ(back->pixels()->rgba[(10 * 30 + 20) * 4], 7) << "the frame's own pixels are the atlas's";
  for (const char* name : {"edge.png", "clear.png"}) {
    auto t = atlas.getTexture(name);
    ASSERT_TRUE(t);
    EXPECT_FALSE(t->opaque()) << name;
    EXPECT_EQ(t->pixels(), px) << name;
  }
}

TEST(RoundedRect, CornersAreTransparentAndTheMiddleIsFilled) {
  auto px = drawRoundedRect(700, 10, 4, 4, 0x5D5D5D, 0.5f);
  ASSERT_EQ(px->width, 700);
  ASSERT_EQ(px->height, 10);
  auto alphaAt = [&](int x, int y) { return px->rgba[(static_cast<size_t>(y) * 700 + x) * 4 + 3]; };
  EXPECT_EQ(alphaAt(350, 5), 128);  // opacity 0.5
  EXPECT_LT(alphaAt(0, 0), 64);
  EXPECT_EQ(px->rgba[(5 * 700 + 350) * 4], 0x5D);
}

TEST(AssetManager, ReportsProgressManyTimesOneExactlyOnceAndNamesAMissingFile) {
  engine().reset();
  setImageDecoder([](const std::string& path, std::string& err) -> std::shared_ptr<PixelBuffer> {
    if (path.find("missing") != std::string::npos) {
      err = "no such file";
      return nullptr;
    }
    auto px = std::make_shared<PixelBuffer>();
    px->width = px->height = 2;
    px->rgba.assign(16, 255);
    return px;
  });
  AssetManager m;
  for (int i = 0; i < 20; ++i) m.enqueue("p" + std::to_string(i), "pic" + std::to_string(i) + ".png", AssetManager::Kind::Picture);
  m.enqueue("gone", "missing.png", AssetManager::Kind::Picture);
  m.enqueue("xml_gone", "/nonexistent/x.xml", AssetManager::Kind::Xml);
  std::vector<double> reports;
  m.loadQueue([&](double r) { reports.push_back(r); }, 4);
  EXPECT_TRUE(reports.empty());  // nothing inside the call
  for (int i = 0; i < 20; ++i) engine().advance(16);  // 4 files a step: the same steps as ever
  ASSERT_GT(reports.size(), 3u);
  EXPECT_EQ(std::count(reports.begin(), reports.end(), 1.0), 1);
  EXPECT_EQ(reports.back(), 1.0);
  EXPECT_TRUE(std::is_sorted(reports.begin(), reports.end()));
  EXPECT_TRUE(m.hasTexture("p19"));
  EXPECT_EQ(m.getTexture("gone"), nullptr);
  ASSERT_EQ(m.errors().size(), 2u);
  EXPECT_NE(m.errors()[0].find("missing.png"), std::string::npos);
  setImageDecoder(nullptr);
  engine().reset();
}

// Pictures decode on worker threads, but what they give is taken over in queue order and every
// report comes from the loop thread; a slow first picture holds the step back, not the order.
// A manager dropped in the middle of a load waits for its workers.
TEST(AssetManager, WorkersDecodeButResultsArriveInOrderOnTheLoopThread) {
  engine().reset();
  std::atomic<int> decoding{0}, most{0};
  setImageDecoder([&](const std::string& path, std::string&) -> std::shared_ptr<PixelBuffer> {
    int now = ++decoding;
    for (int seen = most; now > seen && !most.compare_exchange_weak(seen, now);) {
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(path == "pic0.png" ? 40 : 2));
    --decoding;
    auto px = std::make_shared<PixelBuffer>();
    px->width = px->height = 1 + static_cast<int>(path.size() % 7);
    px->rgba.assign(static_cast<size_t>(px->width) * px->height * 4, 255);
    return px;
  });
  const std::thread::id loop = std::this_thread::get_id();
  {
    AssetManager m;
    for (int i = 0; i < 24; ++i)
      m.enqueue("p" + std::to_string(i), "pic" + std::to_string(i) + ".png", AssetManager::Kind::Picture);
    std::vector<double> reports;
    std::vector<size_t> texturesAtReport;
    bool offLoop = false;
    m.loadQueue(
        [&](double r) {
          offLoop = offLoop || std::this_thread::get_id() != loop;
          reports.push_back(r);
          texturesAtReport.push_back(m.hasTexture("p0") + m.hasTexture("p23"));
        },
        100);
    m.enqueue("late", "late.png", AssetManager::Kind::Picture);  // during the load: not loaded
    engine().advance(16);  // one step takes all 24, waiting for the slow first one
    EXPECT_FALSE(m.loading());
    EXPECT_FALSE(offLoop);
    ASSERT_FALSE(reports.empty());
    EXPECT_EQ(reports.back(), 1.0);
    EXPECT_EQ(std::count(reports.begin(), reports.end(), 1.0), 1);
    EXPECT_TRUE(std::is_sorted(reports.begin(), reports.end()));
    EXPECT_EQ(reports.size(), 24u);
    EXPECT_EQ(texturesAtReport.front(), 1u) << "the first report comes with the first picture, not the last";
    for (int i = 0; i < 24; ++i) EXPECT_TRUE(m.hasTexture("p" + std::to_string(i))) << i;
    EXPECT_FALSE(m.hasTexture("late"));
    if (std::thread::hardware_concurrency() > 1) {
      EXPECT_GT(most.load(), 1) << "more than one picture at a time";
    }

    AssetManager dropped;
    for (int i = 0; i < 24; ++i) dropped.enqueue("q" + std::to_string(i), "pic" + std::to_string(i) + ".png",
                                                 AssetManager::Kind::Picture);
    dropped.loadQueue([](double) {});
    engine().reset();  // the step hook goes; the manager is destroyed below while workers run
  }
  setImageDecoder(nullptr);
  engine().reset();
}

TEST(ScrollContainer, LaysOutWithPaddingAndDragScrollsWithinBounds) {
  Stage stage(800, 480);
  auto sc = std::make_shared<ScrollContainer>(300, 200);
  sc->paddingTop = 10, sc->paddingBottom = 20, sc->gap = 5;
  for (int i = 0; i < 5; ++i) sc->addChild(Quad::make(100, 100));
  sc->layout();
  EXPECT_FLOAT_EQ(sc->childAt(1)->y, 115);
  EXPECT_FLOAT_EQ(sc->contentHeight(), 10 + 5 * 100 + 4 * 5 + 20);
  stage.addChild(sc);
  stage.touchDown(50, 150);
  stage.touchMove(50, 50);  // drag up 100
  stage.touchUp(50, 50);
  EXPECT_FLOAT_EQ(sc->scrollY(), 100);
  stage.touchDown(50, 190);
  stage.touchMove(50, -2000);
  stage.touchUp(50, 0);
  EXPECT_FLOAT_EQ(sc->scrollY(), sc->maxScrollY());
  // What scrolled into view takes the touch, and its bounds on the stage follow the scroll.
  EXPECT_EQ(stage.hitTest({50, 100}), sc->childAt(4).get());
  eng::Rect b = sc->childAt(4)->getBounds(nullptr);
  EXPECT_FLOAT_EQ(b.y, 430 - sc->scrollY());
  EXPECT_EQ(stage.hitTest({b.x + 1, b.y + 1}), sc->childAt(4).get());
}
