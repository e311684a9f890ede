// Room 3, the colour chips, on the real game: the window test at its exact edges, dragging
// (sockets lighting up and being freed), dropping (taking a socket, going home), the judgement
// once all three sockets hold a chip, in every order of drops, the failure and the replay.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>

#include "Global.h"
#include "Global_STATUS.h"
#include "Popup/Hint.h"
#include "core/stage.h"
#include "game_fixture.h"
#include "stage/Rooms.h"
#include "stage/STAGE3.h"

namespace {

enum Chip { Yellow = STAGE3::yellowOn, Blue = STAGE3::blueOn, Red = STAGE3::redOn };

class Room3Test : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    if (IsSkipped()) return;
    startAtTitle();
    enterFresh(3);
  }
  STAGE3& room() { return *Global::_stage3; }
  ButtonPtr chip(Chip c) {
    return c == Yellow ? room().btn_yellow : c == Blue ? room().btn_blue : room().btn_red;
  }
  ImagePtr slot(int n) { return n == 1 ? room().img_white1 : n == 2 ? room().img_white2 : room().img_white3; }
  std::array<int, 3> orders() { return {room().order1, room().order2, room().order3}; }
  static eng::Point home(Chip c) {
    return c == Yellow ? eng::Point{280, 290} : c == Blue ? eng::Point{370, 290} : eng::Point{460, 290};
  }
  bool green(int n) { return slot(n)->texture() == Global::tex("img_green"); }
  bool white(int n) { return slot(n)->texture() == Global::tex("img_white"); }
  // The finger point that centres the chip exactly on socket n.
  static eng::Point onSlot(int n) { return {250.0f + 120.0f * static_cast<float>(n - 1) + 45, 340 + 25}; }
  void dragTo(Chip c, eng::Point to) {
    auto from = centre(chip(c));
    game->drag(from.x, from.y, to.x, to.y);
  }
  void dropOn(Chip c, int n) { dragTo(c, onSlot(n)); }
  void expectHome(Chip c) {
    EXPECT_FLOAT_EQ(chip(c)->x, home(c).x);
    EXPECT_FLOAT_EQ(chip(c)->y, home(c).y);
  }
  void expectOnSlot(Chip c, int n) {
    EXPECT_FLOAT_EQ(chip(c)->x, slot(n)->x);
    EXPECT_FLOAT_EQ(chip(c)->y, slot(n)->y);
  }
};

TEST_F(Room3Test, EntryLaysOutTheSocketsAndTheChipsAtHome) {
  EXPECT_EQ(Global_STATUS::STATUS, 3);
  EXPECT_EQ(Global::img_back->texture(), Global::tex("img_back3"));
  EXPECT_EQ(Global::img_door->texture(), Global::tex("img_door2"));
  EXPECT_FLOAT_EQ(Global::img_door->x, 325);
  EXPECT_FLOAT_EQ(Global::img_door->y, 90);
  EXPECT_EQ(Global::text_title->text(), Global::text("title_003"));
  for (int n = 1; n <= 3; ++n) {
    SCOPED_TRACE(n);
    EXPECT_FLOAT_EQ(slot(n)->x, 250 + 120 * (n - 1));
    EXPECT_FLOAT_EQ(slot(n)->y, 340);
    EXPECT_TRUE(white(n));
  }
  for (Chip c : {Yellow, Blue, Red}) expectHome(c);
  EXPECT_EQ(orders(), (std::array<int, 3>{0, 0, 0}));
  // Drawing order: sockets, then red, blue, yellow (topmost).
  EXPECT_LT(depth(Global::btn_hint), depth(slot(1)));
  EXPECT_LT(depth(slot(1)), depth(slot(2)));
  EXPECT_LT(depth(slot(2)), depth(slot(3)));
  EXPECT_LT(depth(slot(3)), depth(chip(Red)));
  EXPECT_LT(depth(chip(Red)), depth(chip(Blue)));
  EXPECT_LT(depth(chip(Blue)), depth(chip(Yellow)));
}

TEST_F(Room3Test, WindowBoundsAreIncludedAtTheirExactEdges) {
  // A 90 x 50 chip against a 90 x 50 socket at (250, 340): the right edge may run from 270 to
  // 380, the bottom edge from 350 to 420.
  auto s = eng::Image::make(Global::tex("img_white"));
  s->x = 250, s->y = 340;
  auto c = eng::Button::make(Global::tex("btn_chip_red"));
  ASSERT_FLOAT_EQ(c->width(), 90);
  ASSERT_FLOAT_EQ(c->height(), 50);
  struct Case {
    float right, bottom;
    bool inside;
  };
  const Case cases[] = {{270, 380, true},  {269.5f, 380, false}, {380, 380, true}, {380.5f, 380, false},
                        {300, 350, true},  {300, 349.5f, false}, {300, 420, true}, {300, 420.5f, false},
                        {270, 350, true},  {380, 420, true},     {381, 421, false}};
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << "right " << k.right << ", bottom " << k.bottom);
    c->x = k.right - 90, c->y = k.bottom - 50;
    EXPECT_EQ(STAGE3::inWindow(*c, *s), k.inside);
  }
}

TEST_F(Room3Test, TheRightFillingSolvesInEveryOrderOfDrops) {
  const std::array<Chip, 3> answer = {Red, Yellow, Blue};  // sockets 1, 2, 3
  std::array<int, 3> order = {0, 1, 2};
  do {
    SCOPED_TRACE(testing::Message() << "drops " << order[0] << order[1] << order[2]);
    enterFresh(3);
    for (int i = 0; i < 3; ++i) {
      const int n = order[i] + 1;
      EXPECT_FALSE(succeeded()) << "judged before the third drop";
      dropOn(answer[order[i]], n);
      if (i < 2) {
        EXPECT_EQ(orders()[n - 1], answer[order[i]]);
        expectOnSlot(answer[order[i]], n);
      }
    }
    EXPECT_TRUE(succeeded());
    EXPECT_FALSE(failed());
    EXPECT_EQ(Global::so->stage(), 4);
    EXPECT_EQ(orders(), (std::array<int, 3>{0, 0, 0})) << "the judgement empties the sockets";
    for (int n = 1; n <= 3; ++n) expectOnSlot(answer[n - 1], n);  // the chips stay where they lie
  } while (std::next_permutation(order.begin(), order.end()));
}

TEST_F(Room3Test, AnyOtherFillingFailsAndTheReplaySendsEveryChipHome) {
  const std::array<Chip, 3> wrongs[] = {{Yellow, Red, Blue}, {Blue, Yellow, Red}, {Red, Blue, Yellow},
                                        {Yellow, Blue, Red}, {Blue, Red, Yellow}};
  for (const auto& w : wrongs) {
    SCOPED_TRACE(testing::Message() << w[0] << w[1] << w[2]);
    enterFresh(3);
    dropOn(w[0], 1);
    dropOn(w[1], 2);
    EXPECT_FALSE(failed());
    dropOn(w[2], 3);
    EXPECT_TRUE(failed());
    EXPECT_FALSE(succeeded());
    EXPECT_EQ(Global::so->stage(), 3);
    EXPECT_EQ(orders(), (std::array<int, 3>{0, 0, 0}));
    for (int n = 1; n <= 3; ++n) {
      EXPECT_TRUE(white(n));
      expectOnSlot(w[n - 1], n);  // they stay in the sockets until the replay
    }
    game->wait(3000);
    tapOn(Global::btn_result2);
    EXPECT_FALSE(failed()) << "the replay branch's touch end judges nothing";
    EXPECT_EQ(Global_STATUS::STATUS, 3);
    for (Chip c : {Yellow, Blue, Red}) expectHome(c);
    for (int n = 1; n <= 3; ++n) EXPECT_TRUE(white(n));
    EXPECT_EQ(orders(), (std::array<int, 3>{0, 0, 0}));
  }
  // And the replayed room can be solved.
  dropOn(Red, 1);
  dropOn(Yellow, 2);
  dropOn(Blue, 3);
  EXPECT_TRUE(succeeded());
}

TEST_F(Room3Test, DraggingLightsTheSocketItWouldTakeAndFreesTheOneItLeaves) {
  auto from = centre(chip(Red));
  game->down(from.x, from.y);
  EXPECT_FLOAT_EQ(chip(Red)->x, 460) << "a touch begin does not move a chip";
  game->move(onSlot(2).x + 10, onSlot(2).y + 10);
  EXPECT_TRUE(green(2));
  EXPECT_TRUE(white(1));
  EXPECT_TRUE(white(3));
  EXPECT_EQ(room().order2, 0) << "a move only lights the socket";
  game->move(onSlot(2).x, 200);
  EXPECT_TRUE(white(2));
  game->up(onSlot(2).x, 200);
  expectHome(Red);

  dropOn(Red, 1);
  ASSERT_EQ(room().order1, Red);
  // Another chip over the held socket leaves it alone; the red chip dragged out frees it.
  from = centre(chip(Blue));
  game->down(from.x, from.y);
  game->move(onSlot(1).x, onSlot(1).y);
  EXPECT_EQ(room().order1, Red);
  game->up(from.x, from.y);
  from = centre(chip(Red));
  game->down(from.x, from.y);
  game->move(from.x + 5, from.y);  // still within its window: still held, and lit
  EXPECT_EQ(room().order1, Red);
  EXPECT_TRUE(green(1));
  game->move(600, 200);
  EXPECT_EQ(room().order1, 0);
  EXPECT_TRUE(white(1));
  game->up(600, 200);
  expectHome(Red);
}

TEST_F(Room3Test, DropsOnTakenSocketsOutsideAndBackOnTheirOwnSocket) {
  dropOn(Red, 2);
  ASSERT_EQ(room().order2, Red);

  // On a socket another chip holds: home, every socket white, the holder stays.
  auto from = centre(chip(Yellow));
  game->down(from.x, from.y);
  game->move(onSlot(3).x, onSlot(3).y);
  ASSERT_TRUE(green(3));
  game->move(onSlot(2).x, onSlot(2).y);
  game->up(onSlot(2).x, onSlot(2).y);
  expectHome(Yellow);
  for (int n = 1; n <= 3; ++n) EXPECT_TRUE(white(n));
  EXPECT_EQ(room().order2, Red);
  expectOnSlot(Red, 2);

  // Where no window holds it: home.
  dragTo(Blue, {700, 150});
  expectHome(Blue);
  EXPECT_EQ(orders(), (std::array<int, 3>{0, Red, 0}));

  // Back on its own socket: it stays.
  dragTo(Red, {onSlot(2).x + 20, onSlot(2).y - 10});
  EXPECT_EQ(room().order2, Red);
  expectOnSlot(Red, 2);

  // Out of its socket into another: the first is freed on the way.
  dropOn(Red, 3);
  EXPECT_EQ(orders(), (std::array<int, 3>{0, 0, Red}));
  expectOnSlot(Red, 3);

  // Touched and released without a move: re-centred on the finger, then back in its socket.
  auto c = centre(chip(Red));
  game->down(c.x + 30, c.y + 10);
  game->up(c.x + 30, c.y + 10);
  EXPECT_EQ(orders(), (std::array<int, 3>{0, 0, Red}));
  expectOnSlot(Red, 3);
}

TEST_F(Room3Test, WhereTwoWindowsOverlapTheLeftSocketDecides) {
  // The drawn sockets' windows do not overlap; widen the left socket so that they do.
  slot(1)->scaleX = 2;  // its window now reaches a right edge of 250 + 180 + 40 = 470
  const float right = 450, bottom = 390;  // inside both the left and the middle windows
  ASSERT_TRUE(right >= slot(2)->x + 20 && right <= slot(2)->x + 90 + 40);
  dragTo(Yellow, {right - 45, bottom - 25});
  EXPECT_EQ(orders(), (std::array<int, 3>{Yellow, 0, 0}));
  expectOnSlot(Yellow, 1);
  slot(1)->scaleX = 1;
}

TEST_F(Room3Test, ATapWithoutAMoveThatCarriesAChipIntoAnotherFreeSocketFillsBoth) {
  // Only reachable with overlapping windows: widen the left socket again.
  dropOn(Yellow, 2);
  ASSERT_EQ(orders(), (std::array<int, 3>{0, Yellow, 0}));
  slot(1)->scaleX = 2;
  const auto c = centre(chip(Yellow));
  game->down(c.x - 40, c.y);  // re-centred 40 to the left: right edge 420, inside the left window
  game->up(c.x - 40, c.y);
  EXPECT_EQ(orders(), (std::array<int, 3>{Yellow, Yellow, 0})) << "the middle socket was never freed";
  expectOnSlot(Yellow, 1);
  slot(1)->scaleX = 1;
  dropOn(Red, 3);  // all three filled, with yellow twice: it can only fail
  EXPECT_TRUE(failed());
  EXPECT_FALSE(succeeded());
}

TEST_F(Room3Test, TheSuccessButtonsTouchEndStartsRoom4WithoutAnotherJudgement) {
  dropOn(Red, 1);
  dropOn(Yellow, 2);
  dropOn(Blue, 3);
  ASSERT_TRUE(succeeded());
  game->wait(3000);
  // The touch begins on the success button and ends elsewhere: the target is fixed at the begin.
  auto b = centre(Global::btn_result);
  game->down(b.x, b.y);
  game->up(10, 10);
  EXPECT_FALSE(succeeded());
  EXPECT_FALSE(failed());
  EXPECT_FALSE(room().btn_red) << "the room's pieces are dropped";
  EXPECT_EQ(orders(), (std::array<int, 3>{0, 0, 0}));
  expectNextRoomOrTitle(4);
}

TEST_F(Room3Test, HintsAreTheRoomsTwoTextLines) {
  tapOn(Global::btn_hint);
  auto& memo = *Global::_hint;
  EXPECT_EQ(memo.text_hint0->text(), Global::text("hint3_000"));
  EXPECT_EQ(memo.text_hint1->text(), Global::text("hint3_001"));
  tapOn(memo.btn_other);
  EXPECT_EQ(memo.text_hint1->text(), Global::text("hint3_002"));
  EXPECT_EQ(memo.text_hint2->text(), "");
}

// The back key cuts a drag off: the chip is handled as dropped outside every socket, whatever
// the drag had reached, and the question's continue leaves a room that plays on.
TEST_F(Room3Test, ABackKeyMidDragSendsTheChipHomeFreesItsSocketAndWhitensEverySocket) {
  struct Case {
    const char* name;
    int seatedIn;          // the socket the chip sits in before the touch, 0 for home
    int overSocket;        // the socket the finger is over when the back key comes, 0 for none
  };
  const Case cases[] = {
      {"from home, over a socket", 0, 1},
      {"from home, over no socket", 0, 0},
      {"out of its socket into another", 2, 3},
      {"held in its own socket without a move", 2, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    enterFresh(3);
    if (c.seatedIn) dropOn(Red, c.seatedIn);
    auto from = centre(chip(Red));
    game->down(from.x, from.y);
    if (c.overSocket != c.seatedIn) {
      eng::Point to = c.overSocket ? onSlot(c.overSocket) : eng::Point{700, 200};
      game->move(to.x, to.y);
      if (c.overSocket) {
        ASSERT_TRUE(green(c.overSocket));
      }
    }
    pressBack();
    expectHome(Red);
    EXPECT_EQ(orders(), (std::array<int, 3>{0, 0, 0}));
    for (int n = 1; n <= 3; ++n) EXPECT_TRUE(white(n)) << "socket " << n;
    game->up(onSlot(1).x, onSlot(1).y);  // the release under the question does nothing more
    expectHome(Red);
    game->tap(CONTINUE_X, CONTINUE_Y);
    EXPECT_EQ(Global_STATUS::STATUS, 3);
    dropOn(Yellow, 2);
    dropOn(Blue, 3);
    EXPECT_FALSE(succeeded());
    EXPECT_FALSE(failed());
    dropOn(Red, 1);
    EXPECT_TRUE(succeeded());
  }
}

TEST_F(Room3Test, LeavingThroughTheConfirmPopupMidDragIsHarmless) {
  auto from = centre(chip(Yellow));
  game->down(from.x, from.y);
  game->move(onSlot(1).x, onSlot(1).y);
  Rooms::remove_stage(3);  // what the confirm popup's home button does
  EXPECT_FALSE(room().btn_yellow);
  game->move(onSlot(2).x, onSlot(2).y);
  game->up(onSlot(2).x, onSlot(2).y);
  EXPECT_FALSE(failed());
  EXPECT_FALSE(succeeded());
  enterFresh(3);
  for (Chip c : {Yellow, Blue, Red}) expectHome(c);
  for (int n = 1; n <= 3; ++n) EXPECT_TRUE(white(n));
}

}  // namespace
