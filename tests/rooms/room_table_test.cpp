// What every room shares, checked over one table with a row per room: what its entry shows (the
// background, the door, the caption lines and the hint button), the memo's texts for each of its
// two hints, and that solving it raises the save record only when it is the furthest room.
//
// A new room adds its row to kRooms (in room order) and nothing else: every room in the game must
// have a row, and every row's room must be in the game.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "Global.h"
#include "Global_STATUS.h"
#include "Popup/Hint.h"
#include "game_fixture.h"
#include "stage/Rooms.h"
#include "stage/STAGE12.h"
#include "stage/STAGE30.h"

namespace {

// The scales default to 1, so a row that names only a texture and a position expects an unscaled
// door. Room 2, with {"img_door1", 370, 90}, is checked for scaleX 1 and scaleY 1.
struct Door {
  const char* texture;
  float x, y, scaleX = 1, scaleY = 1;
};

struct Row {
  int room;
  const char* background;
  std::optional<Door> door;          // none: the room shows no door
  // Holds at most three keys, because the entry test uses a key's index to pick one of three text
  // lines.
  std::vector<std::string> caption;  // keys of text_title, text_sub1, text_sub2; none: its own caption field
  // Neither count may pass 5, the number of memo lines the hint test reads; a further line would
  // not be compared.
  int hint1, hint2;                  // text lines of hint 1 and of hint 2; 0: that hint is a picture
  // Moves that solve the room from its entry, in the replay language (tap, drag, down, move, up,
  // wait), separated by ';'.
  const char* solve;
};

// The moves are adjacent string literals, which the compiler joins with nothing between them. A
// piece that continues in the next literal therefore has to end in ';': without it, "tap 400 240"
// and "tap 665 175" would become one move and the second tap would be lost with no error.
const Row kRooms[] = {
    {1, "img_back1", Door{"img_door1", 560, 130, 0.7f, 1.2f}, {"title_001"}, 1, 1, "tap 430 285"},
    {2, "img_back2", Door{"img_door1", 370, 90}, {"title_002"}, 1, 1, "tap 545 285"},
    {3, "img_back3", Door{"img_door2", 325, 90}, {"title_003"}, 1, 1,
     "drag 505 315 295 365; drag 325 315 415 365; drag 415 315 535 365"},
    {4, "img_back4", Door{"img_door2", 360, 20, 0.8f, 1.5f}, {"title_004"}, 2, 2, "tap 170 415; tap 300 325"},
    {5, "img_back5", Door{"img_door2", 495, 210, 0.7f, 0.45f}, {"title_005"}, 0, 1,
     "tap 750 60; wait 100; tap 400 382; wait 100; tap 700 90; wait 100; tap 726 426"},
    {6, "img_back5", Door{"img_door2", 495, 210, 0.7f, 0.45f}, {"title_006"}, 3, 0,
     "tap 335 177; tap 415 177; tap 495 177; tap 495 252; tap 415 252; tap 335 252; tap 455 337"},
    {7, "img_back5", Door{"img_door2", 495, 210, 0.7f, 0.45f}, {"title_007"}, 1, 2,
     "tap 185 175; tap 400 240; tap 305 175; tap 400 240; tap 425 175; tap 400 240; tap 545 175; tap 400 240;"
     "tap 665 175; tap 400 240; tap 610 412; tap 490 412; tap 130 412; tap 370 412; tap 250 412"},
    {8, "img_back6", Door{"img_door2", 580, 210, 0.8f, 0.8f}, {"title_008"}, 1, 1,
     "tap 700 420; tap 340 420; tap 140 420; tap 520 420"},
    {9, "img_back5", Door{"img_door2", 480, 210, 0.7f, 0.45f}, {"title_009"}, 2, 2,
     "tap 585 182; tap 665 182; tap 625 412"},
    {10, "img_back7", Door{"img_door2", 305, 170, 1.3f, 1.3f}, {"title_010"}, 5, 1,
     "tap 100 410; tap 500 325; tap 700 410; tap 500 325; tap 400 410; tap 300 325; tap 250 410; tap 300 325;"
     "tap 550 410; tap 500 325"},
    {11, "img_back5", Door{"img_door2", 480, 210, 0.7f, 0.45f}, {"title_011"}, 0, 1,
     "tap 750 60; wait 100; tap 400 382; wait 100; tap 700 90; wait 100; tap 726 426"},
    {12, "img_back7", Door{"img_door2", 305, 170, 1.3f, 1.3f}, {}, 4, 2,
     "drag 410 225 70 385; drag 210 225 730 385; drag 110 225 400 385; drag 510 225 290 385;"
     "drag 710 225 180 385; drag 180 385 290 385; drag 290 385 180 385; drag 710 225 290 385;"
     "drag 310 225 510 385; drag 610 225 620 385"},
    {13, "img_back2", Door{"img_door1", 370, 90}, {"title_013"}, 1, 1,
     "tap 100 90; wait 3100; tap 535 225; tap 255 395"},
    {14, "img_back6", Door{"img_door2", 580, 210, 0.8f, 0.8f}, {"title_014"}, 1, 1,
     "tap 73 343; tap 400 240; tap 223 403; tap 400 240; tap 313 313; tap 400 240; tap 490 295; tap 700 185;"
     "tap 625 412"},
    {15, "img_back7", Door{"img_door2", 305, 170, 1.3f, 1.3f}, {"title_015"}, 1, 1,
     "tap 267 420; tap 267 420; tap 537 420; tap 267 420; tap 267 420"},
    {16, "img_back5", Door{"img_door2", 480, 210, 0.7f, 0.45f}, {"title_016"}, 1, 1,
     "tap 100 90; wait 3100; tap 115 225; tap 115 225; tap 675 395; tap 675 395; tap 255 225; tap 535 395;"
     "tap 395 225; tap 115 395; tap 535 225; tap 395 395; tap 675 225; tap 255 395"},
    {17, "img_back8", std::nullopt, {"title_017"}, 1, 2,
     "tap 244 147; tap 260 400; tap 400 60; tap 532 280; tap 520 80; tap 60 415"},
    {18, "img_back5", Door{"img_door2", 480, 210, 0.7f, 0.45f}, {"title_018"}, 1, 1, "tap 560 295; tap 625 412"},
    {19, "img_back5", Door{"img_door2", 480, 210, 0.7f, 0.45f}, {"title_019"}, 1, 1,
     "tap 585 252; tap 505 182; tap 665 182; tap 625 412"},
    {20, "img_back9", Door{"img_door2", 250, 40, 2, 2}, {"title_020"}, 1, 3,
     "tap 85 275; tap 85 345; tap 85 415; tap 155 275; tap 155 415; tap 225 275; tap 225 415; tap 295 415;"
     "tap 365 415; tap 505 415; tap 575 345; tap 575 415; tap 645 275; tap 645 345; tap 715 345; tap 715 415"},
    {21, "img_back2", Door{"img_door2", 370, 90, 1.1f, 1.1f}, {"title_021"}, 0, 2,
     "tap 181 270; tap 600 100; tap 181 322; tap 600 100; tap 181 374; tap 600 100; tap 559 228; tap 385 142;"
     "tap 305 142; tap 465 212; tap 465 142; down 435 362; wait 500; up 435 362"},
    {22, "img_back1", Door{"img_door2", 590, 120, 0.55f, 1.2f}, {"title_022", "title_022_1", "title_022_2"}, 2, 0,
     "tap 90 330; tap 500 325; tap 310 330; tap 300 325; tap 500 320"},
    {23, "img_back3", Door{"img_door2", 325, 90}, {"title_023"}, 2, 2,
     "tap 496 224; tap 465 142; tap 385 212; tap 385 287; tap 435 362"},
    {24, "img_back14", std::nullopt, {"title_024"}, 1, 1,
     "down 230 275; move 219 242; move 208 210; up 208 210; down 600 170; move 420 206; move 240 243;"
     "up 240 243; down 600 235; move 420 271; move 240 308; up 240 308; down 600 300; move 407 291;"
     "move 215 283; up 215 283"},
    {25, "img_back6", Door{"img_door2", 580, 210, 0.8f, 0.8f}, {"title_025"}, 1, 1,
     "tap 724 298; tap 305 142; tap 465 212; tap 435 362"},
    {26, "img_back5", std::nullopt, {"title_026", "title_026_1", "title_026_2"}, 2, 2,
     "tap 119 176; tap 419 68; tap 564 132; tap 671 179; down 81 431; move 571 309; up 571 309; down 411 406;"
     "move 560 270; up 560 270; down 561 411; move 560 260; up 560 260; down 751 416; move 570 280; up 570 280"},
    {27, "img_back6", Door{"img_door2", 580, 210, 0.8f, 0.8f}, {"title_027", "title_027_1", "title_027_2"}, 0, 2,
     "tap 729 268; tap 465 212; tap 465 212; tap 435 362"},
    {28, "img_back4", Door{"img_door2", 360, 20, 0.8f, 1.5f}, {"title_028", "title_028_1"}, 2, 1,
     "tap 426 316; tap 516 316; tap 696 316; tap 336 396; tap 516 396; tap 606 396"},
    {29, "img_back14", std::nullopt, {"title_029", "title_029_1", "title_029_2"}, 2, 3,
     "tap 205 145; tap 205 250; tap 205 250; tap 205 250; tap 205 250; tap 205 250; tap 205 250; tap 205 250;"
     "tap 205 250; tap 205 350; tap 205 350; tap 205 350; tap 205 350; tap 205 350"},
    {30, "img_back1", Door{"img_door2", 590, 120, 0.55f, 1.2f}, {"title_030", "title_030_1", "title_030_2"}, 5, 2,
     "tap 80 260; tap 463 314; tap 298 311; tap 270 170; tap 500 435; tap 130 318"},
};

// Builds a memo key with the room number unpadded and the text number padded to three digits, so
// key(7, 2) gives hint7_002. Number 0 is the heading, and the lines start at 1.
std::string key(int room, int n) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "hint%d_%03d", room, n);
  return buf;
}

class RoomTable : public GameTest, public ::testing::WithParamInterface<Row> {
 protected:
  // Replaces GameTest::SetUp and does not call it, so a missing content variable fails the test
  // here instead of skipping it. Each row gets a new game and a new save directory, so what one
  // room saves is not seen by the next.
  void SetUp() override { ASSERT_NO_FATAL_FAILURE(freshGameAtTitle()); }

  // Plays the row's moves.
  void play(const std::string& moves) {
    // Splits the script at ';'. The last move needs no ';' after it, an empty script plays
    // nothing, and the space after a separator is skipped when the operation is read.
    std::stringstream all(moves);
    for (std::string move; std::getline(all, move, ';');) {
      std::istringstream words(move);
      std::string op;
      words >> op;
      // Numbers that a move leaves out stay 0, since reading past its end does not change them.
      // "wait 100" gives 100, 0, 0, 0, and wait uses the first.
      float v[4] = {0, 0, 0, 0};
      for (float& f : v) words >> f;
      if (op == "tap") game->tap(v[0], v[1]);
      else if (op == "drag") game->drag(v[0], v[1], v[2], v[3]);
      else if (op == "down") game->down(v[0], v[1]);
      else if (op == "move") game->move(v[0], v[1]);
      else if (op == "up") game->up(v[0], v[1]);
      else if (op == "wait") game->wait(v[0]);
      else FAIL() << "unknown move '" << move << "'";
      // At least one frame runs between two moves. A stroke written as down, move and up is
      // therefore spread over several frames, as in rooms 24 and 26.
      game->frames(1);
    }
  }
};

TEST(RoomTableRows, EveryRoomInTheGameHasARowAndEveryRowsRoomIsInTheGame) {
  ASSERT_NO_FATAL_FAILURE([] {
    const char* env = std::getenv("THIRTY_ROOMS_CONTENT");
    if (!env || !*env) GTEST_SKIP() << "THIRTY_ROOMS_CONTENT is not set";
  }());
  HeadlessGame game(std::getenv("THIRTY_ROOMS_CONTENT"), ::testing::TempDir() + "/room-table-rows");
  ASSERT_TRUE(game.bootToTitle());
  // Compares ids 1 to 30 only, so the bound has to move when the game gains a room beyond 30.
  for (int id = 1; id <= 30; ++id) {
    const bool row = std::any_of(std::begin(kRooms), std::end(kRooms), [&](const Row& r) { return r.room == id; });
    EXPECT_EQ(row, Rooms::built(id)) << "room " << id << (row ? " has a row but is not in the game" : " has no row");
  }
  std::error_code ec;
  std::filesystem::remove_all(::testing::TempDir() + "/room-table-rows", ec);
}

TEST_P(RoomTable, EntryShowsTheBackgroundTheDoorTheCaptionAndTheHintCount) {
  const Row& r = GetParam();
  enterFresh(r.room);
  EXPECT_EQ(status(), r.room);
  EXPECT_EQ(Global::img_back->texture(), Global::tex(r.background));
  if (r.door) {
    auto& d = Global::img_door;
    // shown is false for a null pointer too, so this assertion ends the test before d is
    // dereferenced.
    ASSERT_TRUE(shown(d));
    EXPECT_EQ(d->texture(), Global::tex(r.door->texture));
    EXPECT_FLOAT_EQ(d->x, r.door->x);
    EXPECT_FLOAT_EQ(d->y, r.door->y);
    EXPECT_FLOAT_EQ(d->scaleX, r.door->scaleX);
    EXPECT_FLOAT_EQ(d->scaleY, r.door->scaleY);
  } else {
    EXPECT_FALSE(shown(Global::img_door));
  }
  // The order must match that of the keys in Row::caption. Room 28 has two keys, so its third line
  // is not checked, and room 12 has none, so the loop does not run.
  const TextFieldPtr lines[] = {Global::text_title, Global::text_sub1, Global::text_sub2};
  for (size_t i = 0; i < r.caption.size(); ++i) {
    SCOPED_TRACE(r.caption[i]);
    EXPECT_TRUE(shown(lines[i]));
    // Guards the comparison below: with an empty text on both sides it would pass though the room
    // shows no caption.
    EXPECT_FALSE(Global::text(r.caption[i]).empty());
    EXPECT_EQ(lines[i]->text(), Global::text(r.caption[i]));
  }
  EXPECT_TRUE(shown(Global::btn_hint));
  EXPECT_EQ(Global::btn_hint->text(), r.room == 1 ? "\n2" : "\n0") << "room 1 has both hints open";
}

// Opens both hints one after the other in a single entry, so it also checks that no line of the
// first is left in the second. Room 10 has 5 lines and 1 line: hint 1 must show keys 001 to 005,
// and hint 2 key 006 with the other four lines empty.
TEST_P(RoomTable, EachHintShowsItsHeadingAndItsLinesOrItsPicture) {
  const Row& r = GetParam();
  enterFresh(r.room);
  auto& memo = *Global::_hint;
  const TextFieldPtr lines[] = {memo.text_hint1, memo.text_hint2, memo.text_hint3, memo.text_hint4, memo.text_hint5};
  int next = 1;  // text hints take consecutive keys from 001, hint 1 first
  for (int turn : {1, 2}) {
    SCOPED_TRACE("hint " + std::to_string(turn));
    // open_hint is given only the room, so the wanted hint is chosen through these globals, which
    // have to be set before the call.
    Global::count_hint = 2;
    Global::turn_hint = turn;
    Rooms::open_hint(r.room);
    EXPECT_EQ(memo.text_hint0->text(), Global::text(key(r.room, 0)));
    EXPECT_FALSE(memo.text_hint0->text().empty());
    const int count = turn == 1 ? r.hint1 : r.hint2;
    if (count == 0) {
      EXPECT_TRUE(shown(memo.img_picture)) << "a picture hint";
      EXPECT_TRUE(memo.text_hint1->text().empty());
    } else {
      EXPECT_FALSE(shown(memo.img_picture));
      for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE("line " + std::to_string(i + 1));
        const std::string want = i < count ? Global::text(key(r.room, next + i)) : "";
        EXPECT_EQ(lines[i]->text(), want);
        if (i < count) {
          EXPECT_FALSE(want.empty()) << key(r.room, next + i) << " is in the string file";
        }
      }
      // A picture hint skips this step and uses up no keys. In room 5 hint 1 is a picture, so next
      // is still 1 and hint 2 is checked against hint5_001.
      next += count;
    }
    // Clears the memo and the picture before the next turn. Room 5 goes from a picture to text,
    // and the text branch expects the picture to be hidden.
    memo.remove_hint();
    memo.remove_image();
  }
}

// Solves the room twice, once as the furthest room and once with a later stage saved. Room 7 runs
// with 7, where the save must become 8, and with 10, which must stay 10. For rooms 28 and 29 the
// later stage is capped at 30; room 30 uses 31, which must not change.
TEST_P(RoomTable, SolvingRaisesTheSaveOnlyWhenItIsTheFurthestRoom) {
  const Row& r = GetParam();
  // The last room is replayed from the level select with every room cleared (stage 31).
  for (int furthest : {r.room, r.room == 30 ? 31 : std::min(r.room + 3, 30)}) {
    SCOPED_TRACE("furthest room " + std::to_string(furthest));
    enterFresh(r.room, furthest);
    ASSERT_NO_FATAL_FAILURE(play(r.solve));
    if (r.room == 30) {
      // The last room shows no success sequence: its exit opens and waits for the ending.
      EXPECT_EQ(Global::_stage30->stageNum, 3) << "the moves open the exit";
      EXPECT_TRUE(shown(Global::img_top));
    } else {
      // Fatal, because the save check below means nothing for a room that was not solved.
      ASSERT_TRUE(waitForResult(Global::btn_result)) << "the moves solve the room";
    }
    EXPECT_EQ(Global::so->stage(), furthest == r.room ? r.room + 1 : furthest);
  }
}

// The caption lines the row names (text_title, text_sub1, text_sub2), or the room's own caption
// field where it has one in their place.
std::vector<TextFieldPtr> captionFields(const Row& r) {
  if (r.caption.empty()) {
    EXPECT_EQ(r.room, 12) << "only room 12 has a caption field of its own";
    return {Global::_stage12->_title};
  }
  const TextFieldPtr shared[] = {Global::text_title, Global::text_sub1, Global::text_sub2};
  return {shared, shared + r.caption.size()};
}

// Every caption line of the entry screen reads on what lies behind it. The line's glyphs are
// measured with the real font as drawn and laid over the entry screen drawn without its caption
// lines; a backing pixel is calm when it holds the text's colour at a contrast of 3:1 or more.
// Two rules: at least 95% of the line's glyph box is calm, and so is every pixel under the glyphs'
// strokes and within 2 px of them, so that nothing light runs under or touches a letter (a lamp
// or a nail next to a syllable takes its outline away even where the box as a whole is dark).
// A failure names the columns where the backing is weak.
TEST_P(RoomTable, EveryCaptionLineStandsOnACalmBacking) {
  const Row& r = GetParam();
  // Through the level select, so that the title screen has gone as it does for a player.
  game.reset();
  ASSERT_NO_FATAL_FAILURE(enterFromLevelSelect(r.room, r.room));
  game->wait(100);
  const auto fields = captionFields(r);
  for (auto& f : fields) f->visible = false;
  const auto behind = game->backend().renderPixels(game->stage());
  for (auto& f : fields) f->visible = true;
  if (const char* d = std::getenv("THIRTY_ROOMS_SHOTS"); d && *d)
    eng::Headless::savePng(behind, std::string(d) + "/room" + std::to_string(r.room) + "_behind_captions.png");
  constexpr int kHalo = 2;
  for (size_t i = 0; i < fields.size(); ++i) {
    const auto& f = fields[i];
    const auto ink = inkOf(f);
    const auto calm = [&](int x, int y) {
      return contrast(&behind.rgba[(static_cast<size_t>(y) * behind.width + x) * 4], f->color()) >= 3;
    };
    const auto nearInk = [&](int x, int y) {
      for (int dy = -kHalo; dy <= kHalo; ++dy)
        for (int dx = -kHalo; dx <= kHalo; ++dx) {
          const int px = x + dx, py = y + dy;
          if (dx * dx + dy * dy <= kHalo * kHalo && px >= 0 && py >= 0 && px < ink.width && py < ink.height &&
              ink.at(px, py))
            return true;
        }
      return false;
    };
    // Runs of columns, as "x 80-104 x 400-420".
    const auto columns = [](const std::vector<int>& xs) {
      std::string where;
      for (size_t i = 0; i < xs.size(); ++i) {
        const size_t start = i;
        while (i + 1 < xs.size() && xs[i + 1] == xs[i] + 1) ++i;
        where += " x " + std::to_string(xs[start]) + "-" + std::to_string(xs[i]);
      }
      return where;
    };
    const auto field = f->getBounds(&Global::root());
    const auto& lines = f->lines();
    for (size_t k = 0; k < lines.size(); ++k) {
      const auto& line = lines[k];
      if (line.text.find_first_not_of(' ') == std::string::npos) continue;
      SCOPED_TRACE("room " + std::to_string(r.room) + ", line \"" + line.text + "\"");
      // The line's rows; the first and last reach a little past their box, for overhanging glyphs.
      const float top = field.y + line.y - (k == 0 ? 6 : 0);
      const float bottom = field.y + line.y + line.height + (k + 1 == lines.size() ? 6 : 0);
      const auto glyphs = ink.box({field.x - 6, top, field.width + 12, bottom - top});
      ASSERT_FALSE(glyphs.empty()) << "the line is drawn";
      const int x0 = static_cast<int>(glyphs.x), x1 = static_cast<int>(glyphs.right());
      const int y0 = static_cast<int>(glyphs.y), y1 = static_cast<int>(glyphs.bottom());
      int calmInBox = 0, touching = 0;
      std::vector<int> weakColumns, touchedColumns;
      for (int x = std::max(0, x0 - kHalo); x < std::min(ink.width, x1 + kHalo); ++x) {
        int weak = 0, touched = 0;
        for (int y = std::max(0, y0 - kHalo); y < std::min(ink.height, y1 + kHalo); ++y) {
          const bool ok = calm(x, y);
          if (x >= x0 && x < x1 && y >= y0 && y < y1) ok ? ++calmInBox : ++weak;
          if (!ok && nearInk(x, y)) ++touched;
        }
        if (weak * 5 > y1 - y0) weakColumns.push_back(x);
        if (touched) touchedColumns.push_back(x);
        touching += touched;
      }
      const int all = (x1 - x0) * (y1 - y0);
      EXPECT_GE(calmInBox, 0.95 * all) << 100.0 * calmInBox / all << "% of the glyph box (" << glyphs.x << ", "
                                       << glyphs.y << ", " << glyphs.width << " x " << glyphs.height
                                       << ") holds 3:1; weak behind the rows" << columns(weakColumns);
      EXPECT_EQ(touching, 0) << "pixels under or within " << kHalo << " px of the strokes below 3:1, at"
                             << columns(touchedColumns);
    }
  }
}

// Runs each RoomTable test once per row, with names such as room7. These names must be unique, so
// gtest rejects a second row for the same room.
INSTANTIATE_TEST_SUITE_P(Rooms, RoomTable, ::testing::ValuesIn(kRooms),
                         [](const ::testing::TestParamInfo<Row>& info) { return "room" + std::to_string(info.param.room); });

}  // namespace
