// Room 10, the O/X quiz, on the real game: the five question buttons, the dialogue box with O
// and X, right answers recorded and marked in any order, a wrong answer failing at once, the box
// closing only by an answer, hints, replays and leaving.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Global.h"
#include "Global_STATUS.h"
#include "Popup/Hint.h"
#include "Popup/PopUp.h"
#include "Popup/Talk.h"
#include "game_fixture.h"
#include "stage/STAGE10.h"

namespace {

// Drives the quiz by taps on the running game and reads the outcome back from the room's _arr and
// i_btn, from the texture on a question button and from the Talk popup that carries O and X.
// Questions are numbered 1 to 5 here, while questions(), kAnswer and _arr count from 0, hence the
// k - 1 throughout. A test enters the room first, then lets answer() open a question and choose
// between O and X from kAnswer. Right answers add up until the fifth brings the success result; a
// wrong one brings the failure result, whose button replays the room.
class Room10Test : public GameTest {
 protected:
  void enter(int saved = 10) { enterFromLevelSelect(10, saved); }
  STAGE10& room() { return *Global::_stage10; }
  Talk& talk() { return *Global::_talk; }
  // Reads the room's slot afresh on each call, so the result is null once the room has dropped its
  // buttons; the leaving tests rely on that.
  ButtonPtr question(int k) { return *room().questions()[static_cast<size_t>(k - 1)]; }
  // Needs all three pieces, so a false result only proves that one of them is hidden. Tests of a
  // complete closing check the pieces one by one.
  bool boxOpen() { return shown(Global::_textBox) && shown(talk().btn_o) && shown(talk().btn_x); }
  bool answered(int k) { return question(k)->upState() == Global::tex("btn_qMark2"); }
  // Opens question k and taps its right (or wrong) answer.
  void answer(int k, bool right = true) {
    // With the box already open this tap changes nothing, so the helper also works on a question
    // opened beforehand.
    tapOn(question(k));
    // A fatal assertion in a helper returns from the helper only; the calling test runs on.
    ASSERT_TRUE(boxOpen()) << "question " << k;
    const bool o = STAGE10::kAnswer[static_cast<size_t>(k - 1)] == 'o';
    // Equality flips the choice for a wrong answer: for a question whose answer is 'x', o is
    // false, so right = true gives X and right = false gives O.
    tapOn(o == right ? talk().btn_o : talk().btn_x);
  }
  void expectAllUnanswered() {
    for (int k = 1; k <= 5; ++k) {
      EXPECT_EQ(question(k)->upState(), Global::tex("btn_qMark1")) << k;
      // An empty string marks a question without a recorded answer.
      EXPECT_EQ(room()._arr[static_cast<size_t>(k - 1)], "") << k;
    }
  }
};

TEST_F(Room10Test, EntryLinesUpFiveUnansweredQuestionsWithTheBoxClosed) {
  enter();
  expectEntry("img_back7", "title_010", "img_door2", 305, 170, 1.3f, 1.3f);
  for (int k = 1; k <= 5; ++k) {
    SCOPED_TRACE(k);
    ASSERT_TRUE(question(k));
    EXPECT_TRUE(shown(question(k)));
    // The five buttons stand at x = 70, 220, 370, 520 and 670.
    EXPECT_FLOAT_EQ(question(k)->x, 70 + 150 * (k - 1));
    EXPECT_FLOAT_EQ(question(k)->y, 380);
    // Inside the stage and clear of the caption.
    const eng::Rect r = question(k)->getBounds(nullptr);
    EXPECT_LE(r.x + r.width, 800);
    EXPECT_LE(r.y + r.height, 480);
  }
  expectAllUnanswered();
  // Question numbers start at 1, so 0 means that none has been opened since entry.
  EXPECT_EQ(room().i_btn, 0);
  const eng::DisplayObjectPtr order[] = {Global::text_title, Global::img_door, Global::btn_hint, question(1),
                                         question(2),        question(3),       question(4),     question(5)};
  for (size_t i = 1; i < std::size(order); ++i) EXPECT_LT(depth(order[i - 1]), depth(order[i])) << i;
  EXPECT_FALSE(shown(Global::_textBox));
  EXPECT_FALSE(shown(talk().btn_o));
  // The label is a line break followed by the number of hints taken.
  EXPECT_EQ(Global::btn_hint->text(), "\n0");
}

TEST_F(Room10Test, AQuestionOpensTheBoxWithItsStatementAndOAndX) {
  enter();
  for (int k = 1; k <= 5; ++k) {
    SCOPED_TRACE(k);
    game->sounds().clear();
    tapOn(question(k));
    EXPECT_FALSE(game->sounds().played("sound_btn"));  // a question button is silent
    ASSERT_TRUE(boxOpen());
    EXPECT_FALSE(shown(talk().btn_select));
    EXPECT_FALSE(shown(talk().btn_cancel));
    EXPECT_FALSE(shown(talk().img_enter));
    EXPECT_EQ(room().i_btn, k);
    EXPECT_EQ(talk().text1->text(), Global::text("talk10_00" + std::to_string(k)));
    EXPECT_FALSE(talk().text1->text().empty());
    EXPECT_EQ(talk().text2->text(), "");
    if (k == 1) maybeShot("room10_box");
    // Cleared again so that the click checked below can only come from the answer.
    game->sounds().clear();
    answer(k);  // the box is open: this taps the answer
    EXPECT_TRUE(game->sounds().played("sound_btn"));
    EXPECT_FALSE(shown(Global::_textBox));
    EXPECT_FALSE(shown(talk().btn_o));
    EXPECT_FALSE(shown(talk().btn_x));
    EXPECT_EQ(talk().text1->text(), "");
  }
}

// Right answers are kept whatever the order of questions; the fifth opens the door.
TEST_F(Room10Test, RightAnswersInAnyOrderOpenTheDoorAtTheFifth) {
  const std::vector<std::vector<int>> orders = {{1, 2, 3, 4, 5}, {5, 4, 3, 2, 1}, {3, 1, 5, 2, 4}};
  enter();
  for (const auto& order : orders) {
    SCOPED_TRACE(::testing::PrintToString(order));
    // The order before raised the stage to 11, while the checks below expect 10 until the fifth
    // answer, so each order needs a fresh start.
    enterFresh(10, 10);
    for (size_t i = 0; i < order.size(); ++i) {
      const int k = order[i];
      answer(k);
      EXPECT_TRUE(answered(k));
      EXPECT_EQ(room()._arr[static_cast<size_t>(k - 1)], std::string(1, STAGE10::kAnswer[static_cast<size_t>(k - 1)]));
      EXPECT_FALSE(failed());
      // Skips the last answer, after which the success sequence may already be running.
      if (i + 1 < order.size()) {
        EXPECT_FALSE(succeeded());
        EXPECT_EQ(Global::so->stage(), 10);
      }
    }
    ASSERT_TRUE(waitForResult(Global::btn_result));
    EXPECT_EQ(Global::so->stage(), 11);
  }
}

struct WrongCase {
  int question;
  // Must not contain the question itself: once answered it no longer opens the box, and answer()
  // would stop at its assertion.
  std::vector<int> rightBefore;  // questions answered right first
};

class Room10WrongTest : public Room10Test, public ::testing::WithParamInterface<WrongCase> {};

// A wrong answer is never recorded and fails at once, the first move or the last; the replay
// asks all five again.
TEST_P(Room10WrongTest, AWrongAnswerFailsAtOnceAndTheReplayAsksAllFiveAgain) {
  enter();
  const auto& c = GetParam();
  for (int k : c.rightBefore) answer(k);
  answer(c.question, false);
  EXPECT_FALSE(boxOpen());
  EXPECT_EQ(room()._arr[static_cast<size_t>(c.question - 1)], "");
  EXPECT_FALSE(answered(c.question));
  ASSERT_TRUE(waitForResult(Global::btn_result2));
  EXPECT_FALSE(succeeded());
  EXPECT_EQ(Global::so->stage(), 10);
  tapOn(Global::btn_result2);
  game->wait(100);
  EXPECT_EQ(Global_STATUS::STATUS, 10);
  expectAllUnanswered();
  EXPECT_EQ(room().i_btn, 0);
  EXPECT_FALSE(boxOpen());
}

// Each question is failed as the first move, then some after two or four right answers.
INSTANTIATE_TEST_SUITE_P(Room10, Room10WrongTest,
                         ::testing::Values(WrongCase{1, {}}, WrongCase{2, {}}, WrongCase{3, {}}, WrongCase{4, {}},
                                           WrongCase{5, {}}, WrongCase{1, {2, 3, 4, 5}}, WrongCase{3, {1, 5}},
                                           WrongCase{5, {1, 2, 3, 4}}),
                         [](const auto& info) {
                           // WrongCase{3, {1, 5}} becomes Question3After2Right. Names must be
                           // unique within the suite, so two cases with the same question and the
                           // same number of right answers would collide.
                           std::string name = "Question" + std::to_string(info.param.question) + "After";
                           return name + std::to_string(info.param.rightBefore.size()) + "Right";
                         });

// Only O and X close the box: taps on the dimmed room, on the buttons beneath and the back key
// with continue leave it open on the same question.
TEST_F(Room10Test, OnlyAnAnswerClosesTheBox) {
  enter();
  tapOn(question(2));
  ASSERT_TRUE(boxOpen());
  game->sounds().clear();
  const eng::Point elsewhere[] = {{SPOT_X, SPOT_Y}, {30, 460}, centre(question(4)), centre(Global::btn_hint),
                                  {640, 160}};
  for (const auto& p : elsewhere) {
    game->tap(p.x, p.y);
    EXPECT_TRUE(boxOpen()) << p.x << "," << p.y;
    // An open box alone would not reveal a tap that reached question 4 beneath it; the number and
    // the statement would.
    EXPECT_EQ(room().i_btn, 2);
    EXPECT_EQ(talk().text1->text(), Global::text("talk10_002"));
  }
  EXPECT_FALSE(game->sounds().played("sound_btn"));
  EXPECT_EQ(Global::count_hint, 0);  // the hint button lies under the dimming layer
  pressBack();
  game->tap(CONTINUE_X, CONTINUE_Y);
  game->wait(100);
  EXPECT_EQ(Global_STATUS::STATUS, 10);
  EXPECT_TRUE(boxOpen());
  EXPECT_EQ(room().i_btn, 2);
  // Relies on O being the right answer to question 2.
  tapOn(talk().btn_o);
  EXPECT_TRUE(answered(2));
  EXPECT_FALSE(failed());
}

TEST_F(Room10Test, AnAnsweredQuestionIgnoresFurtherTapsSilently) {
  enter();
  answer(4);
  ASSERT_TRUE(answered(4));
  game->sounds().clear();
  tapOn(question(4));
  EXPECT_FALSE(boxOpen());
  // Opening the question the first time already set 4, so this holds whether or not the ignored
  // tap sets it again.
  EXPECT_EQ(room().i_btn, 4);
  EXPECT_TRUE(answered(4));
  // Stricter than asking for sound_btn: no sound call of any kind is allowed.
  EXPECT_EQ(game->sounds().calls.size(), 0u);
}

TEST_F(Room10Test, HintOneIsFiveLinesAndHintTwoOne) {
  enter();
  auto& memo = *Global::_hint;
  // The macro ends this test if the helper fails, since the checks below need the memo open.
  ASSERT_NO_FATAL_FAILURE(openFirstHint());
  EXPECT_EQ(memo.text_hint0->text(), Global::text("hint10_000"));
  const std::shared_ptr<eng::TextField> lines[] = {memo.text_hint1, memo.text_hint2, memo.text_hint3,
                                                   memo.text_hint4, memo.text_hint5};
  for (int n = 1; n <= 5; ++n) {
    EXPECT_EQ(lines[n - 1]->text(), Global::text("hint10_00" + std::to_string(n))) << n;
    EXPECT_FALSE(lines[n - 1]->text().empty()) << n;
  }
  maybeShot("room10_hint1");
  tapOn(memo.btn_other);
  game->wait(100);
  ASSERT_EQ(Global::count_hint, 2);
  EXPECT_EQ(memo.text_hint1->text(), Global::text("hint10_006"));
  EXPECT_FALSE(memo.text_hint1->text().empty());
  // The second hint has one line, so the second line of the first hint must have been emptied.
  EXPECT_EQ(memo.text_hint2->text(), "");
}

TEST_F(Room10Test, AReplayKeepsTheHintsAndTheButtons) {
  enter();
  ASSERT_NO_FATAL_FAILURE(openFirstHint());
  tapOn(Global::_hint->btn_close);
  game->wait(100);
  // Kept to show after the replay that the room still uses the same button object, not a new one
  // that looks alike.
  auto first = question(1);
  answer(2);
  answer(1, false);
  ASSERT_TRUE(waitForResult(Global::btn_result2));
  tapOn(Global::btn_result2);
  game->wait(100);
  EXPECT_EQ(Global::count_hint, 1);
  EXPECT_EQ(Global::btn_hint->text(), "\n1");
  EXPECT_EQ(question(1), first);
  EXPECT_TRUE(shown(first));
}

TEST_F(Room10Test, SuccessLeadsToRoom11AndLeavesNoQuestionBehind) {
  enter();
  for (int k = 1; k <= 5; ++k) answer(k);
  ASSERT_TRUE(waitForResult(Global::btn_result));
  // Fetched before leaving, because question(1) is null afterwards and could not show that the old
  // button left the stage.
  auto first = question(1);
  tapOn(Global::btn_result);
  game->wait(200);
  EXPECT_EQ(Global_STATUS::STATUS, 11);
  for (int k = 1; k <= 5; ++k) EXPECT_FALSE(question(k)) << k;
  EXPECT_FALSE(onRoot(first));
  EXPECT_FALSE(shown(Global::_textBox));
}

TEST_F(Room10Test, LeavingThroughTheConfirmPopupWithTheBoxOpenClosesIt) {
  enter();
  tapOn(question(3));
  ASSERT_TRUE(boxOpen());
  pressBack();
  tapOn(Global::_popUp->btn_home);
  game->wait(200);
  EXPECT_EQ(Global_STATUS::STATUS, Global_STATUS::STATUS_TITLE);
  EXPECT_FALSE(shown(Global::_textBox));
  // The dimming layer is shared with other popups, so one left behind would cover the title.
  EXPECT_FALSE(shown(Global::_quad2));
  EXPECT_FALSE(shown(talk().btn_o));
  EXPECT_FALSE(shown(talk().btn_x));
  for (int k = 1; k <= 5; ++k) EXPECT_FALSE(question(k)) << k;
}

}  // namespace
