// Room 21, the safe notes, on the real game: the pieces' places and order, the notes on the
// paper note, the picture hint, the bobbing hand (one motion at most, across replays and after
// leaving), and what a touch on the hand does.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Global.h"
#include "Global_STATUS.h"
#include "Popup/Hint.h"
#include "Popup/Talk.h"
#include "game_fixture.h"
#include "stage/Pad.h"
#include "stage/STAGE21.h"

namespace {

class Room21Test : public GameTest {
 protected:
  STAGE21& room() { return *Global::_stage21; }
  void enter() { enterFromLevelSelect(21, 21); }
  // Enters once more at once, so that the hand stands where its motion begins.
  void enterAtHandStart() {
    enter();
    enterFresh(21);
  }
  eng::Point hand() const { return {Global::_stage21->img_touch->x, Global::_stage21->img_touch->y}; }
  // Fails the room on a wrong code and takes the replay.
  void failAndReplay() {
    tapOn(Global::btn_doorLock);
    type("1");
    tapOn(Global::btn_confirm);
    ASSERT_TRUE(waitForResult(Global::btn_result2));
    tapOn(Global::btn_result2);
  }
};

TEST_F(Room21Test, PlacesTheSafeTheNotesTheLockAndTheHand) {
  enterAtHandStart();
  auto& r = room();
  EXPECT_EQ(Global::img_back->texture(), Global::tex("img_back2"));
  EXPECT_EQ(Global::img_door->texture(), Global::tex("img_door2"));
  EXPECT_FLOAT_EQ(Global::img_door->x, 370);
  EXPECT_FLOAT_EQ(Global::img_door->y, 90);
  EXPECT_FLOAT_EQ(Global::img_door->scaleX, 1.1f);
  EXPECT_FLOAT_EQ(Global::img_door->scaleY, 1.1f);
  EXPECT_EQ(Global::text_title->text(), Global::text("title_021"));
  EXPECT_FLOAT_EQ(r.safe->x, 105);
  EXPECT_FLOAT_EQ(r.safe->y, 185);
  ASSERT_EQ(r.paper.size(), 3u);
  for (int k = 1; k <= 3; ++k) {
    EXPECT_FLOAT_EQ(r.paper[k]->x, 131) << k;
    EXPECT_FLOAT_EQ(r.paper[k]->y, 245 + 52 * (k - 1)) << k;
  }
  EXPECT_FLOAT_EQ(r.img_touch->x, 580);
  EXPECT_FLOAT_EQ(r.img_touch->y, 220);
  EXPECT_FLOAT_EQ(r.img_touch->scaleX, 0.7f);

  // Bottom to top: caption, door, safe, notes 1 ... 3, lock, hand, hint button.
  const eng::DisplayObjectPtr order[] = {Global::text_title, Global::img_door, r.safe,         r.paper[1], r.paper[2],
                                         r.paper[3],         Global::btn_doorLock, r.img_touch, Global::btn_hint};
  for (size_t i = 1; i < std::size(order); ++i) EXPECT_LT(depth(order[i - 1]), depth(order[i])) << i;

  // The notes lie on the safe, one under the other without overlapping; the safe stays left of
  // the door, and all of it below the caption line.
  const auto safe = r.safe->getBounds(nullptr);
  for (int k = 1; k <= 3; ++k) {
    const auto n = r.paper[k]->getBounds(nullptr);
    EXPECT_GE(n.x, safe.x) << k;
    EXPECT_LE(n.x + n.width, safe.x + safe.width) << k;
    EXPECT_GE(n.y, safe.y) << k;
    EXPECT_LE(n.y + n.height, safe.y + safe.height) << k;
    if (k < 3) {
      EXPECT_LE(n.y + n.height, r.paper[k + 1]->y) << k;
    }
  }
  EXPECT_LT(safe.x + safe.width, Global::img_door->x);
  EXPECT_GE(safe.y, 50);
  maybeShot("room21_start");
}

TEST_F(Room21Test, EachNoteShowsItsLineOnThePaperNoteWhichCoversTheRoom) {
  enter();
  auto& talk = *Global::_talk;
  for (int k : {1, 2, 3, 3}) {
    SCOPED_TRACE(k);
    game->sounds().clear();
    tapOn(room().paper[k]);
    EXPECT_TRUE(game->sounds().played("sound_btn"));
    ASSERT_TRUE(shown(talk.big_paper));
    EXPECT_EQ(talk.text1->text(), Global::text("talk21_00" + std::to_string(k)));
    EXPECT_FALSE(talk.text1->text().empty());
    EXPECT_EQ(talk.text2->text(), "");
    EXPECT_EQ(talk.text3->text(), "");
    // Under the note's dark layer the other notes, the lock and the hint button do nothing.
    game->sounds().clear();
    tapOn(room().paper[k == 1 ? 2 : 1]);
    tapOn(Global::btn_doorLock);
    tapOn(Global::btn_hint);
    EXPECT_FALSE(game->sounds().played("sound_btn"));
    EXPECT_EQ(talk.text1->text(), Global::text("talk21_00" + std::to_string(k)));
    EXPECT_FALSE(Global::btn_close->onStage());
    EXPECT_EQ(Global::count_hint, 0);
    if (k == 2) maybeShot("room21_note2");
    tapOn(talk.btn_close2);
    EXPECT_TRUE(game->sounds().played("sound_btn"));
    EXPECT_FALSE(onRoot(talk.big_paper));
    EXPECT_FALSE(onRoot(Global::_quad2));
  }
}

TEST_F(Room21Test, HintOneIsTheAtlasPictureAndHintTwoTwoLines) {
  enter();
  auto& memo = *Global::_hint;
  ASSERT_NO_FATAL_FAILURE(openFirstHint());
  EXPECT_EQ(memo.text_hint0->text(), Global::text("hint21_000"));
  ASSERT_TRUE(shown(memo.img_picture));
  EXPECT_EQ(memo.img_picture->texture(), room().getAtlas().getTexture("hint1.png"));
  EXPECT_NE(memo.img_picture->texture(), nullptr);
  EXPECT_FLOAT_EQ(memo.img_picture->x, 150);
  EXPECT_FLOAT_EQ(memo.img_picture->y, 150);
  EXPECT_FLOAT_EQ(memo.img_picture->width(), 500);
  EXPECT_FLOAT_EQ(memo.img_picture->height(), 90);
  // Drawn at the size the memo shows it, so it is not stretched.
  EXPECT_FLOAT_EQ(memo.img_picture->scaleX, 1);
  EXPECT_FLOAT_EQ(memo.img_picture->scaleY, 1);
  EXPECT_EQ(memo.text_hint1->text(), "");
  maybeShot("room21_hint1");
  tapOn(memo.btn_other);
  game->wait(100);
  ASSERT_EQ(Global::count_hint, 2);
  EXPECT_EQ(memo.text_hint1->text(), Global::text("hint21_001"));
  EXPECT_EQ(memo.text_hint2->text(), Global::text("hint21_002"));
  EXPECT_EQ(memo.text_hint3->text(), "");
  maybeShot("room21_hint2");
}

TEST_F(Room21Test, TheAtlasHoldsEveryFrameTheRoomNamesAndIsBuiltOnce) {
  enter();
  auto& atlas = room().getAtlas();
  for (const char* frame : {"safe2.png", "paper.png", "hint1.png"}) EXPECT_TRUE(atlas.getTexture(frame)) << frame;
  EXPECT_EQ(&room().getAtlas(), &atlas);
  EXPECT_EQ(room().safe->texture(), atlas.getTexture("safe2.png"));
  EXPECT_EQ(room().paper[2]->upState(), atlas.getTexture("paper.png"));
}

// The hand moves between (580, 220) and (590, 230), one second each way.
TEST_F(Room21Test, TheHandBobsBetweenItsTwoPlacesWithoutEnd) {
  enterAtHandStart();
  EXPECT_EQ(room().img_touch->i_position, 0);
  for (int leg = 1; leg <= 5; ++leg) {
    game->wait(1000);
    const bool out = leg % 2 == 1;
    EXPECT_NEAR(hand().x, out ? 590 : 580, 0.5) << leg;
    EXPECT_NEAR(hand().y, out ? 230 : 220, 0.5) << leg;
  }
  EXPECT_TRUE(shown(room().img_touch));
}

// A replay while a leg is under way starts one new motion from (580, 220): the leg that was
// running is killed, so its end starts no second chain. Replays several times in a row.
TEST_F(Room21Test, AReplayRestartsTheHandWithOneMotionOnly) {
  enterAtHandStart();
  for (int replay = 1; replay <= 3; ++replay) {
    SCOPED_TRACE(replay);
    game->wait(1300);  // mid-leg
    failAndReplay();
    // The hand went on moving under the failure sequence; the replay puts it back.
    EXPECT_FLOAT_EQ(hand().x, 580);
    EXPECT_FLOAT_EQ(hand().y, 220);
    EXPECT_EQ(room().img_touch->i_position, 0);
    for (int leg = 1; leg <= 4; ++leg) {
      game->wait(1000);
      const bool out = leg % 2 == 1;
      EXPECT_NEAR(hand().x, out ? 590 : 580, 0.5) << leg;
      EXPECT_NEAR(hand().y, out ? 230 : 220, 0.5) << leg;
      EXPECT_EQ(room().img_touch->i_position, leg % 2 == 1 ? 1 : 2) << leg;
    }
  }
}

TEST_F(Room21Test, TheHandGoesOnUnderTheFailureSequenceAndIsGoneOnSuccess) {
  enter();
  tapOn(Global::btn_doorLock);
  type("21");
  tapOn(Global::btn_confirm);
  const auto before = hand();
  game->wait(700);
  EXPECT_NE(hand().x, before.x);
  EXPECT_TRUE(onRoot(room().img_touch));
  ASSERT_TRUE(waitForResult(Global::btn_result2));
  tapOn(Global::btn_result2);
  game->wait(100);

  tapOn(Global::btn_doorLock);
  type("2163");
  tapOn(Global::btn_confirm);
  std::weak_ptr<CImage> oldHand = room().img_touch;
  EXPECT_FALSE(onRoot(room().img_touch));
  const auto stopped = hand();
  game->wait(1500);
  EXPECT_EQ(hand().x, stopped.x);
  EXPECT_EQ(hand().y, stopped.y);
  ASSERT_TRUE(waitForResult(Global::btn_result));
  EXPECT_EQ(Global::so->stage(), 22);
  maybeShot("room21_solved");
  // Leaving drops the hand; no tween still holds it.
  tapOn(Global::btn_result);
  game->wait(200);
  EXPECT_FALSE(room().img_touch);
  EXPECT_FALSE(room().safe);
  EXPECT_TRUE(room().paper.empty());
  EXPECT_TRUE(oldHand.expired());
}

// The hand takes the touches that land on it and does nothing with them, wherever it is in its
// motion; the lock beside it still opens the panel.
TEST_F(Room21Test, ATouchOnTheHandDoesNothing) {
  enter();
  for (int step = 0; step < 4; ++step) {
    SCOPED_TRACE(step);
    const auto b = room().img_touch->getBounds(nullptr);
    const auto lock = Global::btn_doorLock->getBounds(nullptr);
    // Its box starts no further left than the lock's right edge.
    EXPECT_GE(b.x, lock.x + lock.width - 3.5f);
    game->sounds().clear();
    game->tap(b.x + b.width / 2, b.y + b.height / 2);
    EXPECT_FALSE(game->sounds().played("sound_btn"));
    EXPECT_FALSE(onRoot(Global::btn_close));
    EXPECT_FALSE(onRoot(Global::_talk->big_paper));
    tapOn(Global::btn_doorLock);
    EXPECT_TRUE(onRoot(Global::btn_close));
    tapOn(Global::btn_close);
    game->wait(500);
  }
}

TEST_F(Room21Test, EnteringAgainBuildsFreshPiecesAndResetsTheHints) {
  enter();
  ASSERT_NO_FATAL_FAILURE(openFirstHint());
  tapOn(Global::_hint->btn_close);
  game->wait(100);
  auto oldSafe = room().safe;
  enterFresh(21);
  EXPECT_EQ(Global::count_hint, 0);
  EXPECT_NE(room().safe, oldSafe);
  EXPECT_TRUE(shown(room().safe));
  EXPECT_EQ(room().paper.size(), 3u);
  EXPECT_FLOAT_EQ(hand().x, 580);
}

}  // namespace
