// Room 22, the statements, on the real game: the puzzle admits one truthful person, the choice
// and the question are judged as they should be, and the dialogue box is left as the next room
// needs it.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "Common.h"
#include "Global.h"
#include "Global_STATUS.h"
#include "Popup/Hint.h"
#include "Popup/PopUp.h"
#include "Popup/Talk.h"
#include "game_fixture.h"
#include "stage/STAGE22.h"

namespace {

// The statements as claims about a world: who tells the truth, and what the portrait's man is
// to person 2 (one of the four answers, 1 ... 4).
struct World {
  int truthful;
  int relation;
};
using Claim = std::function<bool(const World&)>;
// Person 1: "3 says only true things", "he is 2's uncle". Person 2: "1 is a liar", "he is my
// father's father". Person 3: "2 is lying", "he is 2's elder brother". Person 4: "1's words are
// all true", "he is 2's father". ("Listen to me" claims nothing.)
const std::vector<Claim> kClaims[5] = {
    {},
    {[](const World& w) { return w.truthful == 3; }, [](const World& w) { return w.relation == 3; }},
    {[](const World& w) { return w.truthful != 1; }, [](const World& w) { return w.relation == 4; }},
    {[](const World& w) { return w.truthful != 2; }, [](const World& w) { return w.relation == 2; }},
    {[](const World& w) { return w.truthful == 1; }, [](const World& w) { return w.relation == 1; }},
};

TEST(Room22Puzzle, OnlyPersonTwoCanBeTheTruthfulOneAndTheAnswerIsGrandfather) {
  std::vector<World> fits;
  for (int t = 1; t <= 4; ++t) {
    for (int rel = 1; rel <= 4; ++rel) {
      const World w{t, rel};
      bool ok = true;
      for (int p = 1; p <= 4; ++p)
        for (const auto& c : kClaims[p]) ok = ok && (c(w) == (p == t));  // liars say nothing true
      if (ok) fits.push_back(w);
    }
  }
  ASSERT_EQ(fits.size(), 1u);
  EXPECT_EQ(fits[0].truthful, STAGE22::kTruthful);
  EXPECT_EQ(fits[0].relation, STAGE22::kAnswer);
  EXPECT_STREQ(STAGE22::kAnswers[STAGE22::kAnswer - 1], "할아버지");
}

class Room22Test : public GameTest {
 protected:
  void enter() {
    if (!game) enterFromLevelSelect(22, 22);
    else enterFresh(22);
  }
  STAGE22& room() { return *Global::_stage22; }
  Talk& talk() { return *Global::_talk; }
  void person(int i) { tapOn(room().human.at(i)); }
  void answer(int j) { tapOn(room().btn_null.at(j)); }
  static eng::Rect box(const eng::DisplayObjectPtr& o) { return o->getBounds(&Global::root()); }
  bool solved() const { return Global::btn_result->i_position == 1; }
  bool failed() const { return Global::btn_result2->i_position == 1; }
};

TEST_F(Room22Test, ThePeopleStandApartWithTheirBadgesInOrder) {
  enter();
  // Left to right they stand 1, 2, 4, 3, none running off the stage or into another.
  const int order[] = {1, 2, 4, 3};
  for (int k = 0; k < 4; ++k) {
    const auto b = box(room().human.at(order[k]));
    EXPECT_GE(b.x, 0);
    EXPECT_LE(b.right(), 800);
    EXPECT_LE(b.bottom(), 480);
    if (k < 3) {
      EXPECT_LE(b.right(), box(room().human.at(order[k + 1])).x) << order[k];
    }
  }
  // The portrait ends above the people drawn after it, and its picture starts below the third
  // caption line.
  const auto f = box(room().frame);
  EXPECT_LE(f.bottom(), box(room().human.at(2)).y);
  EXPECT_LE(f.bottom(), box(room().human.at(4)).y);
  EXPECT_GE(f.y + 19 * 0.8f, Global::text_sub2->y + Global::text_sub2->textBounds().bottom());
  EXPECT_FLOAT_EQ(room()._quad->alpha, 0.5f);
  EXPECT_TRUE(talk().btn_select->visible);
  maybeShot("room22_start");
}

TEST_F(Room22Test, SelectJudgesThePersonWhoseStatementIsOpen) {
  const struct {
    const char* name;
    std::vector<int> opened;  // people opened in turn; 0 = cancel
    bool question;
  } cases[] = {
      {"person 1", {1}, false},
      {"person 3", {3}, false},
      {"person 4", {4}, false},
      {"person 2, cancel, person 3", {2, 0, 3}, false},
      {"person 2", {2}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    enter();
    for (int p : c.opened) {
      if (p == 0) tapOn(talk().btn_cancel);
      else person(p);
    }
    tapOn(talk().btn_select);
    EXPECT_EQ(failed(), !c.question);
    EXPECT_EQ(shown(room().btn_null.at(1)), c.question);
  }
}

TEST_F(Room22Test, TheQuestionTakesOnlyGrandfather) {
  for (int j = 1; j <= 4; ++j) {
    SCOPED_TRACE(j);
    enter();
    person(2);
    EXPECT_EQ(talk().text3->text(), "") << "person 2 says two lines";
    tapOn(talk().btn_select);
    EXPECT_EQ(talk().text1->text(), Global::text("talk22_011"));
    EXPECT_FALSE(talk().btn_select->visible);
    EXPECT_FALSE(talk().btn_cancel->visible);
    // Over the box, and the box's text line clear of them.
    EXPECT_GT(depth(room().btn_null.at(j)), depth(talk().text1));
    answer(j);
    EXPECT_EQ(solved(), j == STAGE22::kAnswer);
    EXPECT_EQ(failed(), j != STAGE22::kAnswer);
    EXPECT_FALSE(onRoot(room().btn_null.at(j)));
    game->wait(4000);
    EXPECT_EQ(Global::so->stage(), j == STAGE22::kAnswer ? 23 : 22);
  }
}

TEST_F(Room22Test, LeavingDuringTheQuestionGivesTheBoxItsChoicesBack) {
  enter();
  person(2);
  tapOn(talk().btn_select);
  ASSERT_FALSE(talk().btn_select->visible);
  game->back();
  game->wait(100);
  tapOn(Global::_popUp->btn_home);
  game->wait(200);
  ASSERT_EQ(status(), Global_STATUS::STATUS_TITLE);
  EXPECT_TRUE(talk().btn_select->visible);
  EXPECT_TRUE(talk().btn_cancel->visible);
  EXPECT_FALSE(onRoot(talk().text1));
}

TEST_F(Room22Test, TheSecondHintIsTheAtlasPicture) {
  enter();
  tapOn(Global::btn_hint);
  game->wait(100);
  tapOn(Global::_hint->btn_other);
  game->wait(100);
  ASSERT_EQ(Global::count_hint, 2);
  auto& memo = *Global::_hint;
  EXPECT_TRUE(shown(memo.img_picture));
  EXPECT_EQ(memo.img_picture->texture(), room().getAtlas().getTexture("hint1.png"));
  EXPECT_FLOAT_EQ(memo.img_picture->width(), 350);
  EXPECT_FLOAT_EQ(memo.img_picture->height(), 260);
  maybeShot("room22_hint2");
  tapOn(memo.btn_back);
  game->wait(100);
  // Back to the text: the paper is laid again over the picture.
  EXPECT_GT(depth(memo.img_memo), depth(memo.img_picture));
  EXPECT_EQ(memo.text_hint1->text(), Global::text("hint22_001"));
}

}  // namespace
