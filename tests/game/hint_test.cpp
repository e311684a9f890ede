// The hint memo on the real game: its lines, its navigation button by the hint counters, its
// picture mode by screen id, and its close button.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Global.h"
#include "Global_STATUS.h"
#include "Popup/Hint.h"
#include "game_fixture.h"
#include "stage/Room.h"
#include "stage/Rooms.h"
#include "stage/STAGE17.h"

namespace {

// Puts the memo on screen without playing a room: a test writes the screen id and the two hint
// counters, fills the lines, then calls init_hint for text or init_image for a picture. The memo
// reads these globals when it is drawn, so they must be set before the call. What is shown is then
// judged by membership of the root, visibility and depth.
class HintTest : public GameTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(freshGameAtTitle());
    ASSERT_TRUE(Global::_hint);
    // Whatever the way to the title has recorded is dropped, so a later check for an empty list
    // speaks for the memo alone.
    game->sounds().clear();
  }
  void TearDown() override {
    // The tests leave a room number in the status although no room was started. It is put back to
    // the title before the common teardown runs.
    Global_STATUS::STATUS = Global_STATUS::STATUS_TITLE;
    GameTest::TearDown();
  }

  Hint& memo() { return *Global::_hint; }
  // The navigation buttons that are on screen and visible.
  std::string navigation() {
    // Names are joined in a fixed order, so two buttons showing at once would give "backnext" and
    // fail a comparison with either name alone. A button that is on the root but hidden does not
    // count.
    std::string s;
    if (onRoot(memo().btn_other) && memo().btn_other->visible) s += "other";
    if (onRoot(memo().btn_back) && memo().btn_back->visible) s += "back";
    if (onRoot(memo().btn_next) && memo().btn_next->visible) s += "next";
    return s;
  }
  // Fills the memo the way a room's open_hint does.
  void fillRoom4Hint(int hint) {
    // The lines are emptied first because just three of the six are written here; text from an
    // earlier hint would otherwise stay in the rest.
    memo().set_clear();
    memo().set_text(0, Global::text("hint4_000"));
    memo().set_text(1, Global::text(hint == 1 ? "hint4_001" : "hint4_003"));
    memo().set_text(2, Global::text(hint == 1 ? "hint4_002" : "hint4_004"));
  }
};

TEST_F(HintTest, MemoIsLaidOutOnTheCentredPaper) {
  auto& m = memo();
  // The paper is centred on the 800 by 480 screen from its own size, and the text positions below
  // are offsets from its corner, so they move with it if the picture's size changes.
  const float mx = (800 - m.img_memo->width()) / 2, my = (480 - m.img_memo->height()) / 2;
  EXPECT_FLOAT_EQ(m.img_memo->x, mx);
  EXPECT_FLOAT_EQ(m.img_memo->y, my);
  EXPECT_FLOAT_EQ(m.text_hint0->x, mx + 40);
  EXPECT_FLOAT_EQ(m.text_hint0->y, my + 50);
  EXPECT_EQ(m.text_hint0->color(), 0x0054FFu);
  EXPECT_FLOAT_EQ(m.text_hint0->fontSize(), 35);
  const std::shared_ptr<eng::TextField> lines[] = {m.text_hint1, m.text_hint2, m.text_hint3, m.text_hint4,
                                                   m.text_hint5};
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i + 1);
    EXPECT_FLOAT_EQ(lines[i]->x, mx + 40);
    // Lines are 40 apart, starting 110 below the top of the paper: offsets 110, 150, 190, 230 and
    // 270.
    EXPECT_FLOAT_EQ(lines[i]->y, my + 110 + 40 * i);
    EXPECT_EQ(lines[i]->color(), 0x000000u);
    EXPECT_FLOAT_EQ(lines[i]->fontSize(), 30);
    EXPECT_EQ(lines[i]->hAlign(), eng::HAlign::Left);
    EXPECT_EQ(lines[i]->fontName(), Global::headerFont);
  }
  EXPECT_FLOAT_EQ(m.btn_close->x, 670);
  EXPECT_FLOAT_EQ(m.btn_close->y, 60);
  // The three navigation buttons share one centred place, which is why no more than one of them
  // may be visible at a time.
  for (auto& b : {m.btn_other, m.btn_back, m.btn_next}) {
    EXPECT_FLOAT_EQ(b->x, (800 - b->width()) / 2);
    EXPECT_FLOAT_EQ(b->y, 350);
  }
  EXPECT_FLOAT_EQ(Global::_quad2->alpha, 0.4f);
}

TEST_F(HintTest, SetTextReachesLinesZeroToFiveOnly) {
  auto& m = memo();
  for (int n = -1; n <= 6; ++n) m.set_text(n, "line " + std::to_string(n));
  EXPECT_EQ(m.text_hint0->text(), "line 0");
  EXPECT_EQ(m.text_hint5->text(), "line 5");
  m.set_clear();
  for (auto& t : {m.text_hint0, m.text_hint1, m.text_hint2, m.text_hint3, m.text_hint4, m.text_hint5})
    EXPECT_EQ(t->text(), "");
}

// The number of hints, the one being shown, and the button expected for that pair; an empty name
// means no button.
struct NavCase {
  int count, turn;
  const char* nav;
};

class HintNavigationTest : public HintTest, public ::testing::WithParamInterface<NavCase> {};

// Runs the same counters through the text mode and then the picture mode on the same memo, so the
// second call also shows that drawing over an open memo keeps the choice of button.
TEST_P(HintNavigationTest, OneNavigationButtonByTheCounters) {
  const auto c = GetParam();
  Global_STATUS::STATUS = 4;
  Global::count_hint = c.count;
  Global::turn_hint = c.turn;
  fillRoom4Hint(c.turn == 2 ? 2 : 1);
  memo().init_hint();
  EXPECT_EQ(navigation(), c.nav);
  for (eng::DisplayObjectPtr o : {eng::DisplayObjectPtr(Global::_quad2), eng::DisplayObjectPtr(memo().img_memo),
                                  eng::DisplayObjectPtr(memo().text_hint0), eng::DisplayObjectPtr(memo().text_hint5),
                                  eng::DisplayObjectPtr(memo().btn_close)})
    EXPECT_TRUE(onRoot(o));
  // From the bottom up: the dimming layer, the paper, the text, then the close button, which must
  // stay on top to be seen and tapped.
  EXPECT_LT(depth(Global::_quad2), depth(memo().img_memo));
  EXPECT_LT(depth(memo().img_memo), depth(memo().text_hint0));
  EXPECT_LT(depth(memo().text_hint5), depth(memo().btn_close));
  // The picture mode picks its button the same way.
  memo().init_image();
  EXPECT_EQ(navigation(), c.nav);
}

// With one hint the button offers the other, whichever is shown. With two, hint 1 leads on with
// next and hint 2 leads back. With none there is nothing to offer.
INSTANTIATE_TEST_SUITE_P(Counters, HintNavigationTest,
                         ::testing::Values(NavCase{0, 0, ""}, NavCase{1, 1, "other"}, NavCase{1, 2, "other"},
                                           NavCase{2, 1, "next"}, NavCase{2, 2, "back"}));

TEST_F(HintTest, TextMemoShowsTheRoomsLinesAndClosesByItsButton) {
  Global_STATUS::STATUS = 4;
  Global::count_hint = 2;
  Global::turn_hint = 1;
  fillRoom4Hint(1);
  memo().init_hint();
  // Guards the comparisons below: if the text were missing, both sides would be empty and would
  // match without proving anything.
  ASSERT_FALSE(Global::text("hint4_001").empty());
  EXPECT_EQ(memo().text_hint0->text(), Global::text("hint4_000"));
  EXPECT_EQ(memo().text_hint1->text(), Global::text("hint4_001"));
  EXPECT_EQ(memo().text_hint2->text(), Global::text("hint4_002"));
  EXPECT_EQ(memo().text_hint3->text(), "");
  maybeShot("memo_text_hint1");

  // The room's next button empties the lines and redraws the memo in place with hint 2.
  memo().set_clear();
  // The two flags are changed by the caller, as a room does, before the memo is drawn again. The
  // memo is not closed in between, so init_hint has to cope with its objects already being on the
  // root.
  memo().btn_back->visible = true;
  memo().btn_next->visible = false;
  Global::turn_hint = 2;
  fillRoom4Hint(2);
  memo().init_hint();
  EXPECT_EQ(memo().text_hint1->text(), Global::text("hint4_003"));
  EXPECT_EQ(navigation(), "back");
  maybeShot("memo_text_hint2");

  // One tap must clear both modes, so the picture and all three navigation buttons are checked as
  // well, although this test never opened a picture.
  tapOn(memo().btn_close);
  for (eng::DisplayObjectPtr o :
       {eng::DisplayObjectPtr(Global::_quad2), eng::DisplayObjectPtr(memo().img_memo),
        eng::DisplayObjectPtr(memo().text_hint0), eng::DisplayObjectPtr(memo().text_hint1),
        eng::DisplayObjectPtr(memo().img_picture), eng::DisplayObjectPtr(memo().btn_close),
        eng::DisplayObjectPtr(memo().btn_other), eng::DisplayObjectPtr(memo().btn_back),
        eng::DisplayObjectPtr(memo().btn_next)})
    EXPECT_FALSE(onRoot(o));
  EXPECT_EQ(memo().text_hint0->text(), "");
  EXPECT_EQ(memo().text_hint1->text(), "");
  // Back in the first state: other-hint visible, back and next hidden.
  EXPECT_TRUE(memo().btn_other->visible);
  // Closing undoes the flags that the next button changed; otherwise the next memo to open would
  // start from the state of this one.
  EXPECT_FALSE(memo().btn_back->visible);
  EXPECT_FALSE(memo().btn_next->visible);
  EXPECT_TRUE(game->sounds().calls.empty());  // the memo plays nothing
}

// The screen id and hint number that select a picture, then the size it is stretched to and the
// place of its corner.
struct PictureCase {
  int screen, turn;
  const char* picture;
  float w, h, x, y;
};

class HintPictureTest : public HintTest, public ::testing::WithParamInterface<PictureCase> {};

TEST_P(HintPictureTest, PictureMemoStretchesTheRoomsPictureIntoPlace) {
  const auto c = GetParam();
  Global_STATUS::STATUS = c.screen;
  Global::count_hint = 1;
  Global::turn_hint = c.turn;
  memo().set_clear();
  // The heading's key is built from the screen id, so screen 5 reads hint5_000.
  memo().set_text(0, Global::text("hint" + std::to_string(c.screen) + "_000"));
  memo().init_image();
  auto& pic = memo().img_picture;
  ASSERT_TRUE(onRoot(pic));
  EXPECT_TRUE(pic->visible);
  EXPECT_EQ(pic->texture(), Global::tex(c.picture));
  EXPECT_NEAR(pic->width(), c.w, 0.01);
  EXPECT_NEAR(pic->height(), c.h, 0.01);
  EXPECT_FLOAT_EQ(pic->x, c.x);
  EXPECT_FLOAT_EQ(pic->y, c.y);
  // Heading, picture, close: no text lines in this mode.
  EXPECT_TRUE(onRoot(memo().text_hint0));
  // The picture takes the space of the text lines, so these must not be on the root at all, while
  // the heading stays.
  EXPECT_FALSE(onRoot(memo().text_hint1));
  EXPECT_LT(depth(memo().img_memo), depth(pic));
  EXPECT_LT(depth(pic), depth(memo().btn_close));
  maybeShot("memo_picture_room" + std::to_string(c.screen));
}

// The hint number matters as much as the room: room 6 has its picture on hint 2, the other two on
// hint 1.
INSTANTIATE_TEST_SUITE_P(Rooms, HintPictureTest,
                         ::testing::Values(PictureCase{5, 1, "img_picture2", 400, 215, 200, 130},
                                           PictureCase{6, 2, "s6_hint1", 335, 270, 240, 80},
                                           PictureCase{11, 1, "img_picture1", 400, 215, 200, 130}));

TEST_F(HintTest, RoomAtlasPicturesAreShownInPlaceOrNotAtAll) {
  // Rooms 21, 22 and 27 take the frame from their own atlas; without it the memo shows the
  // heading alone, never a stale picture.
  const PictureCase rooms[] = {{21, 1, "", 500, 90, 150, 150}, {22, 2, "", 350, 260, 250, 80},
                               {27, 1, "", 385, 221, 200, 120}};
  for (const auto& c : rooms) {
    SCOPED_TRACE(c.screen);
    // A known picture is shown and removed first. If the room has no frame to offer, that texture
    // is still held by the memo and would appear under the wrong heading unless it is hidden.
    Global_STATUS::STATUS = 5;  // first leave room 5's picture in the memo
    Global::count_hint = 1;
    Global::turn_hint = 1;
    memo().init_image();
    memo().remove_image();
    Global_STATUS::STATUS = c.screen;
    Global::turn_hint = c.turn;
    memo().init_image();
    auto& pic = memo().img_picture;
    Room* room = Rooms::room(c.screen);
    const eng::TexturePtr frame = room ? room->hintFrame() : nullptr;
    // Either both exist or neither does; a room that is present but gives no frame fails here,
    // before the visibility check could accept it as a missing room.
    EXPECT_EQ(room != nullptr, frame != nullptr) << "a room with an atlas hint offers its frame";
    EXPECT_TRUE(onRoot(memo().text_hint0));
    EXPECT_EQ(pic->visible, frame != nullptr) << (frame ? "the room's frame" : "no room yet: the heading alone");
    if (frame) {
      EXPECT_EQ(pic->texture(), frame);
      EXPECT_NEAR(pic->width(), c.w, 0.01);
      EXPECT_NEAR(pic->height(), c.h, 0.01);
      EXPECT_FLOAT_EQ(pic->x, c.x);
      EXPECT_FLOAT_EQ(pic->y, c.y);
    }
    memo().remove_image();
  }
  // A registry picture after a missing one is shown again.
  Global_STATUS::STATUS = 5;
  Global::turn_hint = 1;
  memo().init_image();
  // Hiding the picture for want of a frame must not last: showing one that exists has to turn
  // visibility on again.
  EXPECT_TRUE(memo().img_picture->visible);
}

// Room 6 with hint 1 selects no picture, so drawing must leave texture, place and size as room 5
// set them. The values are copied before the second call, since the same object is compared with
// itself.
TEST_F(HintTest, APairThatIsNoPictureHintLeavesThePictureAsItWas) {
  Global::count_hint = 2;
  Global_STATUS::STATUS = 5;
  Global::turn_hint = 1;
  memo().init_image();
  const auto tex = memo().img_picture->texture();
  const float x = memo().img_picture->x, w = memo().img_picture->width();
  Global_STATUS::STATUS = 6;  // room 6's picture is its hint 2, not hint 1
  memo().init_image();
  EXPECT_EQ(memo().img_picture->texture(), tex);
  EXPECT_FLOAT_EQ(memo().img_picture->x, x);
  EXPECT_FLOAT_EQ(memo().img_picture->width(), w);
}

TEST_F(HintTest, PictureThenTextHidesThePictureBeneathThePaperAndCloseRemovesBoth) {
  Global_STATUS::STATUS = 5;
  Global::count_hint = 2;
  Global::turn_hint = 1;
  memo().set_text(0, Global::text("hint5_000"));
  memo().init_image();
  EXPECT_EQ(navigation(), "next");
  maybeShot("memo_picture_then");

  // What room 5's next handling does.
  memo().set_clear();
  // The flags are switched as the room would do it, so that after the redraw back is the one
  // button left showing.
  memo().btn_back->visible = true;
  memo().btn_next->visible = false;
  Global::turn_hint = 2;
  memo().set_text(0, Global::text("hint5_000"));
  memo().set_text(1, Global::text("hint5_001"));
  memo().init_hint();
  EXPECT_TRUE(onRoot(memo().img_picture));
  // Text mode does not take the picture off the root. The paper ends up above it, and that alone
  // hides it, so the drawing order matters here.
  EXPECT_LT(depth(memo().img_picture), depth(memo().img_memo));  // hidden under the paper
  EXPECT_EQ(navigation(), "back");
  maybeShot("memo_picture_then_text");

  tapOn(memo().btn_close);
  // The picture is still on the root beneath the paper, so closing from text mode has to remove it
  // too, or it would be uncovered when the paper goes.
  EXPECT_FALSE(onRoot(memo().img_picture));
  EXPECT_FALSE(onRoot(memo().img_memo));
  EXPECT_FALSE(onRoot(memo().text_hint1));
  EXPECT_FALSE(onRoot(memo().btn_back));
  EXPECT_FALSE(onRoot(Global::_quad2));
}

TEST_F(HintTest, ClosingTheMemoClearsRoom17sInputLockOnlyInRoom17) {
  ASSERT_TRUE(Global::_stage17);
  // Room 16 is the counter-check. The lock is set in both passes, and closing must clear it for 17
  // and leave it set for 16, so the memo has to look at the screen id before touching room 17.
  for (int screen : {17, 16}) {
    SCOPED_TRACE(screen);
    Global_STATUS::STATUS = screen;
    Global::_stage17->s_flag = true;
    Global::count_hint = 1;
    Global::turn_hint = 1;
    memo().init_hint();
    tapOn(memo().btn_close);
    EXPECT_EQ(Global::_stage17->s_flag, screen != 17);
    EXPECT_FALSE(onRoot(memo().img_memo));
  }
}

TEST_F(HintTest, OtherButtonsTriggeringDoNotCloseTheMemo) {
  Global_STATUS::STATUS = 4;
  Global::count_hint = 1;
  Global::turn_hint = 1;
  memo().init_hint();
  // The close handler must react to its own button alone; if it answered to any button, moving
  // between hints would shut the memo.
  tapOn(memo().btn_other);  // the room acts on it; the memo does not
  EXPECT_TRUE(onRoot(memo().img_memo));
  EXPECT_TRUE(onRoot(memo().btn_close));
}

}  // namespace
