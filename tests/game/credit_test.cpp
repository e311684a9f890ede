// The credits on the real game: the four timed pages, every line fitting its field, the return
// button and the back key at any moment, and a clean start on the next visit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Global.h"
#include "Global_STATUS.h"
#include "Title.h"
#include "credit.h"
#include "game_fixture.h"

namespace {

class CreditsScreen : public GameTest {
 protected:
  credit& c() { return *Global::_credit; }
  std::vector<eng::TextFieldPtr> lines() { return {c().f1_text2, c().f1_text3, c().f1_text4, c().f1_text5}; }
  // Opens the credits from the title; the clock then stands at the credits' time 0.
  void openCredits() {
    startAtTitle();
    game->sounds().clear();
    tapOn(Global::_title->btn_credit);
    ASSERT_EQ(Global_STATUS::STATUS, Global_STATUS::STATUS_CREDIT);
  }
  // Every field at rest and off the screen.
  void expectAtRest() {
    EXPECT_FLOAT_EQ(c().f1_text1->alpha, 0);
    const float rest[] = {credit::REST_RIGHT, credit::REST_LEFT, credit::REST_RIGHT, credit::REST_LEFT};
    auto ls = lines();
    for (size_t i = 0; i < ls.size(); ++i) EXPECT_FLOAT_EQ(ls[i]->x, rest[i]) << "line " << i + 1;
    for (const eng::DisplayObjectPtr& o : {eng::DisplayObjectPtr(c()._quad), eng::DisplayObjectPtr(c().btn_main),
                                           eng::DisplayObjectPtr(c().f1_text1), eng::DisplayObjectPtr(c().f1_text2),
                                           eng::DisplayObjectPtr(c().f1_text3), eng::DisplayObjectPtr(c().f1_text4),
                                           eng::DisplayObjectPtr(c().f1_text5)})
      EXPECT_FALSE(onRoot(o));
  }
};

// What shows when: the heading's text and opacity, each line's text and whether it is in place
// (x 100) or waiting off screen, and which lines are on the display list.
TEST_F(CreditsScreen, FourPagesFollowTheirTimeline) {
  struct Moment {
    double ms;  // since the credits opened
    const char* heading;
    float headingAlpha;
    int page;          // whose lines show (index into PAGES)
    bool linesIn;      // true: in place at x 100; false: at rest off screen
    int linesOnList;   // lines added so far
  };
  const Moment moments[] = {
      {1100, "Programming", 1, 0, true, 2},
      {2980, "Programming", 1, 0, true, 2},  // each page stays to the end of its time
      {3480, "Programming", 0, 0, false, 2},
      {4600, "Design Resource", 1, 1, true, 4},
      {6480, "Design Resource", 1, 1, true, 4},
      {6980, "Design Resource", 1, 1, false, 4},
      {7600, "Design Resource", 1, 2, true, 4},
      {9980, "Design Resource", 1, 2, true, 4},
      {10480, "Design Resource", 0, 2, false, 4},
      {11600, "Sound", 1, 3, true, 4},
      {30000, "Sound", 1, 3, true, 4},
  };
  openCredits();
  EXPECT_EQ(c().f1_text1->text(), "Programming") << "page 1 at once";
  EXPECT_TRUE(onRoot(c()._quad));
  EXPECT_TRUE(onRoot(c().btn_main));
  double now = 0;
  for (const auto& m : moments) {
    SCOPED_TRACE("at " + std::to_string(static_cast<int>(m.ms)) + " ms");
    game->wait(m.ms - now);
    now = m.ms;
    EXPECT_EQ(c().f1_text1->text(), m.heading);
    EXPECT_NEAR(c().f1_text1->alpha, m.headingAlpha, 0.01);
    auto ls = lines();
    const auto& page = credit::PAGES[m.page];
    for (size_t i = 0; i < ls.size(); ++i) {
      SCOPED_TRACE("line " + std::to_string(i + 1));
      EXPECT_EQ(ls[i]->text(), page.lines[i]);
      float want = m.linesIn ? 100.0f : (i % 2 == 0 ? credit::REST_RIGHT : credit::REST_LEFT);
      EXPECT_NEAR(ls[i]->x, want, m.linesIn ? 0.5 : 12) << "a move out ends as the next page begins";
      EXPECT_EQ(onRoot(ls[i]), static_cast<int>(i) < m.linesOnList);
    }
  }
  EXPECT_EQ(Global_STATUS::STATUS, 63);
  EXPECT_TRUE(game->sounds().calls.empty()) << "the credits play no sound and leave the music alone";
}

TEST_F(CreditsScreen, EveryCreditLineFitsItsFieldInTheRowsItWasWrittenFor) {
  startAtTitle();
  int counted[4] = {0, 0, 0, 0};
  for (size_t p = 0; p < credit::PAGES.size(); ++p) {
    const auto& page = credit::PAGES[p];
    if (page.heading) {
      c().f1_text1->setText(page.heading);
      EXPECT_EQ(c().f1_text1->lines().size(), 1u) << page.heading;
      EXPECT_LE(c().f1_text1->textBounds().width, 600) << page.heading;
    }
    for (const char* text : page.lines) {
      std::string s = text;
      if (s.empty()) continue;
      ++counted[p];
      SCOPED_TRACE(s);
      auto& field = c().f1_text2;
      field->setText(s);
      size_t rows = 1 + std::count(s.begin(), s.end(), '\n');
      EXPECT_EQ(field->lines().size(), rows) << "no line may wrap on its own";
      EXPECT_LE(field->textBounds().width, 600);
      EXPECT_LE(field->textBounds().height, 60);
      for (char ch : s) EXPECT_TRUE(static_cast<unsigned char>(ch) < 0x80) << "the credits are written in English";
    }
  }
  // Two lines on page 1, four on page 2, three on page 3 and three on page 4.
  EXPECT_EQ(counted[0], 2);
  EXPECT_EQ(counted[1], 4);
  EXPECT_EQ(counted[2], 3);
  EXPECT_EQ(counted[3], 3);
  EXPECT_EQ(credit::PAGES[2].heading, nullptr) << "page 3 keeps page 2's heading";
  EXPECT_NE(std::string(credit::PAGES[2].lines[0]).find('\n'), std::string::npos) << "page 3: first line two rows";
  EXPECT_NE(std::string(credit::PAGES[3].lines[1]).find('\n'), std::string::npos) << "page 4: second line two rows";
}

// Leaving at any moment stops the pages where they are, puts every field back at rest, and the
// next visit starts again from page 1.
TEST_F(CreditsScreen, ReturnAtAnyMomentStopsEverythingAndTheNextVisitStartsAfresh) {
  struct Case {
    const char* name;
    double ms;
    bool byBackKey;
  };
  const Case cases[] = {
      {"mid-move on page 1 by the button", 200, false},
      {"while page 1 moves out, before page 2", 3200, false},
      {"mid-move on page 3 by the back key", 7200, true},
      {"after page 4 by the button", 12000, false},
      {"after page 4 by the back key", 12000, true},
  };
  for (const auto& cs : cases) {
    SCOPED_TRACE(cs.name);
    TearDown();
    SetUp();
    openCredits();
    game->wait(cs.ms);
    std::string headingBefore = c().f1_text1->text();
    if (cs.byBackKey) {
      EXPECT_TRUE(game->back());
    } else {
      tapOn(c().btn_main);
    }
    EXPECT_EQ(Global_STATUS::STATUS, 61);
    EXPECT_TRUE(onRoot(Global::_title->btn_start));
    expectAtRest();
    EXPECT_EQ(eng::engine().runningTweens(), 0u) << "no credit tween left running";

    // Nothing of this visit comes later.
    game->wait(15000);
    EXPECT_EQ(c().f1_text1->text(), headingBefore);
    expectAtRest();
    EXPECT_EQ(Global_STATUS::STATUS, 61);

    // The next visit starts from page 1, every field from its rest place.
    tapOn(Global::_title->btn_credit);
    EXPECT_EQ(c().f1_text1->text(), "Programming");
    EXPECT_EQ(c().f1_text2->text(), credit::PAGES[0].lines[0]);
    EXPECT_FALSE(onRoot(c().f1_text4));
    game->wait(100);
    EXPECT_GT(c().f1_text2->x, 100) << "line 1 comes in from the right";
    EXPECT_LT(c().f1_text3->x, 100) << "line 2 comes in from the left";
    game->wait(1000);
    EXPECT_NEAR(c().f1_text2->x, 100, 0.5);
    EXPECT_NEAR(c().f1_text1->alpha, 1, 0.01);
  }
}

TEST_F(CreditsScreen, ReturnButtonIsMatchedByTheButtonAlone) {
  openCredits();
  // The handler tests the button, not the screen id.
  Global_STATUS::STATUS = 0;
  tapOn(c().btn_main);
  EXPECT_EQ(Global_STATUS::STATUS, 61);
  expectAtRest();
}

}  // namespace
