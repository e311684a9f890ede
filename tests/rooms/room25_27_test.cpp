// Rooms 25 and 27, the two door-lock rooms whose clue is a picture on the wall: what they show,
// where, and the entries their lock refuses (the lock itself is tested over every lock room).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>

#include "Common.h"
#include "Global.h"
#include "Global_STATUS.h"
#include "Popup/Hint.h"
#include "game_fixture.h"
#include "stage/STAGE25.h"
#include "stage/STAGE27.h"

namespace {

// Drives rooms 25 and 27 the way a player would: a test calls enter() first, then measures the
// wall pictures or keys an entry through tryCode(), and reads the outcome from Global::btn_result
// and the stage number. The rooms and the lock buttons are reached through Global, so objects
// fetched before a new enter() should be fetched again.
class WallCluesTest : public GameTest {
 protected:
  void enter(int room) {
    if (!game) enterFromLevelSelect(room, room);
    else enterFresh(room);
  }
  // Waits out the result sequence before returning, so callers can check the stage number straight
  // away. An empty code presses confirm with nothing typed.
  void tryCode(const std::string& code) {
    tapOn(Global::btn_doorLock);
    game->wait(50);
    type(code);
    tapOn(Global::btn_confirm);
    game->wait(4000);
  }
  // Bounds are taken in the root's coordinates, so boxes of objects with different parents can be
  // compared.
  static eng::Rect box(const eng::DisplayObjectPtr& o) { return o->getBounds(&Global::root()); }
};

// The signs give the rule by example: two numbers run together equal their mean, so 24 is (2 + 4)
// / 2 = 3 and 79 is (7 + 9) / 2 = 8.
TEST_F(WallCluesTest, Room25SignsReadTheirEquationsAndStandApart) {
  enter(25);
  auto& r = *Global::_stage25;
  const char* texts[] = {"24 = 3", "79 = 8", "13 = 2", "1517 = ?"};
  for (int i = 1; i <= 4; ++i) {
    EXPECT_EQ(r.text_sign.at(i)->text(), texts[i - 1]);
    EXPECT_FLOAT_EQ(r.text_sign.at(i)->x, r.img_sign.at(i)->x - 20);
    EXPECT_FLOAT_EQ(r.text_sign.at(i)->y, r.img_sign.at(i)->y + 25);
    EXPECT_EQ(depth(r.text_sign.at(i)), depth(r.img_sign.at(i)) + 1) << "each text right above its sign";
    // The text's lines sit on the plate, within its height.
    const auto t = r.text_sign.at(i)->textBounds();
    const auto sign = box(r.img_sign.at(i));
    // textBounds() is relative to the text object, so the text's own y is added before comparing
    // with the sign's box.
    EXPECT_GE(r.text_sign.at(i)->y + t.y, sign.y + 22);
    EXPECT_LE(r.text_sign.at(i)->y + t.bottom(), sign.bottom());
    for (int j = i + 1; j <= 4; ++j) {
      const auto a = box(r.img_sign.at(i)), b = box(r.img_sign.at(j));
      // Two boxes are apart once they are separated along one axis; touching edges still count as
      // apart.
      const bool apart = a.right() <= b.x || b.right() <= a.x || a.bottom() <= b.y || b.bottom() <= a.y;
      EXPECT_TRUE(apart) << i << " and " << j;
    }
  }
  maybeShot("room25_start");
}

// Each sign's text, drawn with the real font, must sit on its plate: under every glyph pixel the
// sign itself is drawn, in its plate's colour (the colour most of the glyphs lie on), so that no
// outline, frame line, chain or wall runs under the letters. The text fields keep their places,
// so the widest text ("1517 = ?") reaches a few pixels left of its picture, where no drawing of
// the sign can go: that overhang is allowed only at the left, and only where the plate itself
// reaches the picture's left edge.
TEST_F(WallCluesTest, Room25SignTextsInkStaysOnThePlate) {
  enter(25);
  auto& r = *Global::_stage25;
  const auto drawn = [&] { return game->backend().renderPixels(game->stage()); };
  for (int i = 1; i <= 4; ++i) r.text_sign.at(i)->visible = false;
  const auto plain = drawn();
  for (int i = 1; i <= 4; ++i) r.img_sign.at(i)->visible = false;
  const auto bare = drawn();
  for (int i = 1; i <= 4; ++i) r.img_sign.at(i)->visible = r.text_sign.at(i)->visible = true;
  const auto rgb = [](const eng::PixelBuffer& px, int x, int y) {
    const uint8_t* p = &px.rgba[(static_cast<size_t>(y) * px.width + x) * 4];
    return static_cast<uint32_t>(p[0] << 16 | p[1] << 8 | p[2]);
  };
  const auto near = [](uint32_t a, uint32_t b) {
    for (int shift : {16, 8, 0})
      if (std::abs(static_cast<int>((a >> shift) & 0xff) - static_cast<int>((b >> shift) & 0xff)) > 16) return false;
    return true;
  };
  for (int i = 1; i <= 4; ++i) {
    SCOPED_TRACE(r.text_sign.at(i)->text());
    const auto ink = inkOf(r.text_sign.at(i));
    const auto sign = box(r.img_sign.at(i));
    const int left = static_cast<int>(sign.x);
    const auto onSign = [&](int x, int y) { return sign.contains(x + 0.5f, y + 0.5f) && rgb(plain, x, y) != rgb(bare, x, y); };
    // The plate's colour: what most glyph pixels lie on.
    std::map<uint32_t, int> under;
    for (int y = 0; y < ink.height; ++y)
      for (int x = 0; x < ink.width; ++x)
        if (ink.at(x, y) && onSign(x, y)) ++under[rgb(plain, x, y)];
    ASSERT_FALSE(under.empty()) << "the text lies on its sign";
    const uint32_t plate = std::max_element(under.begin(), under.end(), [](auto& a, auto& b) { return a.second < b.second; })->first;
    int offSign = 0, offPlate = 0, overhang = 0, overhangOffPlate = 0;
    for (int y = 0; y < ink.height; ++y)
      for (int x = 0; x < ink.width; ++x) {
        if (!ink.at(x, y)) continue;
        if (x < left && y >= sign.y && y < sign.bottom()) {
          ++overhang;
          if (!onSign(left, y) || !near(rgb(plain, left, y), plate)) ++overhangOffPlate;
        } else if (!onSign(x, y)) {
          ++offSign;
        } else if (!near(rgb(plain, x, y), plate)) {
          ++offPlate;
        }
      }
    EXPECT_EQ(offSign, 0) << "glyph pixels off the sign";
    EXPECT_EQ(offPlate, 0) << "glyph pixels on a line of the sign, not its plate";
    EXPECT_EQ(overhangOffPlate, 0) << "glyph pixels left of the sign on rows where its plate does not reach the edge";
    if (overhang) std::printf("[ note     ] %s: %d glyph pixels left of its picture\n", r.text_sign.at(i)->text().c_str(), overhang);
  }
  maybeShot("room25_signs");
}

// 1517 splits into 15 and 17, whose mean is 16. The refused entries cover a lone first digit, the
// digits reversed and no entry at all.
TEST_F(WallCluesTest, Room25TakesTheMeanOfFifteenAndSeventeen) {
  const struct {
    const char* code;
    bool opens;
  } cases[] = {{"1", false}, {"61", false}, {"", false}, {"16", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    enter(25);
    tryCode(c.code);
    EXPECT_EQ(Global::btn_result->i_position == 1, c.opens);
    EXPECT_EQ(Global::so->stage(), c.opens ? 26 : 25);
  }
}

// The refused entries are one digit short, one digit too many, the number turned upside down and
// nothing typed.
TEST_F(WallCluesTest, Room27HangsThePictureUnderTheCaptionsAndTakes66) {
  const struct {
    const char* code;
    bool opens;
  } cases[] = {{"6", false}, {"666", false}, {"99", false}, {"", false}, {"66", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    enter(27);
    const auto wall = box(Global::_stage27->img_wall);
    EXPECT_GE(wall.y, Global::text_sub2->y + Global::text_sub2->textBounds().bottom());
    EXPECT_LE(wall.right(), Global::img_door->x);
    tryCode(c.code);
    EXPECT_EQ(Global::btn_result->i_position == 1, c.opens);
    EXPECT_EQ(Global::so->stage(), c.opens ? 28 : 27);
  }
}

TEST_F(WallCluesTest, Room27HintsSwitchBetweenThePictureAndTheText) {
  enter(27);
  auto& memo = *Global::_hint;
  // A fatal failure inside a helper ends just the helper; this wrapper ends the test too, before
  // the memo is read.
  ASSERT_NO_FATAL_FAILURE(openFirstHint());
  EXPECT_TRUE(shown(memo.img_picture));
  EXPECT_EQ(memo.img_picture->texture(), Global::_stage27->getAtlas().getTexture("hint1.png"));
  EXPECT_FLOAT_EQ(memo.img_picture->width(), 385);
  EXPECT_FLOAT_EQ(memo.img_picture->height(), 221);
  maybeShot("room27_hint1");
  tapOn(memo.btn_other);
  game->wait(100);
  ASSERT_EQ(Global::count_hint, 2);
  EXPECT_EQ(memo.text_hint1->text(), Global::text("hint27_001"));
  EXPECT_EQ(memo.text_hint2->text(), Global::text("hint27_002"));
  tapOn(memo.btn_back);
  game->wait(100);
  EXPECT_TRUE(shown(memo.img_picture));
  // Switching back has to put the picture above the memo sheet again, not merely turn it on.
  EXPECT_GT(depth(memo.img_picture), depth(memo.img_memo));
}

}  // namespace
