// Every entry field holds its longest entry on its own window. The number pad of rooms 6, 9 and
// 19, the door-lock panel of rooms 21, 23, 25 and 27 and the safe dial of rooms 26 and 30 take
// eight digits, the syllable pad of rooms 14 and 18 six syllables. For each character a field
// takes, the field is filled as a player fills it (one key more than it holds, the last one
// refused) and the entry's glyphs, found with the real font as the stage draws them, must lie on
// the window the field's picture draws for the entry: inside its border, a few pixels clear of it
// on every side.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include "Global.h"
#include "core/fonts.h"
#include "game_fixture.h"
#include "stage/Pad.h"
#include "stage/STAGE26.h"
#include "stage/STAGE30.h"
#include "stage/SafeDial.h"

namespace {

enum class Field { Pad, Syllables, DoorLock, SafeDial };

struct FieldCase {
  const char* name;
  int room;
  Field field;
};

void PrintTo(const FieldCase& c, std::ostream* os) { *os << c.name; }

// Glyphs keep this many pixels between themselves and the window's border.
constexpr int kMargin = 3;

class EntryFieldTest : public GameTest, public ::testing::WithParamInterface<FieldCase> {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    if (IsSkipped()) return;
    const auto& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(enterFromLevelSelect(c.room, c.room));
    switch (c.field) {
      case Field::DoorLock:
        tapOn(Global::btn_doorLock);
        break;
      case Field::SafeDial:
        tapOn(c.room == 26 ? eng::DisplayObjectPtr(Global::_stage26->dic_animal.at(2))
                           : eng::DisplayObjectPtr(Global::_stage30->img_bank));
        ASSERT_TRUE(bank().isShown());
        break;
      default:
        break;
    }
    game->wait(50);
  }
  SafeDial& bank() { return GetParam().room == 26 ? Global::_stage26->bank : Global::_stage30->bank; }
  const eng::TextFieldPtr& entry() { return GetParam().field == Field::SafeDial ? bank().text1 : Global::text1; }
  size_t longest() const { return GetParam().field == Field::Syllables ? pad::kMaxSyllables : pad::kMaxDigits; }
  // The keys that type, each with the character it types.
  std::vector<std::pair<eng::DisplayObjectPtr, std::string>> keys() {
    std::vector<std::pair<eng::DisplayObjectPtr, std::string>> k;
    switch (GetParam().field) {
      case Field::Syllables:
        for (int i = 1; i <= 16; ++i) k.push_back({Global::btn_black[i], Global::btn_black[i]->text()});
        break;
      case Field::SafeDial:
        for (int d = 0; d <= 9; ++d) k.push_back({bank().dic_button.at(d), std::to_string(d)});
        break;
      default:
        for (int d = 1; d <= 9; ++d) k.push_back({Global::padKey(d), std::to_string(d)});
    }
    return k;
  }
  void clearEntry() { tapOn(GetParam().field == Field::SafeDial ? eng::DisplayObjectPtr(bank().btn_cancel) : Global::btn_clear); }

  // The window under the entry, in the stage drawn without the entry: every pixel of the colour
  // at the seed that connects to it (4-neighbours). Its bounding box, so that a highlight drawn
  // inside the window belongs to it.
  eng::Rect windowAt(const eng::PixelBuffer& px, int sx, int sy) {
    const auto rgb = [&](int x, int y) { return &px.rgba[(static_cast<size_t>(y) * px.width + x) * 4]; };
    const uint8_t* s = rgb(sx, sy);
    const int seed[3] = {s[0], s[1], s[2]};
    // Close enough to keep the window's fill apart from its dark border and from a highlight.
    constexpr int kTolerance = 8;
    const auto same = [&](int x, int y) {
      const uint8_t* p = rgb(x, y);
      for (int c = 0; c < 3; ++c)
        if (std::abs(p[c] - seed[c]) > kTolerance) return false;
      return true;
    };
    std::vector<uint8_t> seen(static_cast<size_t>(px.width) * px.height, 0);
    std::vector<std::pair<int, int>> todo = {{sx, sy}};
    seen[static_cast<size_t>(sy) * px.width + sx] = 1;
    int l = sx, r = sx, t = sy, b = sy;
    while (!todo.empty()) {
      const auto [x, y] = todo.back();
      todo.pop_back();
      l = std::min(l, x), r = std::max(r, x), t = std::min(t, y), b = std::max(b, y);
      const int next[4][2] = {{x + 1, y}, {x - 1, y}, {x, y + 1}, {x, y - 1}};
      for (const auto& n : next) {
        if (n[0] < 0 || n[1] < 0 || n[0] >= px.width || n[1] >= px.height) continue;
        auto& v = seen[static_cast<size_t>(n[1]) * px.width + n[0]];
        if (v || !same(n[0], n[1])) continue;
        v = 1;
        todo.push_back({n[0], n[1]});
      }
    }
    return {static_cast<float>(l), static_cast<float>(t), static_cast<float>(r - l + 1), static_cast<float>(b - t + 1)};
  }
};

TEST_P(EntryFieldTest, ALongestEntryOfEachCharacterStandsInsideTheWindow) {
  const auto& text = entry();
  const eng::Rect stage{0, 0, 800, 480};
  for (const auto& [key, character] : keys()) {
    SCOPED_TRACE("\"" + character + "\" x " + std::to_string(longest()));
    clearEntry();
    for (size_t i = 0; i <= longest(); ++i) tapOn(key);
    ASSERT_EQ(eng::utf8Length(text->text()), longest());
    const auto ink = inkOf(text);
    const auto glyphs = ink.box(stage);
    ASSERT_FALSE(glyphs.empty()) << "the entry is drawn";
    text->visible = false;
    const auto behind = game->backend().renderPixels(game->stage());
    text->visible = true;
    const auto window = windowAt(behind, static_cast<int>(glyphs.x + glyphs.width / 2),
                                 static_cast<int>(glyphs.y + glyphs.height / 2));
    // A window, not the whole stage behind a field drawn on nothing.
    ASSERT_LT(window.width, 400);
    ASSERT_LT(window.height, 100);
    const auto where = [](const eng::Rect& r) {
      return "x " + std::to_string(static_cast<int>(r.x)) + "-" + std::to_string(static_cast<int>(r.right()) - 1) + ", y " +
             std::to_string(static_cast<int>(r.y)) + "-" + std::to_string(static_cast<int>(r.bottom()) - 1);
    };
    SCOPED_TRACE("glyphs " + where(glyphs) + ", window " + where(window));
    EXPECT_GE(glyphs.x, window.x + kMargin) << "left";
    EXPECT_LE(glyphs.right(), window.right() - kMargin) << "right";
    EXPECT_GE(glyphs.y, window.y + kMargin) << "top";
    EXPECT_LE(glyphs.bottom(), window.bottom() - kMargin) << "bottom";
  }
  maybeShot(std::string("entry_") + GetParam().name);
}

INSTANTIATE_TEST_SUITE_P(Fields, EntryFieldTest,
                         ::testing::Values(FieldCase{"Room6Pad", 6, Field::Pad}, FieldCase{"Room9Pad", 9, Field::Pad},
                                           FieldCase{"Room19Pad", 19, Field::Pad},
                                           FieldCase{"Room14Syllables", 14, Field::Syllables},
                                           FieldCase{"Room18Syllables", 18, Field::Syllables},
                                           FieldCase{"Room21Lock", 21, Field::DoorLock},
                                           FieldCase{"Room23Lock", 23, Field::DoorLock},
                                           FieldCase{"Room25Lock", 25, Field::DoorLock},
                                           FieldCase{"Room27Lock", 27, Field::DoorLock},
                                           FieldCase{"Room26Safe", 26, Field::SafeDial},
                                           FieldCase{"Room30Safe", 30, Field::SafeDial}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
