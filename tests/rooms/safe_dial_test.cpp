// The safe-dial panel, on the real game, once over every user of it: its frames in each owning
// room's atlas, its layout and order, typing, the full entry, cancel, close and reopening, that
// it covers the room while it is up, and that a dropped panel ignores Show_Bank and Hide_Bank.
//
// Each room is driven as the game plays it: room 26's animal 2 and room 30's closed safe open
// the panel.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Global.h"
#include "Global_STATUS.h"
#include "Popup/Hint.h"
#include "Title.h"
#include "core/fonts.h"
#include "game_fixture.h"
#include "stage/Room.h"
#include "stage/STAGE26.h"
#include "stage/STAGE30.h"
#include "stage/SafeDial.h"

namespace {

class SafeDialTest : public GameTest {
 protected:
  struct User {
    const char* name;
    int atlasRoom;
    // The room, its panel, the piece that opens the panel and the room's atlas.
    Room* (*room)();
    SafeDial* (*panel)();
    eng::DisplayObjectPtr (*opener)();
    eng::TextureAtlas* (*atlas)();
  };
  // Every user of the panel, each entered afresh by enter().
  static const std::vector<User>& users() {
    static const std::vector<User> u = {
        {"room 26", 26, [] { return static_cast<Room*>(Global::_stage26.get()); },
         [] { return &Global::_stage26->bank; },
         [] { return eng::DisplayObjectPtr(Global::_stage26->dic_animal.at(2)); },
         [] { return &Global::_stage26->getAtlas(); }},
        {"room 30", 30, [] { return static_cast<Room*>(Global::_stage30.get()); },
         [] { return &Global::_stage30->bank; },
         [] { return eng::DisplayObjectPtr(Global::_stage30->img_bank); },
         [] { return &Global::_stage30->getAtlas(); }},
    };
    return u;
  }

  void TearDown() override {
    if (current && Global::_game) current->remove_stage();
    current = nullptr;
    GameTest::TearDown();
  }
  void enter(const User& u) {
    if (!game) startAtTitle();
    if (current) current->remove_stage();
    else Global::_title->remove_title();
    user = &u;
    current = room();
    current->Create_stage();
    current->init_stage();
    game->sounds().clear();
  }
  Room* room() { return user->room(); }
  SafeDial& bank() { return *user->panel(); }
  eng::DisplayObjectPtr opener() { return user->opener(); }
  eng::TextureAtlas& atlas() { return *user->atlas(); }
  void openPanel() {
    tapOn(opener());
    ASSERT_TRUE(bank().isShown());
  }
  void dial_(const std::string& digits) {
    for (char c : digits) tapOn(bank().dic_button.at(c - '0'));
  }
  std::vector<eng::DisplayObjectPtr> pieces() {
    std::vector<eng::DisplayObjectPtr> v = {bank()._quad,      bank().img_bank_back, bank().text1,
                                            bank().btn_select, bank().btn_cancel,    bank().btn_close};
    for (int d = 0; d <= 9; ++d) v.push_back(bank().dic_button.at(d));
    return v;
  }

  const User* user = nullptr;
  Room* current = nullptr;  // the room entered last
};

TEST_F(SafeDialTest, EachAtlasHoldsEveryFrameOfThePanel) {
  for (const auto& u : users()) {
    SCOPED_TRACE(u.name);
    enter(u);
    std::vector<std::string> frames = {"bank3.png", "btn_select.png", "btn_cancel.png", "btn_close.png"};
    for (int d = 0; d <= 9; ++d) frames.push_back("btn" + std::to_string(d) + ".png");
    for (const auto& f : frames) EXPECT_TRUE(atlas().getTexture(f)) << f;
    // Every digit button fits between its neighbours on the ring without overlapping them.
    for (int d = 0; d <= 9; ++d) {
      const auto& b = *bank().dic_button.at(d);
      EXPECT_GT(b.width(), 30) << d;
      EXPECT_LE(b.width(), 58) << d;
      EXPECT_LE(b.height(), 58) << d;
      const auto r = b.bounds();
      for (int o = 0; o < d; ++o) {
        const auto q = bank().dic_button.at(o)->bounds();
        const bool apart = r.x + r.width <= q.x || q.x + q.width <= r.x || r.y + r.height <= q.y || q.y + q.height <= r.y;
        EXPECT_TRUE(apart) << d << " and " << o;
      }
    }
  }
}

// The select frame at x 440 keeps its first 13 px clear, so the drawn button begins at 453.
TEST_F(SafeDialTest, TheEntryOfEightDigitsEndsBeforeTheSelectButton) {
  startAtTitle();  // the game's backend brings the real font
  auto& fe = eng::fonts();
  ASSERT_NE(fe.measure(Global::headerFont, 30, false, "가나다"), 0.6f * 30 * 3);  // the real font
  for (char c = '0'; c <= '9'; ++c) {
    const float w = fe.measure(Global::headerFont, 40, false, std::string(8, c));
    EXPECT_LE(250 + w, 453) << c;
  }
}

// Select tries the dialled number, so its label says so: 열기 (open), drawn into the room's own
// frame, where the dialogue box's select keeps 선택 (pick). The label is read by laying each word,
// as the game's font draws it, over the frame's dark glyph pixels inside the drawn button, their
// ink boxes centred on each other: 열기 must cover them far better than 선택. The label stands
// centred on the drawn button.
TEST_F(SafeDialTest, TheSelectButtonReadsOpen) {
  startAtTitle();
  struct Mask {
    int width = 0, height = 0;
    std::vector<uint8_t> on;
    int x0 = 0, y0 = 0, x1 = -1, y1 = -1;  // the ink box, inclusive
    void set(int x, int y) {
      on[static_cast<size_t>(y) * width + x] = 1;
      if (x1 < x0) x0 = x1 = x, y0 = y1 = y;
      x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
    }
    bool at(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height && on[static_cast<size_t>(y) * width + x]; }
  };
  // How much of a and b is shared, with a's ink box centred on b's (1 = the same pixels).
  const auto overlap = [](const Mask& a, const Mask& b) {
    const int dx = (b.x0 + b.x1 - a.x0 - a.x1) / 2, dy = (b.y0 + b.y1 - a.y0 - a.y1) / 2;
    int both = 0, either = 0;
    for (int y = std::min(a.y0 + dy, b.y0); y <= std::max(a.y1 + dy, b.y1); ++y)
      for (int x = std::min(a.x0 + dx, b.x0); x <= std::max(a.x1 + dx, b.x1); ++x) {
        const bool p = a.at(x - dx, y - dy), q = b.at(x, y);
        both += p && q, either += p || q;
      }
    return either ? static_cast<double>(both) / either : 0.0;
  };
  const auto word = [&](const std::string& w) {
    auto f = eng::TextField::make(200, 60, w, Global::headerFont, 28, 0x000000, false);
    Global::root().addChild(f);
    const auto ink = inkOf(f);
    Global::root().removeChild(f.get());
    Mask m{ink.width, ink.height, std::vector<uint8_t>(ink.on.size(), 0)};
    for (int y = 0; y < ink.height; ++y)
      for (int x = 0; x < ink.width; ++x)
        if (ink.at(x, y)) m.set(x, y);
    return m;
  };
  const Mask open = word("열기"), pick = word("선택");
  for (const auto& u : users()) {
    SCOPED_TRACE(u.name);
    enter(u);
    const auto frame = atlas().getTexture("btn_select.png");
    const auto button = drawnBounds(frame);
    ASSERT_FALSE(button.empty());
    // Dark pixels well inside the outline and its rounded corners.
    Mask label{static_cast<int>(frame->width()), static_cast<int>(frame->height())};
    label.on.assign(static_cast<size_t>(label.width) * label.height, 0);
    for (int y = static_cast<int>(button.y) + 10; y < static_cast<int>(button.bottom()) - 10; ++y)
      for (int x = static_cast<int>(button.x) + 10; x < static_cast<int>(button.right()) - 10; ++x) {
        const uint8_t* p = texel(frame, x, y);
        ASSERT_TRUE(p);
        if (p[3] > 128 && (p[0] * 299 + p[1] * 587 + p[2] * 114) / 1000 < 90) label.set(x, y);
      }
    ASSERT_LE(label.x0, label.x1) << "the button has a label";
    const double asOpen = overlap(open, label), asPick = overlap(pick, label);
    SCOPED_TRACE("as 열기 " + std::to_string(asOpen) + ", as 선택 " + std::to_string(asPick));
    EXPECT_GT(asOpen, 0.5);
    EXPECT_GT(asOpen, asPick + 0.2);
    EXPECT_NEAR((label.x0 + label.x1 + 1) / 2.0, button.x + button.width / 2, 2);
  }
}

TEST_F(SafeDialTest, EveryEntryPlacesThePanelHiddenAboveTheRoom) {
  for (const auto& u : users()) {
    SCOPED_TRACE(u.name);
    enter(u);
    auto& b = bank();
    struct Place {
      eng::DisplayObjectPtr o;
      float x, y;
    } places[] = {{b._quad, 0, 0},          {b.img_bank_back, 130, 15}, {b.text1, 250, 405},
                  {b.btn_select, 440, 405}, {b.btn_cancel, 560, 405},   {b.btn_close, 600, 45}};
    for (const auto& p : places) {
      EXPECT_FLOAT_EQ(p.o->x, p.x);
      EXPECT_FLOAT_EQ(p.o->y, p.y);
    }
    for (int d = 0; d <= 9; ++d) {
      EXPECT_FLOAT_EQ(b.dic_button.at(d)->x, SafeDial::place(d).x) << d;
      EXPECT_FLOAT_EQ(b.dic_button.at(d)->y, SafeDial::place(d).y) << d;
      EXPECT_EQ(b.dic_button.at(d)->i_position, d);
    }
    EXPECT_FLOAT_EQ(b.img_bank_back->scaleX, 0.95f);
    EXPECT_FLOAT_EQ(b._quad->alpha, 0.5f);
    EXPECT_FLOAT_EQ(b.text1->width(), 710);
    EXPECT_EQ(b.text1->hAlign(), eng::HAlign::Left);
    EXPECT_FALSE(b.text1->bold());
    const auto ps = pieces();
    for (size_t i = 0; i < ps.size(); ++i) {
      EXPECT_TRUE(onRoot(ps[i])) << i;
      EXPECT_FALSE(ps[i]->visible) << i;
      if (i > 0) {
        EXPECT_LT(depth(ps[i - 1]), depth(ps[i])) << i;
      }
    }
    EXPECT_GT(depth(b._quad), depth(Global::btn_hint));
    EXPECT_FALSE(b.isShown());
    // A replay places it hidden again.
    openPanel();
    dial_("12");
    tapOn(b.btn_select);
    ASSERT_TRUE(waitForResult(Global::btn_result2));
    tapOn(Global::btn_result2);
    game->wait(100);
    for (const auto& p : pieces()) EXPECT_FALSE(p->visible);
    EXPECT_EQ(b.entry(), "");
  }
}

// The entry and the select and cancel buttons stand on the panel's picture, a ledge under the
// dial, not on the room beneath the dark layer: every stage pixel of their rectangles is an
// opaque pixel of the dial picture, and the white digits of the entry stand on a dark window.
// The picture itself stays on the stage.
TEST_F(SafeDialTest, TheLedgeUnderTheDialHoldsTheEntryAndTheButtons) {
  for (const auto& u : users()) {
    SCOPED_TRACE(u.name);
    enter(u);
    auto& b = bank();
    const auto pic = atlas().getTexture("bank3.png");
    ASSERT_TRUE(pic);
    const auto& dial = *b.img_bank_back;
    const float s = dial.scaleX;
    EXPECT_LE(dial.x + pic->width() * s, 800);
    EXPECT_LE(dial.y + pic->height() * s, 480);
    // The entry's rectangle: as far as eight of the widest digits reach, as high as its field.
    float entryWidth = 0;
    for (char c = '0'; c <= '9'; ++c)
      entryWidth = std::max(entryWidth, eng::fonts().measure(b.text1->fontName(), b.text1->fontSize(), false, std::string(8, c)));
    const struct {
      const char* what;
      eng::Rect r;
      bool dark;
    } parts[] = {
        {"entry", {b.text1->x, b.text1->y, entryWidth, b.text1->height()}, true},
        {"select", b.btn_select->getBounds(&Global::root()), false},
        {"cancel", b.btn_cancel->getBounds(&Global::root()), false},
    };
    for (const auto& part : parts) {
      SCOPED_TRACE(part.what);
      int off = 0, bright = 0, n = 0;
      for (int y = static_cast<int>(part.r.y); y < static_cast<int>(part.r.bottom()); ++y)
        for (int x = static_cast<int>(part.r.x); x < static_cast<int>(part.r.right()); ++x) {
          const uint8_t* p = texel(pic, static_cast<int>((x + 0.5f - dial.x) / s), static_cast<int>((y + 0.5f - dial.y) / s));
          ++n;
          if (!p || p[3] != 255) {
            ++off;
            continue;
          }
          bright += (p[0] * 299 + p[1] * 587 + p[2] * 114) / 1000 > 90;
        }
      ASSERT_GT(n, 0);
      EXPECT_EQ(off, 0) << "of " << n << " pixels, these lie off the panel's picture";
      if (part.dark) EXPECT_EQ(bright, 0) << "white digits must read on the window";
    }
  }
}

TEST_F(SafeDialTest, DigitsAppendUpToEightAndANinthStillClicks) {
  for (const auto& u : users()) {
    SCOPED_TRACE(u.name);
    enter(u);
    openPanel();
    EXPECT_EQ(bank().entry(), "");
    for (int d = 0; d <= 9; ++d) {
      game->sounds().clear();
      tapOn(bank().dic_button.at(d));
      EXPECT_TRUE(game->sounds().played("sound_btn")) << d;
    }
    EXPECT_EQ(bank().entry(), "01234567");
    maybeShot(std::string("safe_dial_") + std::to_string(u.atlasRoom) + "_full");
  }
}

TEST_F(SafeDialTest, CancelEmptiesTheEntryAndCloseDiscardsIt) {
  for (const auto& u : users()) {
    SCOPED_TRACE(u.name);
    enter(u);
    openPanel();
    tapOn(bank().btn_cancel);
    EXPECT_EQ(bank().entry(), "");
    dial_("468");
    tapOn(bank().btn_cancel);
    EXPECT_EQ(bank().entry(), "");
    EXPECT_TRUE(bank().isShown());
    dial_("46");
    game->sounds().clear();
    tapOn(bank().btn_close);
    EXPECT_TRUE(game->sounds().played("sound_btn"));
    EXPECT_FALSE(bank().isShown());
    for (const auto& p : pieces()) EXPECT_FALSE(p->visible);
    EXPECT_EQ(bank().entry(), "");
    openPanel();
    EXPECT_EQ(bank().entry(), "");
  }
}

TEST_F(SafeDialTest, WhileUpTheRoomAndTheHintButtonAreDead) {
  for (const auto& u : users()) {
    SCOPED_TRACE(u.name);
    enter(u);
    openPanel();
    game->sounds().clear();
    tapOn(Global::btn_hint);
    tapOn(opener());
    game->tap(20, 20);
    game->wait(100);
    EXPECT_FALSE(game->sounds().played("sound_btn"));
    EXPECT_EQ(Global::count_hint, 0);
    EXPECT_FALSE(onRoot(Global::_hint->img_memo));
    EXPECT_TRUE(bank().isShown());
    EXPECT_EQ(bank().entry(), "");
    // Once it is closed, the room reacts again.
    tapOn(bank().btn_close);
    game->sounds().clear();
    tapOn(opener());
    EXPECT_TRUE(game->sounds().played("sound_btn"));
  }
}

TEST_F(SafeDialTest, LeavingDropsThePanelAndShowAndHideThenDoNothing) {
  for (const auto& u : users()) {
    SCOPED_TRACE(u.name);
    enter(u);
    openPanel();
    dial_("3");
    std::vector<std::weak_ptr<eng::DisplayObject>> old;
    for (const auto& p : pieces()) old.push_back(p);
    room()->remove_stage();
    for (size_t i = 0; i < old.size(); ++i) EXPECT_TRUE(old[i].expired()) << i;
    EXPECT_FALSE(bank().built());
    const size_t children = Global::root().numChildren();
    bank().Show_Bank();
    bank().Hide_Bank();
    bank().addHidden();
    EXPECT_FALSE(bank().isShown());
    EXPECT_EQ(bank().entry(), "");
    EXPECT_EQ(Global::root().numChildren(), children);
    // The next fresh entry builds a new panel.
    room()->Create_stage();
    room()->init_stage();
    EXPECT_TRUE(bank().built());
    openPanel();
  }
}

}  // namespace
