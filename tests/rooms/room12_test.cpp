// Room 12, the card order, on the real game: the layout and its own caption band, the drop window
// at its exact edges, lighting places while dragging, the drop rule (snap, refuse, go home, move
// between places), the judgement once all seven places are filled, a drag cut off by the confirm
// popup, the failure and the replay, and leaving.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>

#include "Global.h"
#include "Global_STATUS.h"
#include "Popup/Hint.h"
#include "Popup/PopUp.h"
#include "core/fonts.h"
#include "core/stage.h"
#include "game_fixture.h"
#include "stage/Rooms.h"
#include "stage/STAGE12.h"

namespace {

enum Card { KingHearts = 1, Four, Joker, KingSpades, Five, KingClubs, Ten };

class Room12Test : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    if (IsSkipped()) return;
    startAtTitle();
    enterFresh(12);
  }
  STAGE12& room() { return *Global::_stage12; }
  CButtonPtr card(int t) {
    const CButtonPtr all[7] = {room().btn_king1, room().btn_4, room().btn_joker, room().btn_king2,
                               room().btn_5, room().btn_king3, room().btn_10};
    return all[t - 1];
  }
  CImagePtr slot(int k) {
    const CImagePtr all[7] = {room().img_card1, room().img_card2, room().img_card3, room().img_card4,
                              room().img_card5, room().img_card6, room().img_card7};
    return all[k - 1];
  }
  bool lit(int k) { return slot(k)->texture() == Global::tex("img_card2"); }
  bool plain(int k) { return slot(k)->texture() == Global::tex("btn_card"); }
  bool allPlain() {
    for (int k = 1; k <= 7; ++k)
      if (!plain(k)) return false;
    return true;
  }
  // The finger point that lays a card exactly on place k.
  eng::Point onSlot(int k) { return centre(slot(k)); }
  void dragTo(int t, eng::Point to) {
    auto from = centre(card(t));
    game->drag(from.x, from.y, to.x, to.y);
  }
  void dropOn(int t, int k) { dragTo(t, onSlot(k)); }
  void expectHome(int t) {
    EXPECT_FLOAT_EQ(card(t)->x, STAGE12::home(t).x) << "card " << t;
    EXPECT_FLOAT_EQ(card(t)->y, STAGE12::home(t).y) << "card " << t;
  }
  void expectOnSlot(int t, int k) {
    EXPECT_FLOAT_EQ(card(t)->x, slot(k)->x) << "card " << t;
    EXPECT_FLOAT_EQ(card(t)->y, slot(k)->y) << "card " << t;
  }
  using Places = std::array<int, 7>;
};

TEST_F(Room12Test, EntryLaysOutTheCaptionBandTheCardsAndThePlaces) {
  EXPECT_EQ(Global_STATUS::STATUS, 12);
  EXPECT_EQ(Global::img_back->texture(), Global::tex("img_back7"));
  EXPECT_EQ(Global::img_door->texture(), Global::tex("img_door2"));
  EXPECT_FLOAT_EQ(Global::img_door->x, 305);
  EXPECT_FLOAT_EQ(Global::img_door->y, 170);
  EXPECT_FLOAT_EQ(Global::img_door->scaleX, 1.3f);
  EXPECT_FLOAT_EQ(Global::img_door->scaleY, 1.3f);
  EXPECT_FALSE(onRoot(Global::text_title)) << "the room has its own caption";

  auto& band = *room()._quad;
  EXPECT_FLOAT_EQ(band.width(), 800);
  EXPECT_FLOAT_EQ(band.height(), 140);
  EXPECT_FLOAT_EQ(band.alpha, 0.5f);
  EXPECT_EQ(band.color, 0x000000u);
  auto& title = *room()._title;
  EXPECT_EQ(title.text(), Global::text("title_012"));
  EXPECT_FLOAT_EQ(title.x, 20);
  EXPECT_FLOAT_EQ(title.y, 10);
  EXPECT_FLOAT_EQ(title.boxWidth(), 710);
  EXPECT_FLOAT_EQ(title.boxHeight(), 200);
  EXPECT_FLOAT_EQ(title.fontSize(), 25);
  EXPECT_EQ(title.color(), 0xFFFF7Eu);
  EXPECT_EQ(title.hAlign(), eng::HAlign::Left);
  EXPECT_EQ(title.vAlign(), eng::VAlign::Top);

  const char* pictures[7] = {"btn_king1", "btn_4", "btn_joker", "btn_king2", "btn_5", "btn_king3", "btn_10"};
  for (int t = 1; t <= 7; ++t) {
    SCOPED_TRACE(t);
    EXPECT_EQ(card(t)->i_position, t);
    EXPECT_EQ(card(t)->upState(), Global::tex(pictures[t - 1]));
    EXPECT_FLOAT_EQ(card(t)->x, 70 + 100 * (t - 1));
    EXPECT_FLOAT_EQ(card(t)->y, 170);
    EXPECT_FLOAT_EQ(slot(t)->x, 30 + 110 * (t - 1));
    EXPECT_FLOAT_EQ(slot(t)->y, 330);
    EXPECT_TRUE(plain(t));
    // The places are outlines of exactly a card's size, so a card laid on one covers it.
    EXPECT_FLOAT_EQ(slot(t)->width(), card(t)->width());
    EXPECT_FLOAT_EQ(slot(t)->height(), card(t)->height());
  }
  EXPECT_EQ(room()._arr, (Places{0, 0, 0, 0, 0, 0, 0}));
  // Drawing order: band, caption, door, hint button, places 1 to 7, cards by tag.
  EXPECT_LT(depth(room()._quad), depth(room()._title));
  EXPECT_LT(depth(room()._title), depth(Global::img_door));
  EXPECT_LT(depth(Global::img_door), depth(Global::btn_hint));
  EXPECT_LT(depth(Global::btn_hint), depth(slot(1)));
  for (int k = 1; k < 7; ++k) EXPECT_LT(depth(slot(k)), depth(slot(k + 1)));
  EXPECT_LT(depth(slot(7)), depth(card(1)));
  for (int t = 1; t < 7; ++t) EXPECT_LT(depth(card(t)), depth(card(t + 1)));
}

// Every caption line ends before the hint button and the last one above the cards, inside the band.
TEST_F(Room12Test, TheCaptionFitsItsBandBesideTheHintButton) {
  auto& fonts = eng::fonts();
  const std::string text = Global::text("title_012");
  int lines = 0;
  for (size_t start = 0;;) {
    size_t nl = text.find('\n', start);
    std::string line = text.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
    EXPECT_LT(20 + fonts.measure("", 25, false, line), Global::btn_hint->x) << line;
    ++lines;
    if (nl == std::string::npos) break;
    start = nl + 1;
  }
  EXPECT_LE(10 + lines * fonts.lineHeight("", 25, false), 140);
}

TEST_F(Room12Test, WindowBoundsAreIncludedAtTheirExactEdges) {
  // An 80 x 110 card against the place at (250, 330): the corner may run from x 220 to 290 and
  // from y 280 to 400.
  struct Case {
    float x, y;
    bool inside;
  };
  const Case cases[] = {{220, 280, true},  {219.5f, 300, false}, {290, 400, true},  {290.5f, 300, false},
                        {250, 279.5f, false}, {250, 400.5f, false}, {220, 400, true}, {290, 280, true}};
  auto& c = *card(Joker);
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << k.x << "," << k.y);
    c.x = k.x, c.y = k.y;
    EXPECT_EQ(STAGE12::inWindow(c, *slot(3)), k.inside);
  }
}

TEST_F(Room12Test, TheRightOrderSolvesInAnyOrderOfDropsAtTheSeventh) {
  // Places 1 to 7: spades king, 5, 10, hearts king, joker, clubs king, 4.
  const std::array<int, 7> answer = {KingSpades, Five, Ten, KingHearts, Joker, KingClubs, Four};
  const std::array<int, 7> dropOrders[] = {{1, 2, 3, 4, 5, 6, 7}, {7, 6, 5, 4, 3, 2, 1}, {4, 1, 7, 2, 6, 3, 5}};
  for (const auto& order : dropOrders) {
    SCOPED_TRACE(testing::Message() << order[0] << order[1] << order[2]);
    enterFresh(12);
    for (int i = 0; i < 7; ++i) {
      EXPECT_FALSE(succeeded() || failed()) << "judged after " << i << " drops";
      const int k = order[i];
      dropOn(answer[k - 1], k);
      expectOnSlot(answer[k - 1], k);
    }
    EXPECT_TRUE(succeeded());
    EXPECT_FALSE(failed());
    EXPECT_EQ(Global::so->stage(), 13);
  }
  // With a card moved between places on the way.
  enterFresh(12);
  dropOn(Five, 7);
  for (int k = 1; k <= 6; ++k)
    if (k != 2) dropOn(answer[k - 1], k);
  EXPECT_FALSE(succeeded() || failed());
  dropOn(Five, 2);
  EXPECT_FALSE(succeeded()) << "moving the 5 out of place 7 leaves six places filled";
  EXPECT_EQ(room()._arr[6], 0);
  dropOn(Four, 7);
  EXPECT_TRUE(succeeded());
}

TEST_F(Room12Test, AnyOtherFillingFailsAtOnceAndTheReplaySendsEveryCardHome) {
  const std::array<int, 7> wrongs[] = {
      {KingHearts, Five, Ten, KingSpades, Joker, KingClubs, Four},  // hearts and spades kings swapped
      {KingSpades, Ten, Five, KingHearts, Joker, KingClubs, Four},  // 10 before 5
      {KingSpades, Five, Ten, KingHearts, KingClubs, Joker, Four},  // joker right of the clubs king
      {KingHearts, Four, Joker, KingSpades, Five, KingClubs, Ten},  // the cards as they lie
  };
  for (const auto& w : wrongs) {
    SCOPED_TRACE(testing::Message() << w[0] << w[1] << w[2] << w[3] << w[4] << w[5] << w[6]);
    enterFresh(12);
    tapOn(Global::btn_hint);
    tapOn(Global::_hint->btn_close);
    for (int k = 1; k <= 6; ++k) dropOn(w[k - 1], k);
    EXPECT_FALSE(failed()) << "six filled places are never judged";
    dropOn(w[6], 7);
    EXPECT_TRUE(failed());
    EXPECT_FALSE(succeeded());
    EXPECT_EQ(Global::so->stage(), 12);
    game->wait(3000);
    tapOn(Global::btn_result2);
    EXPECT_FALSE(failed());
    EXPECT_EQ(Global_STATUS::STATUS, 12);
    for (int t = 1; t <= 7; ++t) expectHome(t);
    EXPECT_TRUE(allPlain());
    EXPECT_EQ(room()._arr, (Places{0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(Global::btn_hint->text(), "\n1") << "the replay keeps the hint already opened";
  }
}

TEST_F(Room12Test, DraggingLightsThePlaceUnderTheCardAndLiftsTheCardOverTheOthers) {
  auto from = centre(card(KingHearts));
  game->down(from.x, from.y);
  EXPECT_FLOAT_EQ(card(KingHearts)->x, 70) << "a touch begin does not move a card";
  game->move(onSlot(4).x, onSlot(4).y);
  EXPECT_FLOAT_EQ(card(KingHearts)->x, slot(4)->x) << "centred on the finger";
  EXPECT_FLOAT_EQ(card(KingHearts)->y, slot(4)->y);
  for (int k = 1; k <= 7; ++k) EXPECT_EQ(lit(k), k == 4) << k;
  EXPECT_GT(depth(card(KingHearts)), depth(card(Ten))) << "over a place the card is drawn above every card";
  EXPECT_EQ(room()._arr, (Places{0, 0, 0, 0, 0, 0, 0})) << "a move only lights";
  game->move(onSlot(4).x + 60, 200);  // between windows: nothing lit
  EXPECT_TRUE(allPlain());
  game->up(onSlot(4).x + 60, 200);
  expectHome(KingHearts);
  EXPECT_TRUE(allPlain());
  EXPECT_FALSE(game->sounds().played("sound_btn")) << "card touches play no sound";
}

TEST_F(Room12Test, DropsOnTakenPlacesOutsideAndBackOnTheirOwnPlace) {
  dropOn(Joker, 2);
  dropOn(Ten, 5);
  ASSERT_EQ(room()._arr, (Places{0, Joker, 0, 0, Ten, 0, 0}));
  EXPECT_TRUE(lit(5)) << "a snapped card leaves its place lit until the next move";

  // Moved between places: the old one is freed.
  dropOn(Joker, 6);
  EXPECT_EQ(room()._arr, (Places{0, 0, 0, 0, Ten, Joker, 0}));
  expectOnSlot(Joker, 6);

  // On a place another card holds: home (not back to its own place), its own place freed, the
  // refusing place plain, the holder stays.
  auto from = centre(card(Joker));
  game->down(from.x, from.y);
  game->move(onSlot(5).x, onSlot(5).y);
  ASSERT_TRUE(lit(5));
  game->up(onSlot(5).x, onSlot(5).y);
  expectHome(Joker);
  EXPECT_TRUE(plain(5));
  EXPECT_EQ(room()._arr, (Places{0, 0, 0, 0, Ten, 0, 0}));
  expectOnSlot(Ten, 5);

  // Back on its own place: it stays, snapped exactly.
  dragTo(Ten, {onSlot(5).x + 25, onSlot(5).y - 20});
  EXPECT_EQ(room()._arr, (Places{0, 0, 0, 0, Ten, 0, 0}));
  expectOnSlot(Ten, 5);

  // Let go where no window holds it: home, its place freed.
  dragTo(Ten, {400, 250});
  expectHome(Ten);
  EXPECT_EQ(room()._arr, (Places{0, 0, 0, 0, 0, 0, 0}));
}

TEST_F(Room12Test, WhereTwoWindowsHoldTheCardTheLowerNumberedPlaceDecides) {
  // The drawn places' windows do not overlap; widen place 3 so that its window reaches place 4's.
  slot(3)->scaleX = 2;  // its window now runs to a corner x of 250 + 160 - 40 = 370
  dragTo(Five, {340 + 40, 385});  // corner (340, 330): inside the windows of places 3 and 4
  EXPECT_EQ(room()._arr, (Places{0, 0, Five, 0, 0, 0, 0}));
  expectOnSlot(Five, 3);
  slot(3)->scaleX = 1;
}

// The confirm popup cuts a drag off: the card goes home as a drop outside every window would send
// it, its place is freed and no place stays lit, so nothing is left between places.
TEST_F(Room12Test, ADragCutOffByTheBackKeyGoesHomeAndFreesItsPlace) {
  dropOn(KingClubs, 2);
  dropOn(Four, 6);
  ASSERT_EQ(room()._arr, (Places{0, KingClubs, 0, 0, 0, Four, 0}));
  auto from = centre(card(KingClubs));
  game->down(from.x, from.y);
  game->move(onSlot(4).x, onSlot(4).y);
  ASSERT_TRUE(lit(4));
  pressBack();
  expectHome(KingClubs);
  EXPECT_TRUE(allPlain());
  EXPECT_EQ(room()._arr, (Places{0, 0, 0, 0, 0, Four, 0}));
  expectOnSlot(Four, 6);
  game->move(onSlot(7).x, onSlot(7).y);  // the rest of that touch is not heard
  game->up(onSlot(7).x, onSlot(7).y);
  expectHome(KingClubs);
  EXPECT_FALSE(failed() || succeeded());

  tapOn(Global::_popUp->btn_replay);
  EXPECT_EQ(Global_STATUS::STATUS, 12);
  dropOn(Five, 2);  // the freed place takes another card
  EXPECT_EQ(room()._arr, (Places{0, Five, 0, 0, 0, Four, 0}));
}

TEST_F(Room12Test, HintsAreFourLinesThenTwo) {
  tapOn(Global::btn_hint);
  auto& memo = *Global::_hint;
  EXPECT_EQ(memo.text_hint0->text(), Global::text("hint12_000"));
  EXPECT_EQ(memo.text_hint1->text(), Global::text("hint12_001"));
  EXPECT_EQ(memo.text_hint4->text(), Global::text("hint12_004"));
  tapOn(memo.btn_other);
  EXPECT_EQ(memo.text_hint1->text(), Global::text("hint12_005"));
  EXPECT_EQ(memo.text_hint2->text(), Global::text("hint12_006"));
  EXPECT_EQ(memo.text_hint3->text(), "");
}

TEST_F(Room12Test, LeavingDropsTheRoomsPiecesAndStartsRoom13) {
  Global::text_title->setText("kept");
  const std::array<int, 7> answer = {KingSpades, Five, Ten, KingHearts, Joker, KingClubs, Four};
  for (int k = 1; k <= 7; ++k) dropOn(answer[k - 1], k);
  ASSERT_TRUE(succeeded());
  game->wait(3000);
  auto band = room()._quad;
  auto first = card(1);
  tapOn(Global::btn_result);
  EXPECT_FALSE(succeeded());
  EXPECT_FALSE(band->onStage());
  EXPECT_FALSE(first->onStage());
  EXPECT_FALSE(room()._title);
  EXPECT_FALSE(room().btn_king1);
  EXPECT_FALSE(room().img_card7);
  EXPECT_FALSE(room().hasTouchHandler());
  if (Rooms::built(13)) EXPECT_EQ(Global_STATUS::STATUS, 13);
  else EXPECT_EQ(Global::text_title->text(), "kept") << "the room leaves the shared caption line alone";
}

}  // namespace
