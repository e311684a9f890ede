// Room 26, the lamps and keys, on the real game: where the pieces stand (each lamp, shadow and
// key clear of the animals' touches, the keys on the stage and under their shadows, the caption
// lines clear of the lamps), lighting and putting out, the case's window, that only the four keys
// in the case open the room while the safe only fails it, the talking animals, replay and leaving.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Global.h"
#include "Global_STATUS.h"
#include "Popup/Talk.h"
#include "game_fixture.h"
#include "stage/STAGE26.h"

namespace {

using R = STAGE26;

bool overlaps(const eng::Rect& a, const eng::Rect& b) { return !a.intersect(b).empty(); }

class Room26Test : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    enterFromLevelSelect(26, 26);
  }
  STAGE26& room() { return *Global::_stage26; }
  static eng::Rect box(const eng::DisplayObjectPtr& o) { return o->getBounds(&Global::root()); }
  CButtonPtr& lamp(int i) { return room().dic_lamp.at(i); }
  CImagePtr& shadow(int i) { return room().dic_shadow.at(i); }
  CButtonPtr& animal(int i) { return room().dic_animal.at(i); }
  CImagePtr& key(int n) { return room().dic_key.at(n); }
  bool lit(int i) { return lamp(i)->i_position == 1; }
  bool placed(int n) { return key(n)->i_position == 1; }
  // The lamp that reveals key n.
  static int lampOf(int n) {
    for (int i = 1; i <= 5; ++i)
      if (R::kLampKey[i] == n) return i;
    return 0;
  }
  // Carries key n from where it is so that its top-left corner ends at (x, y), and lets go.
  void carry(int n, float x, float y) {
    const auto from = centre(key(n));
    const auto b = box(key(n));
    game->down(from.x, from.y);
    game->move((from.x + x) / 2, (from.y + y) / 2);
    game->move(x + b.width / 2, y + b.height / 2);
    game->up(x + b.width / 2, y + b.height / 2);
  }
  void reveal(int n) {
    if (!lit(lampOf(n))) tapOn(lamp(lampOf(n)));
    ASSERT_TRUE(shown(key(n)));
  }
  void putIn(int n) {
    reveal(n);
    carry(n, 530, 250);
    ASSERT_TRUE(placed(n));
  }
  void expectHome(int n) {
    EXPECT_FALSE(placed(n));
    EXPECT_FLOAT_EQ(key(n)->x, R::kKeyHome[n].x);
    EXPECT_FLOAT_EQ(key(n)->y, R::kKeyHome[n].y);
    EXPECT_FLOAT_EQ(key(n)->scaleX, R::kPieceScale);
  }
  void expectDark() {
    for (int i = 1; i <= 5; ++i) {
      SCOPED_TRACE("lamp " + std::to_string(i));
      EXPECT_FALSE(lit(i));
      EXPECT_EQ(lamp(i)->upState(), room().getAtlas().getTexture("lamp.png"));
      EXPECT_FLOAT_EQ(lamp(i)->scaleX, R::kPieceScale);
      EXPECT_TRUE(shown(shadow(i)));
    }
    for (int n = 1; n <= 4; ++n) {
      SCOPED_TRACE("key " + std::to_string(n));
      EXPECT_FALSE(key(n)->visible);
      expectHome(n);
    }
    EXPECT_FALSE(room().bank.isShown());
    EXPECT_EQ(room().stageNum, 1);
  }
};

TEST_F(Room26Test, EntryIsDarkAndEveryPieceTakesTheTouchesWhereItIsDrawn) {
  expectDark();
  const eng::Rect stage{0, 0, 800, 480};
  for (int i = 1; i <= 5; ++i) {
    SCOPED_TRACE("animal " + std::to_string(i));
    // Shadows, lamps and keys are added after the animals they sit near: none may lie over an
    // animal, or it would take that animal's touches.
    for (int k = 1; k <= 5; ++k) {
      EXPECT_FALSE(overlaps(box(lamp(k)), box(animal(i)))) << "lamp " << k;
      if (k > i) {
        EXPECT_FALSE(overlaps(box(shadow(k)), box(animal(i)))) << "shadow " << k;
      }
    }
    for (int n = 1; n <= 4; ++n) EXPECT_FALSE(overlaps(box(key(n)), box(animal(i)))) << "key " << n;
    EXPECT_EQ(Global::root().hitTest(centre(animal(i))), animal(i).get());
  }
  for (int i = 1; i <= 5; ++i) {
    EXPECT_EQ(Global::root().hitTest(centre(lamp(i))), lamp(i).get()) << "lamp " << i;
    EXPECT_FALSE(overlaps(box(lamp(i)), box(Global::btn_hint))) << "lamp " << i;
  }
  for (int n = 1; n <= 4; ++n) {
    SCOPED_TRACE("key " + std::to_string(n));
    const auto k = box(key(n));
    EXPECT_EQ(stage.intersect(k).width, k.width) << "on the stage";
    EXPECT_EQ(stage.intersect(k).height, k.height) << "on the stage";
    const auto s = box(shadow(lampOf(n)));
    EXPECT_TRUE(s.contains(k.x, k.y) && s.contains(k.right(), k.bottom())) << "hidden under its lamp's shadow";
    EXPECT_FALSE(R::inWindow(key(n)->x, key(n)->y)) << "a key at home is not in the case";
  }
  // The caption lines end left of every lamp that reaches into their rows.
  for (const auto& line : {Global::text_title, Global::text_sub1, Global::text_sub2}) {
    SCOPED_TRACE(line->text());
    ASSERT_TRUE(shown(line));
    const auto t = line->textBounds();
    const eng::Rect drawn{line->x + t.x, line->y + t.y, t.width, t.height};
    for (int i = 1; i <= 5; ++i) EXPECT_FALSE(overlaps(drawn, box(lamp(i)))) << "lamp " << i;
  }
  maybeShot("room26_start");
}

TEST_F(Room26Test, ALampLiftsItsShadowAndShowsItsKeyUntilItIsPutOut) {
  for (int i = 1; i <= 5; ++i) {
    SCOPED_TRACE("lamp " + std::to_string(i));
    const int n = R::kLampKey[i];
    game->sounds().clear();
    tapOn(lamp(i));
    EXPECT_TRUE(game->sounds().played("sound_btn"));
    EXPECT_TRUE(lit(i));
    EXPECT_EQ(lamp(i)->upState(), room().getAtlas().getTexture("lamp2.png"));
    EXPECT_FALSE(shown(shadow(i)));
    for (int k = 1; k <= 4; ++k) EXPECT_EQ(shown(key(k)), k == n) << "key " << k;
    tapOn(lamp(i));
    EXPECT_FALSE(lit(i));
    EXPECT_EQ(lamp(i)->upState(), room().getAtlas().getTexture("lamp.png"));
    EXPECT_TRUE(shown(shadow(i)));
    if (n) {
      EXPECT_FALSE(shown(key(n)));
    }
  }
  // A key in the case stays there and shown whatever its lamp does.
  putIn(3);
  tapOn(lamp(lampOf(3)));
  EXPECT_FALSE(lit(lampOf(3)));
  EXPECT_TRUE(shown(key(3)));
  EXPECT_TRUE(placed(3));
}

TEST_F(Room26Test, AKeyGoesIntoTheCaseOnlyWithItsCornerInTheWindow) {
  const struct {
    float x, y;
    bool in;
  } drops[] = {
      {605, 250, false}, {530, 207, false}, {468, 250, false}, {530, 309, false},
      {469, 208, true},  {604, 308, true},  {530, 250, true},
  };
  for (const auto& d : drops) {
    SCOPED_TRACE(std::to_string(d.x) + ", " + std::to_string(d.y));
    ASSERT_FALSE(placed(1));
    reveal(1);
    carry(1, d.x, d.y);
    EXPECT_FALSE(succeeded());
    if (!d.in) {
      expectHome(1);
      continue;
    }
    EXPECT_TRUE(placed(1));
    EXPECT_FLOAT_EQ(key(1)->x, R::kKeyInCase[1].x);
    EXPECT_FLOAT_EQ(key(1)->y, R::kKeyInCase[1].y);
    EXPECT_FLOAT_EQ(key(1)->scaleX, R::kKeyCaseScale[1]);
    // In the case it stays put: neither a drag nor a tap moves it.
    carry(1, 100, 400);
    tapOn(key(1));
    EXPECT_TRUE(placed(1));
    EXPECT_FLOAT_EQ(key(1)->x, R::kKeyInCase[1].x);
    EXPECT_FLOAT_EQ(key(1)->y, R::kKeyInCase[1].y);
    key(1)->i_position = 0;  // out again for the next drop
    key(1)->x = R::kKeyHome[1].x, key(1)->y = R::kKeyHome[1].y;
    key(1)->setScale(R::kPieceScale);
  }
}

// Once placed, the four keys must read as four keys: each one's ink (as drawn on the stage, at
// its place and scale in the case) may share no more than a small part of itself with the other
// keys' ink. And whatever a key's frame looks like, a key in hand sits under the finger.
TEST_F(Room26Test, TheFourKeysInTheCaseLieApartAndAKeyInHandSitsUnderTheFinger) {
  // The stage pixels key n draws as the stage is drawn now, the other keys hidden meanwhile.
  auto inkOfKey = [&](int n) {
    bool was[5] = {};
    for (int k = 1; k <= 4; ++k) was[k] = key(k)->visible, key(k)->visible = k == n;
    auto ink = inkOf(key(n));
    for (int k = 1; k <= 4; ++k) key(k)->visible = was[k];
    return ink;
  };
  const eng::Rect stage{0, 0, 800, 480};
  for (int n = 1; n <= 4; ++n) {
    SCOPED_TRACE("key " + std::to_string(n));
    reveal(n);
    const auto from = centre(key(n));
    game->down(from.x, from.y);
    game->move(from.x - 20, from.y - 60);
    const eng::Point finger{from.x - 30, from.y - 90};
    game->move(finger.x, finger.y);
    const auto inHand = inkOfKey(n).box(stage);
    EXPECT_TRUE(inHand.contains(finger.x, finger.y))
        << "the finger at (" << finger.x << ", " << finger.y << ") is off the key's ink, " << inHand.x << ", "
        << inHand.y << " " << inHand.width << " x " << inHand.height;
    if (n < 4) {
      game->move(560, 265);
      game->up(560, 265);
      ASSERT_TRUE(placed(n));
    } else {
      // Back home; the fourth key is then laid where the case holds it without the drop, which
      // would open the room and clear the case away.
      game->move(from.x, from.y);
      game->up(from.x, from.y);
      ASSERT_FALSE(placed(n));
      key(n)->x = R::kKeyInCase[n].x, key(n)->y = R::kKeyInCase[n].y;
      key(n)->setScale(R::kKeyCaseScale[n]);
    }
  }
  maybeShot("room26_four_keys");
  std::vector<Ink> inks;
  for (int n = 1; n <= 4; ++n) inks.push_back(inkOfKey(n));
  for (int n = 1; n <= 4; ++n) {
    SCOPED_TRACE("key " + std::to_string(n));
    const auto& own = inks[n - 1];
    int pixels = 0, shared = 0;
    for (int y = 0; y < own.height; ++y)
      for (int x = 0; x < own.width; ++x) {
        if (!own.at(x, y)) continue;
        ++pixels;
        for (int k = 1; k <= 4; ++k)
          if (k != n && inks[k - 1].at(x, y)) {
            ++shared;
            break;
          }
      }
    ASSERT_GT(pixels, 100) << "the key shows in the case";
    EXPECT_LE(shared * 100, pixels * 5) << shared << " of its " << pixels << " pixels lie on other keys";
  }
}

TEST_F(Room26Test, OnlyTheFourthKeyInTheCaseOpensTheRoomInAnyOrder) {
  for (int n : {4, 2, 1}) putIn(n);
  // Lamps out, lamp 2 lit: the state of the lamps does not matter.
  for (int i : {1, 4, 5}) tapOn(lamp(i));
  tapOn(lamp(2));
  EXPECT_FALSE(succeeded());
  game->wait(4000);
  EXPECT_EQ(Global::btn_result->i_position, 0) << "three keys are not enough";
  putIn(3);
  EXPECT_FALSE(shown(room().img_key_case));
  for (int n = 1; n <= 4; ++n) EXPECT_FALSE(shown(key(n)));
  ASSERT_TRUE(waitForResult(Global::btn_result));
  EXPECT_FALSE(failed());
}

TEST_F(Room26Test, TheSafeFailsWhateverIsDialledAndTheReplayIsDarkAgain) {
  for (const std::string entry : {"", "7", "12345678"}) {
    SCOPED_TRACE("entry '" + entry + "'");
    putIn(1);
    tapOn(lamp(5));
    tapOn(animal(2));
    ASSERT_TRUE(room().bank.isShown());
    for (char c : entry) tapOn(room().bank.dic_button.at(c - '0'));
    EXPECT_EQ(room().bank.entry(), entry);
    game->sounds().clear();
    tapOn(room().bank.btn_select);
    EXPECT_FALSE(game->sounds().played("sound_btn")) << "select makes no click";
    EXPECT_FALSE(room().bank.isShown());
    ASSERT_TRUE(waitForResult(Global::btn_result2));
    EXPECT_FALSE(succeeded());
    tapOn(Global::btn_result2);
    game->wait(300);
    ASSERT_EQ(status(), 26);
    expectDark();
  }
}

TEST_F(Room26Test, AnimalsTalkAndTheNextTapOnlyClosesTheBox) {
  auto& box = *Global::_talk;
  const struct {
    int animal;
    const char *line1, *line2;
  } talks[] = {
      {1, "talk26_001", "talk26_002"}, {3, "talk26_003", "talk26_004"},
      {4, "talk26_005", "talk26_006"}, {5, "talk26_007", "talk26_008"},
  };
  for (const auto& t : talks) {
    SCOPED_TRACE("animal " + std::to_string(t.animal));
    tapOn(animal(t.animal));
    EXPECT_EQ(room().stageNum, 4);
    EXPECT_TRUE(shown(box.text1));
    EXPECT_EQ(box.text1->text(), Global::text(t.line1));
    EXPECT_EQ(box.text2->text(), Global::text(t.line2));
    EXPECT_TRUE(box.text3->text().empty());
    tapOn(lamp(1));  // under the box: it only closes it
    EXPECT_EQ(room().stageNum, 1);
    EXPECT_FALSE(shown(box.text1));
    EXPECT_FALSE(lit(1));
  }
  tapOn(animal(2));
  EXPECT_EQ(room().stageNum, 1) << "animal 2 opens the safe, not the box";
  EXPECT_TRUE(room().bank.isShown());
  tapOn(lamp(1));  // under the panel's layer: nothing
  EXPECT_FALSE(lit(1));
}

TEST_F(Room26Test, LeavingDropsEveryPieceAndThePanel) {
  tapOn(animal(1));
  room().remove_stage();
  EXPECT_TRUE(room().dic_lamp.empty());
  EXPECT_TRUE(room().dic_shadow.empty());
  EXPECT_TRUE(room().dic_animal.empty());
  EXPECT_TRUE(room().dic_key.empty());
  EXPECT_FALSE(room().img_key_case);
  EXPECT_FALSE(room().bank.built());
  EXPECT_FALSE(onRoot(Global::text_sub1));
  EXPECT_TRUE(Global::text_sub2->text().empty());
  EXPECT_FALSE(shown(Global::_talk->text1));
}

}  // namespace
