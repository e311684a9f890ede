// The dialogue box and the paper note on the real game.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "Global.h"
#include "Global_STATUS.h"
#include "Popup/Talk.h"
#include "game_fixture.h"

namespace {

// The tests set Global_STATUS::STATUS by hand instead of entering a room, open the box or the note
// on the shared Talk object, and read the result off the display objects. Each test starts from a
// game already at the title with an empty sound record.
class TalkTest : public GameTest {
 protected:
  void SetUp() override {
    // A fatal assertion inside a helper only returns from that helper, so this wrapper is what
    // stops SetUp before it uses a game that failed to start.
    ASSERT_NO_FATAL_FAILURE(freshGameAtTitle());
    ASSERT_TRUE(Global::_talk);
    game->sounds().clear();
  }
  void TearDown() override {
    // The status is a global that outlives the test, and the tests leave room numbers in it.
    Global_STATUS::STATUS = Global_STATUS::STATUS_TITLE;
    GameTest::TearDown();
  }

  Talk& talk() { return *Global::_talk; }
  // Which of the box's buttons are on screen, in drawing order.
  std::string buttons() {
    struct Named {
      eng::DisplayObjectPtr o;
      const char* name;
    };
    std::vector<Named> all = {{talk().btn_select, "select"}, {talk().btn_cancel, "cancel"},
                              {talk().btn_o, "o"},           {talk().btn_x, "x"},
                              {talk().img_enter, "enter"}};
    // The sort runs before the onRoot filter, so depth() is also asked about buttons that are off
    // the screen.
    std::sort(all.begin(), all.end(), [](const Named& a, const Named& b) { return depth(a.o) < depth(b.o); });
    std::string s;
    for (auto& n : all)
      if (onRoot(n.o)) s += std::string(s.empty() ? "" : " ") + n.name;
    return s;
  }
  // The box and the note share the same three text fields, so one check serves both and takes only
  // what differs between them.
  void expectLines(float x, const float (&ys)[3], float h, float size, uint32_t rgb) {
    const std::shared_ptr<eng::TextField> lines[] = {talk().text1, talk().text2, talk().text3};
    for (int i = 0; i < 3; ++i) {
      SCOPED_TRACE(i + 1);
      EXPECT_TRUE(onRoot(lines[i]));
      EXPECT_FLOAT_EQ(lines[i]->x, x);
      EXPECT_FLOAT_EQ(lines[i]->y, ys[i]);
      EXPECT_FLOAT_EQ(lines[i]->boxWidth(), 550);
      EXPECT_FLOAT_EQ(lines[i]->boxHeight(), h);
      EXPECT_FLOAT_EQ(lines[i]->fontSize(), size);
      EXPECT_EQ(lines[i]->color(), rgb);
      EXPECT_EQ(lines[i]->hAlign(), eng::HAlign::Left);
      EXPECT_EQ(lines[i]->fontName(), Global::headerFont);
    }
  }
};

// With whiteBackdrop the box dims the screen with Talk's own _quad, otherwise with the shared
// Global::_quad2.
struct BoxCase {
  int screen;
  const char* buttons;
  bool whiteBackdrop;
};

class TalkBoxTest : public TalkTest, public ::testing::WithParamInterface<BoxCase> {};

TEST_P(TalkBoxTest, TheBoxShowsTheButtonsOfTheScreenAndClosesWhole) {
  const auto c = GetParam();
  // The status must be set before init_Talk(), because it is the only input that differs between
  // the cases apart from what they expect.
  Global_STATUS::STATUS = c.screen;
  talk().set_text(1, Global::text("talk4_001"));
  talk().set_text(2, "둘째 줄");
  talk().init_Talk();

  EXPECT_EQ(onRoot(talk()._quad), c.whiteBackdrop);
  EXPECT_EQ(onRoot(Global::_quad2), !c.whiteBackdrop);
  if (c.whiteBackdrop) {
    EXPECT_EQ(talk()._quad->color, 0xFFFFFFu);
    EXPECT_FLOAT_EQ(talk()._quad->alpha, 0.5f);
  }
  ASSERT_TRUE(onRoot(Global::_textBox));
  EXPECT_FLOAT_EQ(Global::_textBox->x, 100);
  EXPECT_FLOAT_EQ(Global::_textBox->y, 115);
  expectLines(120, {155, 195, 235}, 40, 30, 0xFFFFFF);
  EXPECT_LT(depth(Global::_textBox), depth(talk().text1));
  EXPECT_EQ(buttons(), c.buttons);
  // Positions are checked for every button on every screen, shown or not.
  EXPECT_FLOAT_EQ(talk().img_enter->x, 625);
  EXPECT_FLOAT_EQ(talk().img_enter->y, 315);
  // Select and o share one place, and cancel and x the other. That works because no case shows
  // both pairs at once.
  for (auto& b : {talk().btn_select, talk().btn_o}) {
    EXPECT_FLOAT_EQ(b->x, 230);
    EXPECT_FLOAT_EQ(b->y, 295);
  }
  for (auto& b : {talk().btn_cancel, talk().btn_x}) {
    EXPECT_FLOAT_EQ(b->x, 430);
    EXPECT_FLOAT_EQ(b->y, 295);
  }
  maybeShot("talk_room" + std::to_string(c.screen));

  talk().remove_Talk();
  EXPECT_FALSE(onRoot(talk()._quad));
  EXPECT_FALSE(onRoot(Global::_quad2));
  EXPECT_FALSE(onRoot(Global::_textBox));
  EXPECT_EQ(buttons(), "");
  for (auto& t : {talk().text1, talk().text2, talk().text3}) {
    EXPECT_FALSE(onRoot(t));
    EXPECT_EQ(t->text(), "");
  }
  // SetUp cleared the record, so an empty one means that neither opening nor closing the box made
  // a sound.
  EXPECT_TRUE(game->sounds().calls.empty());
}

INSTANTIATE_TEST_SUITE_P(Screens, TalkBoxTest,
                         ::testing::Values(BoxCase{4, "select cancel", false}, BoxCase{22, "select cancel", true},
                                           BoxCase{7, "enter", false}, BoxCase{14, "enter", false},
                                           BoxCase{26, "enter", false}, BoxCase{10, "o x", false},
                                           BoxCase{1, "", false}, BoxCase{21, "", false}));

TEST_F(TalkTest, SetTextReachesLinesOneToThreeOnly) {
  for (int n = 0; n <= 4; ++n) talk().set_text(n, "line " + std::to_string(n));
  EXPECT_EQ(talk().text1->text(), "line 1");
  EXPECT_EQ(talk().text2->text(), "line 2");
  EXPECT_EQ(talk().text3->text(), "line 3");
  talk().clear_text();
  for (auto& t : {talk().text1, talk().text2, talk().text3}) EXPECT_EQ(t->text(), "");
}

TEST_F(TalkTest, ThePaperNoteRestylesTheLinesAndTheBoxRestylesThemBack) {
  Global_STATUS::STATUS = 21;
  talk().set_text(1, "첫째 줄 메모");
  talk().set_text(2, "둘째 줄 메모");
  talk().set_text(3, "셋째 줄 메모");
  talk().init_paper();
  EXPECT_TRUE(onRoot(Global::_quad2));
  ASSERT_TRUE(onRoot(talk().big_paper));
  EXPECT_FLOAT_EQ(talk().big_paper->x, 150);
  EXPECT_FLOAT_EQ(talk().big_paper->y, 50);
  // The note's lines are black, larger and 50 px apart, against 40 px in the box.
  expectLines(190, {150, 200, 250}, 45, 35, 0x000000);
  ASSERT_TRUE(onRoot(talk().btn_close2));
  EXPECT_FLOAT_EQ(talk().btn_close2->x, 570);
  EXPECT_FLOAT_EQ(talk().btn_close2->y, 70);
  EXPECT_LT(depth(talk().big_paper), depth(talk().text1));
  EXPECT_LT(depth(talk().text3), depth(talk().btn_close2));
  maybeShot("paper_note");

  talk().remove_paper();
  // The members have different pointer types, and a braced list needs a single element type, hence
  // the conversions.
  for (eng::DisplayObjectPtr o :
       {eng::DisplayObjectPtr(Global::_quad2), eng::DisplayObjectPtr(talk().big_paper),
        eng::DisplayObjectPtr(talk().text1), eng::DisplayObjectPtr(talk().text3),
        eng::DisplayObjectPtr(talk().btn_close2)})
    EXPECT_FALSE(onRoot(o));
  EXPECT_EQ(talk().text1->text(), "");

  // A dialogue box after a note is white at size 30 again.
  Global_STATUS::STATUS = 7;
  talk().init_Talk();
  // No text was set for this box, so the style must come from init_Talk() itself.
  expectLines(120, {155, 195, 235}, 40, 30, 0xFFFFFF);
  talk().remove_Talk();
}

TEST_F(TalkTest, TheConfirmPopupsTeardownOfBothIsSafeWhenNeitherIsOpen) {
  // If a teardown removed a child that it had not added, this count would drop. Screens 22 and 4
  // cover both kinds of backdrop.
  const size_t before = Global::root().numChildren();
  Global_STATUS::STATUS = 22;
  talk().remove_Talk();
  talk().remove_paper();
  Global_STATUS::STATUS = 4;
  talk().remove_Talk();
  EXPECT_EQ(Global::root().numChildren(), before);
}

}  // namespace
