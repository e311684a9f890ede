// Rooms 5 and 11, the tile pictures, on the real game: both entries of the one room object, the
// fixed scramble, selecting and swapping, the twelve swaps that solve it, the picture hint and the
// finish button of hint 2, the save rule, and the selection being forgotten on leaving.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "Global.h"
#include "Global_STATUS.h"
#include "Popup/Hint.h"
#include "Popup/PopUp.h"
#include "core/stage.h"
#include "game_fixture.h"
#include "stage/Rooms.h"
#include "stage/STAGE5.h"

namespace {

// Plays the tile board that rooms 5 and 11 share through one STAGE5 object, so most tests run for
// both ids. A tile's index in btn_block is its number and its home slot, while i_position is the
// slot it stands on; the board is solved when the two agree for all fifteen. The first tap selects
// a tile and the second swaps or deselects, with c_count telling which comes next. Because the
// object outlives a visit, several tests check that nothing selected in one visit reaches the
// next.
class TileRoomTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    // A skip in the base SetUp only returns from that function, so it has to be asked for here
    // before the game is used.
    if (IsSkipped()) return;
    startAtTitle();
  }
  STAGE5& room() { return *Global::_stage5; }
  // Looks a tile up by where it stands now, not by its number; the result is null when no tile has
  // that slot.
  CButtonPtr tileOn(int slot) {
    for (int k = 1; k <= 15; ++k)
      if (room().btn_block[k]->i_position == slot) return room().btn_block[k];
    return nullptr;
  }
  // Taps a screen point 50 inside the slot's corner, whatever lies there: slot 7 starts at (210,
  // 230), so the tap lands on (260, 280). Anything covering the board receives the tap instead.
  void tapSlot(int slot) { game->tap(STAGE5::slotX(slot) + 50, STAGE5::slotY(slot) + 50); }
  int selectedCount() {
    int n = 0;
    for (int k = 1; k <= 15; ++k) n += room().btn_block[k]->color == STAGE5::kSelectedTint;
    return n;
  }
  // The swaps that put the start layout right, one tile home at a time: twelve of them.
  static std::vector<std::pair<int, int>> solvingSwaps() {
    // board[s - 1] holds the tile standing on slot s. The copy is swapped along with the recorded
    // pairs, so each pair is right only after the ones before it have been played.
    std::vector<int> board(STAGE5::kStartLayout.begin(), STAGE5::kStartLayout.end());
    std::vector<std::pair<int, int>> swaps;
    for (int s = 1; s <= 15; ++s) {
      // One swap can bring two tiles home, so a later slot may already be right. Recording it
      // would tap the same tile twice, which only selects and deselects it.
      if (board[s - 1] == s) continue;
      // Slots below s are already settled, so tile s must stand on s or further on, and the search
      // ends because the layout holds each number once.
      int o = s;
      while (board[o - 1] != s) ++o;
      swaps.emplace_back(s, o);
      std::swap(board[s - 1], board[o - 1]);
    }
    return swaps;
  }
  // Opens hint 1 (a video) and then hint 2 (a second video) and closes the memo.
  void openBothHints() {
    tapOn(Global::btn_hint);
    tapOn(Global::_hint->btn_other);
    // Hint 2 is what brings the finish button, so a caller that taps it depends on this count.
    ASSERT_EQ(Global::count_hint, 2);
    // The memo lies above the finish button and the board, so it has to be closed before either
    // can be tapped.
    tapOn(Global::_hint->btn_close);
  }
};

TEST_F(TileRoomTest, BothEntriesSetTheirRoomAndLayTheSameScramble) {
  struct Case {
    int id;
    const char* caption;
    float doorX;
    const char* pieces;
  };
  const Case cases[] = {{5, "title_005", 495, "btn_block2_"}, {11, "title_011", 480, "btn_block1_"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    enterFresh(c.id);
    EXPECT_EQ(Global_STATUS::STATUS, c.id);
    EXPECT_EQ(Global::img_back->texture(), Global::tex("img_back5"));
    EXPECT_EQ(Global::text_title->text(), Global::text(c.caption));
    EXPECT_EQ(Global::img_door->texture(), Global::tex("img_door2"));
    EXPECT_FLOAT_EQ(Global::img_door->x, c.doorX);
    EXPECT_FLOAT_EQ(Global::img_door->y, 210);
    EXPECT_FLOAT_EQ(Global::img_door->scaleX, 0.7f);
    EXPECT_FLOAT_EQ(Global::img_door->scaleY, 0.45f);
    EXPECT_FLOAT_EQ(Global::img_frame->x, 70);
    EXPECT_FLOAT_EQ(Global::img_frame->y, 100);
    EXPECT_EQ(Global::btn_hint->text(), "\n0");

    // The door stands behind the frame, the frame behind the tiles, tiles in the order 1 to 15.
    EXPECT_LT(depth(Global::img_door), depth(Global::btn_hint));
    EXPECT_LT(depth(Global::btn_hint), depth(Global::img_frame));
    int below = depth(Global::img_frame);
    for (int k = 1; k <= 15; ++k) {
      SCOPED_TRACE(k);
      const CButtonPtr& t = room().btn_block[k];
      EXPECT_TRUE(shown(t));
      EXPECT_GT(depth(t), below);
      // Each depth becomes the lower bound for the next tile, starting from the frame.
      below = depth(t);
      EXPECT_EQ(t->upState(), Global::tex(c.pieces + std::to_string(k)));
      EXPECT_EQ(t->color, 0xFFFFFFu);
    }
    for (int s = 1; s <= 15; ++s) {
      SCOPED_TRACE(testing::Message() << "slot " << s);
      // The layout is indexed by slot and gives the tile number, which then picks the button.
      const CButtonPtr& t = room().btn_block[STAGE5::kStartLayout[s - 1]];
      EXPECT_EQ(t->i_position, s);
      // Five columns and three rows, 100 apart: slot 8 is column 2 of row 1, both counted from 0,
      // so it starts at (310, 230).
      EXPECT_FLOAT_EQ(t->x, 110 + 100 * ((s - 1) % 5));
      EXPECT_FLOAT_EQ(t->y, 130 + 100 * ((s - 1) / 5));
      EXPECT_NE(STAGE5::kStartLayout[s - 1], s) << "no tile starts at home";
    }
    EXPECT_FALSE(room().btn_finish->onStage());
    EXPECT_EQ(room().c_count, 0);
  }
}

TEST_F(TileRoomTest, SelectingSwappingAndDeselecting) {
  enterFresh(5);
  // Both tiles are fetched before the swap, since afterwards tileOn(1) would return b.
  CButtonPtr a = tileOn(1), b = tileOn(7);
  tapSlot(1);
  EXPECT_EQ(room().c_count, 1);
  EXPECT_EQ(a->color, STAGE5::kSelectedTint);
  EXPECT_EQ(selectedCount(), 1);
  tapSlot(7);
  EXPECT_EQ(room().c_count, 0);
  EXPECT_EQ(selectedCount(), 0);
  EXPECT_EQ(a->i_position, 7);
  EXPECT_EQ(b->i_position, 1);
  EXPECT_FLOAT_EQ(a->x, STAGE5::slotX(7));
  EXPECT_FLOAT_EQ(a->y, STAGE5::slotY(7));
  EXPECT_FLOAT_EQ(b->x, STAGE5::slotX(1));
  EXPECT_FLOAT_EQ(b->y, STAGE5::slotY(1));

  // The same tile twice: nothing moves and the tint goes.
  tapSlot(4);
  CButtonPtr c = tileOn(4);
  tapSlot(4);
  EXPECT_EQ(room().c_count, 0);
  EXPECT_EQ(selectedCount(), 0);
  EXPECT_EQ(c->i_position, 4);
  EXPECT_FLOAT_EQ(c->x, STAGE5::slotX(4));

  EXPECT_FALSE(game->sounds().played("sound_btn")) << "tile taps are silent";
  EXPECT_FALSE(succeeded());
}

TEST_F(TileRoomTest, TheTwelveSwapsSolveOnTheLastTouch) {
  const auto swaps = solvingSwaps();
  // Sorting a permutation this way takes its length minus its number of cycles, so twelve swaps
  // for fifteen tiles means three cycles. A changed start layout may change this number.
  ASSERT_EQ(swaps.size(), 12u);
  for (int id : {5, 11}) {
    SCOPED_TRACE(id);
    enterFresh(id);
    for (size_t i = 0; i < swaps.size(); ++i) {
      // Runs ahead of each swap, covering 0 to 11 swaps done; the twelfth is judged after the
      // loop.
      EXPECT_FALSE(succeeded()) << "solved after " << i << " swaps";
      // The pairs name slots, not tile numbers, and must be played in the recorded order.
      tapSlot(swaps[i].first);
      tapSlot(swaps[i].second);
    }
    EXPECT_TRUE(succeeded());
    EXPECT_EQ(Global::so->stage(), id + 1);
    for (int k = 1; k <= 15; ++k) EXPECT_EQ(room().btn_block[k]->i_position, k);
    EXPECT_FALSE(Global::btn_result2->i_position == 1) << "these rooms never fail";
    // The success sequence covers the board: a tap on a tile no longer reaches it.
    tapSlot(1);
    // A tap that reached the tile would have selected it and made this 1.
    EXPECT_EQ(room().c_count, 0);
  }
}

TEST_F(TileRoomTest, HintOneIsThePictureAndHintTwoBringsTheFinishButtonOnce) {
  struct Case {
    int id;
    const char* picture;
    const char* line;
  };
  const Case cases[] = {{5, "img_picture2", "hint5_001"}, {11, "img_picture1", "hint11_001"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    enterFresh(c.id);
    auto& memo = *Global::_hint;
    tapOn(Global::btn_hint);
    ASSERT_EQ(Global::count_hint, 1);
    EXPECT_EQ(memo.text_hint0->text(), Global::text("hint" + std::to_string(c.id) + "_000"));
    EXPECT_EQ(memo.text_hint1->text(), "");
    EXPECT_TRUE(shown(memo.img_picture));
    EXPECT_EQ(memo.img_picture->texture(), Global::tex(c.picture));
    EXPECT_FLOAT_EQ(memo.img_picture->x, 200);
    EXPECT_FLOAT_EQ(memo.img_picture->y, 130);
    EXPECT_FLOAT_EQ(memo.img_picture->width(), 400);
    EXPECT_FLOAT_EQ(memo.img_picture->height(), 215);
    EXPECT_FALSE(room().btn_finish->onStage()) << "hint 1 does not bring the finish button";

    tapOn(memo.btn_other);  // the second video: hint 2
    ASSERT_EQ(Global::count_hint, 2);
    EXPECT_EQ(memo.text_hint1->text(), Global::text(c.line));
    EXPECT_TRUE(shown(room().btn_finish));
    EXPECT_FLOAT_EQ(room().btn_finish->x, 660);
    EXPECT_FLOAT_EQ(room().btn_finish->y, 390);
    EXPECT_FLOAT_EQ(room().btn_finish->scaleX, 1.2f);
    EXPECT_LT(Global::root().childIndex(room().btn_finish.get()), Global::root().childIndex(memo.img_memo.get()))
        << "the memo opens over the finish button";

    // Back to hint 1, on to hint 2 again, then close: one finish button stays on the board.
    ButtonPtr finish = room().btn_finish;
    tapOn(memo.btn_back);
    EXPECT_TRUE(shown(memo.img_picture));
    EXPECT_TRUE(shown(finish));
    tapOn(memo.btn_next);
    EXPECT_EQ(memo.text_hint1->text(), Global::text(c.line));
    EXPECT_EQ(room().btn_finish, finish);
    tapOn(memo.btn_close);
    EXPECT_TRUE(shown(room().btn_finish));
  }
}

TEST_F(TileRoomTest, TheFinishButtonSolvesWhereverTheTilesStandAlsoWithOneSelected) {
  for (int id : {5, 11}) {
    SCOPED_TRACE(id);
    enterFresh(id);
    openBothHints();
    // Slots 3 and 9 are swapped, which returns c_count to 0, and the third tap raises it to 1, so
    // finishing has to cope with a moved board and a pending selection together.
    tapSlot(3);
    tapSlot(9);  // one swap
    tapSlot(12);  // and one tile selected
    ASSERT_EQ(room().c_count, 1);
    game->sounds().clear();
    tapOn(room().btn_finish);
    EXPECT_TRUE(succeeded());
    EXPECT_EQ(Global::so->stage(), id + 1);
    EXPECT_FALSE(game->sounds().played("sound_btn"));
    const char* pieces = id == 5 ? "btn_block2_" : "btn_block1_";
    for (int k = 1; k <= 15; ++k) {
      SCOPED_TRACE(k);
      const CButtonPtr& t = room().btn_block[k];
      EXPECT_EQ(t->i_position, k);
      EXPECT_FLOAT_EQ(t->x, STAGE5::slotX(k));
      EXPECT_FLOAT_EQ(t->y, STAGE5::slotY(k));
      EXPECT_EQ(t->upState(), Global::tex(pieces + std::to_string(k)));
    }
  }
}

TEST_F(TileRoomTest, TheSuccessButtonStartsTheRoomThatFollowsTheScreenId) {
  struct Case {
    int id, next;
  };
  for (const Case c : {Case{5, 6}, Case{11, 12}}) {
    SCOPED_TRACE(c.id);
    enterFresh(c.id);
    openBothHints();
    tapOn(room().btn_finish);
    // Gives the success sequence time to bring up its button, which the next line requires before
    // tapping it.
    game->wait(3000);
    ASSERT_TRUE(shown(Global::btn_result));
    // The room empties its own pointers on leaving; this copy still allows asking whether the tile
    // left the stage.
    CButtonPtr tile = room().btn_block[1];
    tapOn(Global::btn_result);
    EXPECT_FALSE(succeeded());
    EXPECT_FALSE(room().btn_block[1]) << "the tiles are dropped";
    EXPECT_FALSE(room().btn_finish);
    EXPECT_FALSE(tile->onStage());
    EXPECT_FALSE(Global::img_frame->onStage());
    expectNextRoomOrTitle(c.next);
  }
}

TEST_F(TileRoomTest, ASelectionIsForgottenOnLeaving) {
  // Room 5 left with a tile selected through the confirm popup's home button, then entered again.
  enterFresh(5);
  tapSlot(2);
  ASSERT_EQ(room().c_count, 1);
  ASSERT_TRUE(game->back());
  ASSERT_TRUE(shown(Global::_popUp->btn_home));
  tapOn(Global::_popUp->btn_home);
  ASSERT_EQ(Global_STATUS::STATUS, Global_STATUS::STATUS_TITLE);
  EXPECT_EQ(room().c_count, 0);
  EXPECT_FALSE(room()._btn2) << "no reference to a dropped tile is kept";
  enterFresh(5);
  tapSlot(2);
  // With a count of 1 left over from the earlier visit, this tap would have been taken as the
  // second of a pair and the count would be 0.
  EXPECT_EQ(room().c_count, 1) << "the first tap selects";
  EXPECT_EQ(selectedCount(), 1);

  // Room 5 finished with a tile selected, then room 11: the first tap there selects too.
  openBothHints();
  // Slot 2 is still selected here, so the finish has to clear the selection before room 11 uses
  // the same object.
  tapOn(room().btn_finish);
  ASSERT_TRUE(succeeded());
  enterFresh(11);
  EXPECT_EQ(selectedCount(), 0);
  CButtonPtr t = tileOn(6);
  tapSlot(6);
  EXPECT_EQ(room().c_count, 1);
  EXPECT_EQ(t->color, STAGE5::kSelectedTint);
  // Still on slot 6, so the tap selected the tile and did not swap it.
  EXPECT_EQ(t->i_position, 6);
}

TEST_F(TileRoomTest, EntryMusicFollowsTheSwitches) {
  struct Case {
    bool sound, effect;
  };
  // The two switches are set opposite to each other, so the result shows that the music follows
  // sound and not effect.
  for (const Case c : {Case{true, false}, Case{false, true}}) {
    for (int id : {5, 11}) {
      SCOPED_TRACE(testing::Message() << "room " << id << " sound " << c.sound << " effect " << c.effect);
      // The first pass comes from the title and has no room to leave; each later pass leaves the
      // room entered by the one before.
      if (Global_STATUS::isRoom(Global_STATUS::STATUS)) Rooms::remove_stage(Global_STATUS::STATUS);
      // From the title, where the title music plays.
      Global_STATUS::SOUND_STATUS = Global_STATUS::SOUND_TITLE;
      Global::so->setSound(c.sound);
      Global::so->setEffect(c.effect);
      // Cleared after the switches are set, so that only calls made by the entry are counted.
      game->sounds().clear();
      Global::so->setStage(id);
      Rooms::startFresh(id);
      // The status changes to the stage music even when sound is off and nothing is played.
      EXPECT_EQ(Global_STATUS::SOUND_STATUS, Global_STATUS::SOUND_STAGE);
      EXPECT_EQ(game->sounds().played("bgm_stage"), c.sound);
      bool titleStopped = false;
      // Any recorded stop of the title music sets the flag and later calls cannot clear it. With
      // sound off no such stop may appear.
      for (const auto& call : game->sounds().calls) titleStopped |= call.what == "stop" && call.id == "bgm_title";
      EXPECT_EQ(titleStopped, c.sound);
    }
  }
}

}  // namespace
