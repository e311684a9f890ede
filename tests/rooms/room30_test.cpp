// Room 30 on the real game: the layout of the notes against the caption lines, the door and each
// other; the drawing order of the panel and of the opened exit; the exit that leaves the room
// dead until the root's next tap; and leaving, which must stay harmless when repeated or when the
// room's pieces are already gone.
#include <gtest/gtest.h>

#include <string>

#include "Global.h"
#include "Global_STATUS.h"
#include "Popup/Talk.h"
#include "game_fixture.h"
#include "stage/STAGE30.h"

namespace {

// Enters room 30 on the running game and checks it by bounding boxes in root coordinates and by
// drawing depth. SetUp brings each test into a freshly entered room, so no test builds on another.
// The common path is the safe picture, the panel it opens, the digits, then select, after which
// the key lies in the safe. Tapping that key starts the exit, and the tap after it goes to the
// root, which ends the room.
class Room30Test : public GameTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(freshGameAtTitle());
    enterFresh(30);
  }
  STAGE30& room() { return *Global::_stage30; }
  static eng::Rect box(const eng::DisplayObjectPtr& o) { return o->getBounds(&Global::root()); }
  // The comparisons are strict, so boxes that merely touch do not overlap: one ending at x 100 and
  // one starting at x 100 count as apart.
  static bool overlap(const eng::Rect& a, const eng::Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
  }
  void dial(const std::string& digits) {
    for (char c : digits) tapOn(room().bank.dic_button.at(c - '0'));
  }
  // The panel must be open before digits are dialled, and select judges them last. The key is left
  // lying, so a caller can check it or tap it to leave.
  void openSafe() {
    tapOn(room().img_bank);
    dial(STAGE30::kCode);
    tapOn(room().bank.btn_select);
  }
};

TEST_F(Room30Test, TheNotesLieApartBelowTheCaptionAndLeftOfTheDoor) {
  const auto door = box(Global::img_door);
  const auto sub2 = Global::text_sub2->textBounds();
  // textBounds is relative to the text's own origin, so the text's y is added before comparing
  // with the boxes; y 40 with bounds from 2 and height 20 would end at 62.
  const float captionBottom = Global::text_sub2->y + sub2.y + sub2.height;
  for (int k = 1; k <= 5; ++k) {
    SCOPED_TRACE("note " + std::to_string(k));
    const auto& note = room().dic_paper.at(k);
    ASSERT_TRUE(shown(note));
    const auto nk = box(note);
    EXPECT_GE(nk.y, captionBottom) << "the third caption line stays readable";
    EXPECT_LE(nk.x + nk.width, door.x) << "the door stays visible";
    EXPECT_FALSE(overlap(nk, box(room().img_bank)));
    // Starting at k + 1 compares each pair once, ten pairs for five notes.
    for (int j = k + 1; j <= 5; ++j) EXPECT_FALSE(overlap(nk, box(room().dic_paper.at(j)))) << "note " << j;
  }
  EXPECT_TRUE(shown(room().img_bank));
  EXPECT_FALSE(shown(room().img_key));
  EXPECT_LT(depth(room()._quad2), depth(Global::text_title)) << "the band lies behind the caption";
}

TEST_F(Room30Test, ThePanelLiesOverEverythingAndTheKeyLiesInTheOpenSafe) {
  tapOn(room().img_bank);
  ASSERT_TRUE(room().bank.isShown());
  EXPECT_GT(depth(room().bank._quad), depth(Global::btn_hint));
  for (int k = 1; k <= 5; ++k) EXPECT_GT(depth(room().bank._quad), depth(room().dic_paper.at(k)));
  dial(STAGE30::kCode);
  tapOn(room().bank.btn_select);
  EXPECT_FALSE(room().bank.isShown()) << "the right code closes the panel by itself";
  EXPECT_EQ(room().img_bank->i_position, 1);
  EXPECT_EQ(room().img_bank->texture(), room().getAtlas().getTexture("bank2.png"));
  ASSERT_TRUE(shown(room().img_key));
  const auto key = box(room().img_key), safe = box(room().img_bank);
  // The key is held to the safe's right and bottom edges, but on the left only to the screen edge,
  // so it may stick out of the safe there.
  EXPECT_GE(key.x, 0);
  EXPECT_LE(key.x + key.width, safe.x + safe.width);
  EXPECT_LE(key.y + key.height, safe.y + safe.height);
  EXPECT_GT(depth(room().img_key), depth(room().img_bank));
  tapOn(room().img_bank);
  EXPECT_FALSE(room().bank.isShown()) << "an open safe does not open the panel";
  maybeShot("room30_safe_open");
}

// The safe's picture stands 20 px off the stage's left edge (its place and size are its touch
// box): closed and open, the safe is drawn on the stage only, so none of it is cut off, and it
// begins right at the edge; the open safe's floor lies under the whole key.
TEST_F(Room30Test, TheWholeSafeShowsClosedAndOpen) {
  auto& atlas = room().getAtlas();
  const float left = room().img_bank->x;
  ASSERT_FLOAT_EQ(left, -20);
  for (const char* frame : {"bank1.png", "bank2.png"}) {
    SCOPED_TRACE(frame);
    const auto t = atlas.getTexture(frame);
    ASSERT_TRUE(t);
    EXPECT_FLOAT_EQ(t->width(), 200);
    EXPECT_FLOAT_EQ(t->height(), 200);
    const auto drawn = drawnBounds(t);
    ASSERT_FALSE(drawn.empty());
    EXPECT_GE(left + drawn.x, 0) << "the safe is cut off at the stage's left edge";
    EXPECT_LE(left + drawn.x, 6) << "the safe begins at the stage's edge";
    EXPECT_LE(room().img_bank->y + drawn.bottom(), 480);
  }
  const auto open = atlas.getTexture("bank2.png");
  const auto& key = *room().img_key;
  const int kx = static_cast<int>(key.x - left), ky = static_cast<int>(key.y - room().img_bank->y);
  int uncovered = 0;
  for (int y = ky; y < ky + static_cast<int>(key.height()); ++y)
    for (int x = kx; x < kx + static_cast<int>(key.width()); ++x) {
      const uint8_t* p = texel(open, x, y);
      uncovered += !p || p[3] != 255;
    }
  EXPECT_EQ(uncovered, 0) << "the key lies inside the open safe";
}

TEST_F(Room30Test, TheExitLeavesTheRoomDeadUntilTheRootsNextTap) {
  openSafe();
  tapOn(room().img_key);
  EXPECT_EQ(room().stageNum, 3);
  EXPECT_EQ(Global::so->stage(), 31);
  // Without its touch handler the room takes no touches, which leaves the next tap to the root.
  EXPECT_FALSE(room().hasTouchHandler());
  EXPECT_FALSE(onRoot(Global::img_door));
  ASSERT_TRUE(shown(Global::img_top));
  EXPECT_FLOAT_EQ(Global::img_top->x, 580);
  EXPECT_FLOAT_EQ(Global::img_top->y, 200);
  for (const eng::DisplayObjectPtr& o : {eng::DisplayObjectPtr(room().img_bank), eng::DisplayObjectPtr(room().img_key),
                                         eng::DisplayObjectPtr(Global::btn_hint), eng::DisplayObjectPtr(Global::text_sub2)})
    EXPECT_LT(depth(o), depth(Global::img_top));
  EXPECT_FALSE(shown(Global::btn_result)) << "no success sequence";
  maybeShot("room30_exit");

  tapOn(room().dic_paper.at(1));  // any touch: the ending, not the note
  EXPECT_EQ(status(), Global_STATUS::STATUS_END);
  EXPECT_EQ(room().stageNum, 1);
  EXPECT_FALSE(onRoot(Global::img_top));
  EXPECT_FALSE(onRoot(Global::_talk->big_paper));
  EXPECT_FALSE(room().bank.built());
  EXPECT_EQ(Global::text_sub1->text(), "");
  EXPECT_FALSE(onRoot(Global::text_sub1));
}

TEST_F(Room30Test, LeavingTwiceAndThePanelAfterLeavingAreHarmless) {
  tapOn(room().dic_paper.at(2));
  ASSERT_TRUE(onRoot(Global::_talk->big_paper));
  room().remove_stage();
  EXPECT_FALSE(onRoot(Global::_talk->big_paper));
  EXPECT_FALSE(onRoot(Global::btn_hint));
  // The door is shared through Global, so leaving has to undo its scaling or it would stay on the
  // shared object.
  EXPECT_FLOAT_EQ(Global::img_door->scaleX, 1);
  EXPECT_FLOAT_EQ(Global::img_door->scaleY, 1);
  EXPECT_FALSE(room().hasTouchHandler());
  room().remove_stage();
  room().Show_Bank();
  room().Hide_Bank();
  room().rootTap();  // stageNum 1: nothing to leave for
  EXPECT_EQ(status(), 30);
  // A fresh entry builds everything anew.
  room().Create_stage();
  room().init_stage();
  EXPECT_TRUE(shown(room().img_bank));
  EXPECT_FALSE(room().bank.isShown());
  openSafe();
  EXPECT_TRUE(shown(room().img_key));
}

}  // namespace
