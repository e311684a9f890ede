// Room 4, the suspects, on the real game: the suspects and their statements in the dialogue box,
// select judging the suspect whose statement is open, cancel, sounds, hints, leaving.
#include <gtest/gtest.h>

#include <string>

#include "Global.h"
#include "Global_STATUS.h"
#include "Load.h"
#include "Popup/Hint.h"
#include "Popup/PopUp.h"
#include "Popup/Talk.h"
#include "Title.h"
#include "game_fixture.h"
#include "stage/Rooms.h"
#include "stage/STAGE4.h"

namespace {

// Plays room 4 by tapping suspects and the two buttons of the dialogue box. A tap on a suspect
// stores its number in the room's _order and opens the box, which is shared through Global; select
// then judges that number and cancel only closes the box. Each test calls enter itself, since
// there is no SetUp here. Judgements are read after a wait, from the i_position of the two result
// buttons and from the saved stage.
class Room4Test : public GameTest {
 protected:
  void enter(int saved = 4) { enterFromLevelSelect(4, saved); }
  STAGE4& room() { return *Global::_stage4; }
  Talk& talk() { return *Global::_talk; }
  // k runs from 1 to 4 and is not checked. The array is rebuilt on each call, so it follows the
  // room's current buttons after a replay or after leaving.
  ButtonPtr suspect(int k) {
    const ButtonPtr s[] = {room().btn_coco1, room().btn_coco2, room().btn_coco3, room().btn_coco4};
    return s[k - 1];
  }
  // True only when all three parts are shown, so a false result proves just that one of them is
  // hidden; tests that need the box itself gone check _textBox as well.
  bool boxOpen() { return shown(Global::_textBox) && shown(talk().btn_select) && shown(talk().btn_cancel); }
};

TEST_F(Room4Test, EntryShowsTheFourSuspectsInTheirPlaces) {
  enter();
  expectEntry("img_back4", "title_004", "img_door2", 360, 20, 0.8f, 1.5f);
  const struct {
    const char* picture;
    float x, y;
  } places[] = {{"btn_coco1", 110, 350}, {"btn_coco2", 300, 250}, {"btn_coco3", 470, 350}, {"btn_coco4", 600, 260}};
  for (int k = 1; k <= 4; ++k) {
    SCOPED_TRACE(k);
    ASSERT_TRUE(suspect(k));
    EXPECT_EQ(suspect(k)->upState(), Global::tex(places[k - 1].picture));
    EXPECT_FLOAT_EQ(suspect(k)->x, places[k - 1].x);
    EXPECT_FLOAT_EQ(suspect(k)->y, places[k - 1].y);
  }
  const eng::DisplayObjectPtr order[] = {Global::text_title, Global::img_door, Global::btn_hint, suspect(1),
                                         suspect(2),         suspect(3),       suspect(4)};
  // Comparing neighbours is enough to fix the whole order, because depth is transitive.
  for (size_t i = 1; i < std::size(order); ++i) EXPECT_LT(depth(order[i - 1]), depth(order[i])) << i;
  EXPECT_EQ(room()._order, 0);
  EXPECT_FALSE(boxOpen());
  // The door stands over the caption line, so the caption must end before the door begins.
  eng::Rect words = Global::text_title->textBounds();
  EXPECT_LT(Global::text_title->x + words.x + words.width, Global::img_door->getBounds(nullptr).x);
}

TEST_F(Room4Test, ASuspectShowsItsStatementWithSelectAndCancel) {
  enter();
  for (int k = 1; k <= 4; ++k) {
    SCOPED_TRACE(k);
    // Cleared before the tap so that the sound found afterwards can only come from this suspect.
    game->sounds().clear();
    tapOn(suspect(k));
    EXPECT_TRUE(game->sounds().played("sound_btn"));
    EXPECT_EQ(room()._order, k);
    ASSERT_TRUE(boxOpen());
    EXPECT_EQ(talk().text1->text(), Global::text("talk4_00" + std::to_string(k)));
    // Two empty strings would satisfy the comparison above, so a missing statement has to be
    // caught separately.
    EXPECT_FALSE(talk().text1->text().empty());
    EXPECT_EQ(talk().text2->text(), "");
    EXPECT_EQ(talk().text3->text(), "");
    if (k == 1)
      maybeShot("room4_box");
    // While the box is open its dimming layer covers the suspects (suspects 1 and 3 stand below
    // the box; the others' centres lie under the box and its buttons).
    auto other = suspect(k == 1 ? 3 : 1);
    tapOn(other);
    EXPECT_EQ(room()._order, k);
    game->sounds().clear();
    tapOn(talk().btn_cancel);
    EXPECT_FALSE(boxOpen());
    EXPECT_FALSE(shown(Global::_textBox));
    EXPECT_EQ(talk().text1->text(), "");
    EXPECT_EQ(game->sounds().calls.size(), 0u);  // cancel is silent
    EXPECT_EQ(room()._order, k);                 // and keeps the suspect
  }
}

class Room4SelectTest : public Room4Test, public ::testing::WithParamInterface<int> {};

// Only the first suspect's statement cannot be true; selecting any other fails the room and
// closes the box before the failure sequence shows.
TEST_P(Room4SelectTest, SelectJudgesTheSuspectWhoseStatementIsOpen) {
  const int k = GetParam();
  enter();
  tapOn(suspect(k));
  game->sounds().clear();
  tapOn(talk().btn_select);
  // Checked before the wait, which shows that the select tap itself closes the box.
  EXPECT_FALSE(shown(Global::_textBox));
  EXPECT_FALSE(shown(talk().btn_select));
  EXPECT_FALSE(game->sounds().played("sound_btn"));  // select plays nothing of its own
  game->wait(4000);
  // Comparing two truth values tests both directions at once: for suspect 3 the success button
  // must not be in position 1, and the failure button below must be.
  EXPECT_EQ(Global::btn_result->i_position == 1, k == 1);
  EXPECT_EQ(Global::btn_result2->i_position == 1, k != 1);
  EXPECT_EQ(Global::so->stage(), k == 1 ? 5 : 4);
}

INSTANTIATE_TEST_SUITE_P(Suspects, Room4SelectTest, ::testing::Values(1, 2, 3, 4));

TEST_F(Room4Test, CancelThenAnotherSuspectJudgesTheOneNowOpen) {
  enter();
  // Cancel leaves _order at 3, so success at the end proves that the later tap replaced it with 1.
  tapOn(suspect(3));
  tapOn(talk().btn_cancel);
  tapOn(suspect(1));
  tapOn(talk().btn_select);
  game->wait(4000);
  EXPECT_EQ(Global::btn_result->i_position, 1);
  tapOn(Global::btn_result);
  game->wait(200);
  EXPECT_EQ(Global_STATUS::STATUS, 5);
  EXPECT_FALSE(room().btn_coco1);
  EXPECT_FALSE(shown(Global::_textBox));
}

TEST_F(Room4Test, AReplayStartsWithNoSuspectChosen) {
  enter();
  tapOn(suspect(4));
  tapOn(talk().btn_select);
  game->wait(4000);
  ASSERT_EQ(Global::btn_result2->i_position, 1);
  tapOn(Global::btn_result2);
  game->wait(100);
  EXPECT_EQ(Global_STATUS::STATUS, 4);
  // The failed try left 4 here; the replay has to put it back to 0.
  EXPECT_EQ(room()._order, 0);
  EXPECT_FALSE(boxOpen());
  for (int k = 1; k <= 4; ++k) EXPECT_TRUE(shown(suspect(k))) << k;
  tapOn(suspect(1));
  tapOn(talk().btn_select);
  game->wait(4000);
  EXPECT_EQ(Global::btn_result->i_position, 1);
}

TEST_F(Room4Test, LeavingThroughTheConfirmPopupWithTheBoxOpenClosesIt) {
  enter();
  tapOn(suspect(2));
  ASSERT_TRUE(boxOpen());
  game->back();
  game->wait(100);
  tapOn(Global::_popUp->btn_home);
  game->wait(200);
  EXPECT_EQ(Global_STATUS::STATUS, Global_STATUS::STATUS_TITLE);
  // The box does not belong to the room's own pieces, so leaving must hide it explicitly, together
  // with its dimming layer and buttons.
  EXPECT_FALSE(shown(Global::_textBox));
  EXPECT_FALSE(shown(Global::_quad2));
  EXPECT_FALSE(shown(talk().btn_select));
  EXPECT_FALSE(shown(talk().btn_cancel));
  EXPECT_FALSE(room().btn_coco2);
}

TEST_F(Room4Test, HintsAreTwoLinesEach) {
  enter();
  auto& memo = *Global::_hint;
  // A fatal failure inside a helper only returns from that helper; the macro makes it stop this
  // test too.
  ASSERT_NO_FATAL_FAILURE(openFirstHint());
  EXPECT_EQ(memo.text_hint0->text(), Global::text("hint4_000"));
  EXPECT_EQ(memo.text_hint1->text(), Global::text("hint4_001"));
  EXPECT_EQ(memo.text_hint2->text(), Global::text("hint4_002"));
  EXPECT_EQ(memo.text_hint3->text(), "");
  tapOn(memo.btn_other);
  game->wait(100);
  ASSERT_EQ(Global::count_hint, 2);
  EXPECT_EQ(memo.text_hint1->text(), Global::text("hint4_003"));
  EXPECT_EQ(memo.text_hint2->text(), Global::text("hint4_004"));
  EXPECT_EQ(memo.text_hint3->text(), "");
}

}  // namespace
