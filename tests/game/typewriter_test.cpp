// The typewriter box of the intro and the ending, on the real game: its layout, the reveal at
// 400 pixels per second, completing a reveal at once, colours, and the story lines it must fit.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Global.h"
#include "core/engine.h"
#include "core/fonts.h"
#include "game_fixture.h"
#include "text/Custom_TextField.h"
#include "text/TextContent.h"

namespace {

// A reveal advances only on frames, so waits and tolerances are stated in this unit. The width
// gained in one frame is 400 * FRAME / 1000 px.
constexpr double FRAME = HeadlessGame::FRAME_MS;

// The box reports its state through three globals: stageFlag is true while a reveal runs, text_ing
// is false only while a tap asks for completion, and text_line holds the number of lines in the
// reveal. Tests call TextContent directly and let time pass with wait() and frames().
class TypewriterTest : public GameTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(freshGameAtTitle());
    ASSERT_TRUE(Global::_textContent);
    // These globals are put at their idle values because an earlier test may have left them
    // changed.
    Global::stageFlag = false;
    Global::text_ing = true;
    Global::text_line = 0;
  }

  TextContent& box() { return *Global::_textContent; }
  // This measures with the font and size the box uses, so that revealWidth() can be compared with
  // a separate result.
  static float measure(const std::string& s) {
    return eng::fonts().measure(Global::headerFont, TextContent::FONT_SIZE, false, s);
  }
  // What the intro and the ending do on a tap while a line is being typed.
  void tapWhileTyping() {
    ASSERT_TRUE(Global::stageFlag && Global::text_ing);
    Global::text_ing = false;
    box().set_textAnimation(Global::text_line);
  }
};

TEST_F(TypewriterTest, BoxLinesAndMarkSitWhereTheyBelongAndShowInOrder) {
  auto& b = box();
  EXPECT_FALSE(onRoot(b._quad));
  b.init_text();
  struct Piece {
    eng::DisplayObjectPtr obj;
    float x, y, w, h;
  };
  // A size of -1 means that the size is not checked, as for the mark, whose size comes from its
  // picture.
  std::vector<Piece> pieces = {{b._quad, 10, 320, 780, 150},
                               {b.text1, 30, 350, 760, 35},
                               {b.text2, 30, 400, 760, 35},
                               {b.img_enter, 725, 430, -1, -1}};
  int last = -1;
  for (auto& p : pieces) {
    ASSERT_TRUE(onRoot(p.obj));
    EXPECT_FLOAT_EQ(p.obj->x, p.x);
    EXPECT_FLOAT_EQ(p.obj->y, p.y);
    if (p.w >= 0) {
      EXPECT_FLOAT_EQ(p.obj->width(), p.w);
      EXPECT_FLOAT_EQ(p.obj->height(), p.h);
    }
    int depth = Global::root().childIndex(p.obj.get());
    EXPECT_GT(depth, last) << "added in order";
    last = depth;
  }
  // The mark is the root's last child, so the box is drawn above everything else.
  EXPECT_EQ(last, static_cast<int>(Global::root().numChildren()) - 1);
  EXPECT_FLOAT_EQ(b._quad->alpha, 0.7f);
  EXPECT_EQ(b._quad->color, 0x000000u);
  EXPECT_FALSE(b.img_enter->visible);
  for (auto& t : {b.text1, b.text2}) {
    EXPECT_EQ(t->fontName(), Global::headerFont);
    EXPECT_FLOAT_EQ(t->fontSize(), 28);
    EXPECT_FALSE(t->bold());
    EXPECT_EQ(t->hAlign(), eng::HAlign::Left);
    EXPECT_FALSE(t->wordWrap());
    EXPECT_EQ(t->color(), 0xFFFFFFu);
    EXPECT_TRUE(t->text().empty());
  }
  EXPECT_FLOAT_EQ(b.speed, 400);

  // A second showing reuses the same objects and sets the box's opacity again.
  b._quad->alpha = 0.2f;
  b.remove_text();
  for (auto& p : pieces) EXPECT_FALSE(onRoot(p.obj));
  b.init_text();
  EXPECT_FLOAT_EQ(b._quad->alpha, 0.7f);
  EXPECT_EQ(b._quad, pieces[0].obj);
}

TEST_F(TypewriterTest, SingleLineFieldKeepsItsTextOnOneLineCutAtItsWidth) {
  auto f = Custom_TextField::make(120, 35, "", Global::headerFont, 28, 0xFFFFFF, false);
  EXPECT_FALSE(f->wordWrap());
  f->setText("아주 긴 문장이 여러 낱말로 이어져도 한 줄에 남는다");
  ASSERT_EQ(f->lines().size(), 1u);
  // This is the width of the laid-out text, which stays the same however narrow the field becomes.
  EXPECT_GT(f->lines()[0].width, 120) << "the line is longer than the field and is cut, not wrapped";
  f->setFieldWidth(0);
  EXPECT_FLOAT_EQ(f->width(), 0);
  EXPECT_FLOAT_EQ(f->height(), 35);
  // The reveal sets widths that are not whole pixels, so the field must keep fractions.
  f->setFieldWidth(55.5f);
  EXPECT_FLOAT_EQ(f->fieldWidth(), 55.5f);
  EXPECT_EQ(f->lines().size(), 1u);
}

TEST_F(TypewriterTest, GradualRevealWidensEachLineAt400PixelsPerSecondOneAfterTheOther) {
  struct Case {
    std::string line1, line2;
    int lines;
  };
  const std::vector<Case> cases = {
      {Global::text("stage1_001"), Global::text("stage1_002"), 2},
      {Global::text("stage1_005"), "", 1},
      {"가", "나나나나나나나나나나나나", 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line1);
    auto& b = box();
    b.init_text();
    b.clear_text();
    b.set_text(1, c.line1);
    if (c.lines == 2) b.set_text(2, c.line2);
    // set_text() stores the whole text at once and closes the field to width 0, so the reveal only
    // widens the field. The size1 field holds the same text for measuring.
    EXPECT_FLOAT_EQ(b.text1->width(), 0) << "nothing shows until the reveal";
    EXPECT_EQ(b.text1->text(), c.line1);
    EXPECT_EQ(b.size1->text(), c.line1);

    const float w1 = b.revealWidth(1), w2 = c.lines == 2 ? b.revealWidth(2) : 0;
    EXPECT_NEAR(w1, measure(c.line1), 1.0f);
    const double ms1 = w1 / 400.0 * 1000.0, ms2 = w2 / 400.0 * 1000.0;

    b.set_textAnimation(c.lines);
    EXPECT_TRUE(Global::stageFlag);
    EXPECT_EQ(Global::text_line, c.lines);
    EXPECT_FALSE(b.img_enter->visible);

    game->wait(ms1 / 2);
    // The width can be off by what one frame adds, plus one pixel for rounding.
    EXPECT_NEAR(b.text1->width(), w1 / 2, 400 * FRAME / 1000 + 1) << "linear, halfway at half the time";
    EXPECT_FLOAT_EQ(b.text2->width(), 0) << "line 2 waits for line 1";
    EXPECT_TRUE(Global::stageFlag);

    game->wait(ms1 / 2 + FRAME);
    EXPECT_FLOAT_EQ(b.text1->width(), w1) << "ends at its measured width";
    if (c.lines == 2) {
      EXPECT_TRUE(Global::stageFlag);
      EXPECT_FALSE(b.img_enter->visible);
      game->wait(ms2 / 2);
      EXPECT_NEAR(b.text2->width(), w2 / 2, 2 * 400 * FRAME / 1000 + 1);
      game->wait(ms2 / 2 + 2 * FRAME);
      EXPECT_FLOAT_EQ(b.text2->width(), w2);
    } else {
      game->frames(1);
      EXPECT_FLOAT_EQ(b.text2->width(), 0);
    }
    // A reveal that runs to its end lowers stageFlag by itself and leaves text_ing true, ready for
    // the next line.
    EXPECT_FALSE(Global::stageFlag);
    EXPECT_TRUE(Global::text_ing);
    EXPECT_TRUE(b.img_enter->visible);
    b.remove_text();
  }
}

TEST_F(TypewriterTest, CompletingAtOnceShowsEveryLineOfTheRevealWhole) {
  // When the tap lands: during line 1 or line 2 of a two-line reveal, or during a one-line reveal.
  struct Case {
    const char* name;
    int lines;
    double tapAtMs;  // from the start of the reveal
  };
  auto& b = box();
  const std::string l1 = Global::text("stage1_003"), l2 = Global::text("stage1_004");
  b.set_text(1, l1);
  b.set_text(2, l2);
  // 0.4 px per ms is the 400 px per second of the reveal, so 320 px take 800 ms.
  const double ms1 = b.revealWidth(1) / 0.4;
  const std::vector<Case> cases = {
      {"first line of two", 2, ms1 * 0.3},
      {"second line of two", 2, ms1 + 200},
      {"one line", 1, ms1 * 0.5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    b.init_text();
    b.clear_text();
    b.set_text(1, l1);
    if (c.lines == 2) b.set_text(2, l2);
    b.set_textAnimation(c.lines);
    game->wait(c.tapAtMs);
    if (c.lines == 2 && c.tapAtMs > ms1) {
      EXPECT_FLOAT_EQ(b.text1->width(), b.revealWidth(1));
      EXPECT_GT(b.text2->width(), 0);
    }
    tapWhileTyping();
    EXPECT_FLOAT_EQ(b.text1->width(), TextContent::LINE_W);
    EXPECT_FLOAT_EQ(b.text2->width(), c.lines == 2 ? TextContent::LINE_W : 0);
    EXPECT_TRUE(b.img_enter->visible);
    EXPECT_FALSE(Global::stageFlag);
    EXPECT_TRUE(Global::text_ing);

    // Nothing of the killed reveal comes back: line 2's reveal never starts, no widths move.
    game->wait(4000);
    EXPECT_FLOAT_EQ(b.text1->width(), TextContent::LINE_W);
    EXPECT_FLOAT_EQ(b.text2->width(), c.lines == 2 ? TextContent::LINE_W : 0);
    EXPECT_FALSE(Global::stageFlag);
    EXPECT_TRUE(b.img_enter->visible);
    b.remove_text();
  }
}

TEST_F(TypewriterTest, AnEmptyLineHasWidthZeroAndItsRevealEndsAtOnce) {
  auto& b = box();
  b.init_text();
  b.set_text(1, "");
  EXPECT_FLOAT_EQ(b.revealWidth(1), 0);
  b.set_textAnimation(1);
  // Even a reveal with no width to cover raises the flag, and it falls only when a frame runs.
  EXPECT_TRUE(Global::stageFlag);
  game->frames(1);
  EXPECT_FALSE(Global::stageFlag);
  EXPECT_TRUE(b.img_enter->visible);
  EXPECT_FLOAT_EQ(b.text1->width(), 0);

  // Two empty lines end within two frames as well.
  b.clear_text();
  b.set_text(1, "");
  b.set_text(2, "");
  b.set_textAnimation(2);
  game->frames(2);
  EXPECT_FALSE(Global::stageFlag);
  EXPECT_TRUE(b.img_enter->visible);
}

TEST_F(TypewriterTest, ColourNamesRecolourBothLinesAndOtherNamesChangeNothing) {
  struct Case {
    const char* name;
    uint32_t expected;  // from white
  };
  const std::vector<Case> cases = {
      {"yellow", 0xFAED7D}, {"white", 0xFFFFFF}, {"red", 0xFFFFFF}, {"Yellow", 0xFFFFFF}, {"", 0xFFFFFF},
  };
  auto& b = box();
  b.init_text();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from white, so an unknown name must leave white behind. "Yellow" shows that
    // case matters.
    b.set_textColor("white");
    b.set_textColor(c.name);
    EXPECT_EQ(b.text1->color(), c.expected);
    EXPECT_EQ(b.text2->color(), c.expected);
  }
  // While a reveal runs, too; the reveal goes on.
  b.set_textColor("white");
  b.set_text(1, Global::text("stage1_010"));
  b.set_text(2, Global::text("stage1_011"));
  b.set_textAnimation(2);
  game->wait(300);
  b.set_textColor("yellow");
  EXPECT_EQ(b.text1->color(), 0xFAED7Du);
  EXPECT_EQ(b.text2->color(), 0xFAED7Du);
  b.set_textColor("blue");
  EXPECT_EQ(b.text1->color(), 0xFAED7Du);
  EXPECT_TRUE(Global::stageFlag);
  float before = b.text1->width();
  game->wait(200);
  EXPECT_GT(b.text1->width(), before);
}

TEST_F(TypewriterTest, SetTextTakesOnlyLinesOneAndTwo) {
  auto& b = box();
  b.set_text(1, "하나");
  b.set_text(2, "둘");
  // An accepted set_text() closes its field to 0, so a width still at 300 shows that the call was
  // ignored.
  b.text1->setFieldWidth(300);
  b.text2->setFieldWidth(300);
  for (int n : {0, 3, -1, 12}) {
    SCOPED_TRACE(n);
    b.set_text(n, "다른 글");
    EXPECT_EQ(b.text1->text(), "하나");
    EXPECT_EQ(b.text2->text(), "둘");
    EXPECT_EQ(b.size1->text(), "하나");
    EXPECT_EQ(b.size2->text(), "둘");
    EXPECT_FLOAT_EQ(b.text1->width(), 300);
    EXPECT_FLOAT_EQ(b.text2->width(), 300);
  }
  b.set_text(2, "셋");
  EXPECT_EQ(b.text2->text(), "셋");
  EXPECT_EQ(b.size2->text(), "셋");
  EXPECT_FLOAT_EQ(b.text2->width(), 0);
  EXPECT_FLOAT_EQ(b.text1->width(), 300);
}

TEST_F(TypewriterTest, ClearEmptiesBothLinesAndMeasuresAndHidesTheMark) {
  auto& b = box();
  b.init_text();
  b.set_text(1, Global::text("stage1_012"));
  b.set_text(2, Global::text("stage1_013"));
  b.set_textAnimation(2);
  game->wait(6000);
  // The mark must be showing first, or its being hidden by clear_text() would go unnoticed.
  ASSERT_TRUE(b.img_enter->visible);
  b.clear_text();
  for (auto& t : {b.text1, b.text2}) {
    EXPECT_TRUE(t->text().empty());
    EXPECT_FLOAT_EQ(t->width(), 0);
  }
  EXPECT_TRUE(b.size1->text().empty());
  EXPECT_TRUE(b.size2->text().empty());
  EXPECT_FALSE(b.img_enter->visible);
  EXPECT_TRUE(onRoot(b._quad)) << "clearing leaves the box on screen";
}

TEST_F(TypewriterTest, RemovingTheBoxLetsARunningRevealRunOutOnTheEmptiedLines) {
  auto& b = box();
  b.init_text();
  b.set_text(1, Global::text("stage1_015"));
  b.set_text(2, Global::text("stage1_016"));
  b.set_textAnimation(2);
  game->wait(300);
  b.remove_text();
  for (auto& o : std::vector<eng::DisplayObjectPtr>{b._quad, b.text1, b.text2, b.img_enter}) EXPECT_FALSE(onRoot(o));
  EXPECT_TRUE(b.text1->text().empty());
  // remove_text() takes the pieces off the root and empties the lines but does not stop the
  // reveal, so stageFlag stays true until the time has run out.
  EXPECT_TRUE(Global::stageFlag);
  game->wait(6000);
  EXPECT_FALSE(Global::stageFlag);
  EXPECT_TRUE(b.img_enter->visible) << "the next reveal hides it again";
  EXPECT_TRUE(b.text1->text().empty());
  EXPECT_TRUE(b.text2->text().empty());
}

TEST_F(TypewriterTest, ANewRevealReplacesOneLeftRunningByRemove) {
  auto& b = box();
  b.init_text();
  b.set_text(1, Global::text("stage1_021"));
  b.set_text(2, Global::text("stage1_022"));
  b.set_textAnimation(2);
  game->wait(200);
  b.remove_text();

  b.init_text();
  // This line is much shorter than the one left running, so any further widening by the old reveal
  // would show in the final width.
  b.set_text(1, "짧다");
  const float w = b.revealWidth(1);
  b.set_textAnimation(1);
  game->wait(6000);
  EXPECT_FLOAT_EQ(b.text1->width(), w) << "the old reveal no longer widens line 1";
  EXPECT_FLOAT_EQ(b.text2->width(), 0) << "and never starts its line 2";
  EXPECT_FALSE(Global::stageFlag);
  EXPECT_TRUE(b.img_enter->visible);
}

TEST_F(TypewriterTest, ALineWiderThanTheBoxIsCutAtTheBoxWhileRevealed) {
  auto& b = box();
  b.init_text();
  std::string longLine;
  for (int i = 0; i < 50; ++i) longLine += "긴";
  ASSERT_GT(measure(longLine), TextContent::LINE_W);
  b.set_text(1, longLine);
  // revealWidth() is capped at the field, so the reveal takes no time for the part that is cut
  // off.
  EXPECT_FLOAT_EQ(b.revealWidth(1), TextContent::LINE_W);
  b.set_textAnimation(1);
  game->wait(TextContent::LINE_W / 0.4 + 2 * FRAME);
  EXPECT_FALSE(Global::stageFlag);
  EXPECT_FLOAT_EQ(b.text1->width(), TextContent::LINE_W);
  // The field's right edge is 30 + 760 = 790, exactly that of the box at 10 + 780, so the widest
  // line just reaches the border.
  EXPECT_LE(b.text1->getBounds(nullptr).right(), b._quad->getBounds(nullptr).right());
}

TEST_F(TypewriterTest, EveryStoryLineExistsAndFitsItsLine) {
  std::vector<std::string> keys;
  auto add = [&](int from, int to) {
    for (int i = from; i <= to; ++i) {
      char k[16];
      // The number is padded to three digits, so 1 becomes stage1_001: ten characters and the
      // terminator, within the 16 bytes.
      std::snprintf(k, sizeof k, "stage1_%03d", i);
      keys.push_back(k);
    }
  };
  add(1, 23);   // the intro
  add(29, 38);  // the ending
  for (const auto& k : keys) {
    SCOPED_TRACE(k);
    const std::string t = Global::text(k);
    EXPECT_FALSE(t.empty());
    // Each field shows a single line, so a line break in the text would not fit it.
    EXPECT_EQ(t.find('\n'), std::string::npos);
    EXPECT_LE(measure(t), TextContent::LINE_W);
  }
}

TEST_F(TypewriterTest, ShotsOfALineMidRevealAndWhole) {
  auto& b = box();
  b.init_text();
  b.set_textColor("yellow");
  b.set_text(1, Global::text("stage1_001"));
  b.set_text(2, Global::text("stage1_002"));
  b.set_textAnimation(2);
  game->wait(b.revealWidth(1) / 0.4 * 0.5);
  EXPECT_GT(b.text1->width(), 0);
  EXPECT_LT(b.text1->width(), b.revealWidth(1));
  maybeShot("typewriter_mid");
  tapWhileTyping();
  maybeShot("typewriter_whole");
}

}  // namespace
