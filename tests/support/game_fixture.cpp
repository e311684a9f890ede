/*
 * Gives a test its own headless game on a temporary save folder, with helpers that play it by
 * touch and judge what is on the stage. SetUp checks the content path, makes the folder and starts
 * collecting content failures; start() then builds the game, so a save record has to be written
 * between the two. The screen id, buttons and pictures the helpers read are global to the program,
 * so tests work with one game at a time. The pixel helpers draw the stage without advancing the
 * clock, so pictures taken in a row show the same moment.
 */
#include "game_fixture.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <fstream>

#include "Global_STATUS.h"
#include "Load.h"
#include "Popup/PopUp.h"
#include "Title.h"
#include "core/failure.h"
#include "core/stage.h"
#include "language/StringKeys.h"
#include "stage/Rooms.h"

void GameTest::SetUp() {
  const char* env = std::getenv("THIRTY_ROOMS_CONTENT");
  if (!env || !*env) GTEST_SKIP() << "THIRTY_ROOMS_CONTENT is not set";
  content = env;
  newSaveDir();
  // Whatever the test plays, the built content holds up: no file, frame or glyph turns out
  // missing, and every string key the game reads is one the start-up check asks for.
  StringKeys::clearUnlisted();
  contentFailures_.clear();
  // The handler captures this fixture, so TearDown has to unset it before the fixture is
  // destroyed.
  eng::setContentFailureHandler([this](const std::string& m) { contentFailures_.push_back(m); });
}

void GameTest::TearDown() {
  eng::setContentFailureHandler(nullptr);
  // A skipped test leaves SetUp before the two records are cleared, so they say nothing about it.
  if (!IsSkipped()) {
    // The message is built only when the expectation fails, so front() is not reached on an empty
    // list.
    EXPECT_TRUE(contentFailures_.empty()) << "the built content failed: " << contentFailures_.front();
    EXPECT_TRUE(StringKeys::unlisted().empty())
        << "the game read the string key '" << *StringKeys::unlisted().begin()
        << "', which the start-up check does not ask the string file for";
  }
  StringKeys::clearUnlisted();
  // The game ends before its save folder is deleted, so it is not left running on a folder that is
  // gone.
  game.reset();
  std::error_code ec;
  if (!saveDir.empty()) std::filesystem::remove_all(saveDir, ec);
}

void GameTest::newSaveDir() {
  std::error_code ec;
  if (!saveDir.empty()) std::filesystem::remove_all(saveDir, ec);
  // Cleared before the new folder is made: if mkdtemp fails, the path stays empty and TearDown has
  // nothing to delete.
  saveDir.clear();
  std::string tmpl = (std::filesystem::temp_directory_path() / "thirty-rooms-test-XXXXXX").string();
  // mkdtemp writes the unique name over the X's in place, hence the writable tmpl.data(); the
  // finished path is read back from tmpl.
  ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
  saveDir = tmpl;
}

HeadlessGame& GameTest::start() {
  game = std::make_unique<HeadlessGame>(content, saveDir);
  return *game;
}

HeadlessGame& GameTest::startAtTitle() {
  start();
  // EXPECT rather than ASSERT, because a fatal assertion returns without a value and this method
  // must return the game. A failed boot is recorded and the test goes on.
  EXPECT_TRUE(game->bootToTitle());
  return *game;
}

void GameTest::freshGameAtTitle() {
  // The old game must go before start() builds the next: its destructor resets the shared engine,
  // which would otherwise happen after the new game had booted.
  game.reset();
  const char* env = std::getenv("THIRTY_ROOMS_CONTENT");
  ASSERT_TRUE(env && *env) << "THIRTY_ROOMS_CONTENT is not set";
  content = env;
  // A fatal failure inside newSaveDir leaves just that method, so it is passed on here to stop
  // before a game is started without a folder.
  ASSERT_NO_FATAL_FAILURE(newSaveDir());
  ASSERT_TRUE(start().bootToTitle());
}

// Replaces any earlier record in the folder. The text is written as given, so the caller supplies
// the line ends.
void GameTest::writeSave(const std::string& lines) {
  std::ofstream out(saveDir + "/info.rec");
  out << "# thirty-rooms save record v1\n" << lines;
}

eng::Point GameTest::centre(const eng::DisplayObjectPtr& o) {
  eng::Rect b = o->getBounds(nullptr);
  return {b.x + b.width / 2, b.y + b.height / 2};
}

// The touch goes to the stage at o's centre, not to o itself, and nothing here checks that o is
// shown; the call includes the one frame between press and release.
void GameTest::tapOn(const eng::DisplayObjectPtr& o) {
  auto p = centre(o);
  game->tap(p.x, p.y);
}

// The walk starts at o, so its own flag counts as well as its parents'. Null counts as not shown.
bool GameTest::shown(const eng::DisplayObjectPtr& o) {
  if (!o || !o->onStage()) return false;
  for (const eng::DisplayObject* p = o.get(); p; p = p->parent())
    if (!p->visible) return false;
  return true;
}

bool GameTest::onRoot(const eng::DisplayObjectPtr& o) { return o && Global::root().hasChild(o.get()); }

int GameTest::depth(const eng::DisplayObjectPtr& o) { return Global::root().childIndex(o.get()); }

int GameTest::status() { return Global_STATUS::STATUS; }

void GameTest::maybeShot(const std::string& name) {
  if (const char* d = std::getenv("THIRTY_ROOMS_SHOTS"); d && *d) game->shot(std::string(d) + "/" + name + ".png");
}

eng::PixelBuffer GameTest::picture(const std::string& name) {
  maybeShot(name);
  return game->backend().renderPixels(game->stage());
}

GameTest::Ink GameTest::inkOf(const eng::TextFieldPtr& t) {
  // inkPainted leaves the field in its second colour, so the caller's colour is kept here and put
  // back for later pictures.
  const uint32_t keep = t->color();
  auto ink = inkPainted([&](uint32_t c) { t->setColor(c); });
  t->setColor(keep);
  return ink;
}

GameTest::Ink GameTest::inkOf(const std::shared_ptr<eng::Image>& img) {
  const uint32_t keep = img->color;
  auto ink = inkPainted([&](uint32_t c) { img->color = c; });
  img->color = keep;
  return ink;
}

// Both drawings show the same moment, so pixels differ only where the painted object shows
// through. A glyph edge half covering grey 128 comes out near (191, 64, 64) and then (64, 64,
// 191), so soft edges count as ink too. The object is left blue; the callers restore it.
GameTest::Ink GameTest::inkPainted(const std::function<void(uint32_t)>& paint) {
  paint(0xFF0000);
  const auto red = game->backend().renderPixels(game->stage());
  paint(0x0000FF);
  const auto blue = game->backend().renderPixels(game->stage());
  Ink ink;
  ink.width = red.width, ink.height = red.height;
  ink.on.assign(static_cast<size_t>(red.width) * red.height, 0);
  for (size_t i = 0; i < ink.on.size(); ++i)
    for (int c = 0; c < 3; ++c)
      if (red.rgba[i * 4 + c] != blue.rgba[i * 4 + c]) ink.on[i] = 1;
  return ink;
}

eng::Rect GameTest::Ink::box(eng::Rect area) const {
  const int x0 = std::max(0, static_cast<int>(area.x)), y0 = std::max(0, static_cast<int>(area.y));
  const int x1 = std::min(width, static_cast<int>(area.right())), y1 = std::min(height, static_cast<int>(area.bottom()));
  // The bounds start inside out, so the first ink pixel sets all four. For columns 10 to 19
  // without ink, l stays 20 and r stays 9, which the r < l test below turns into an empty box; ink
  // in columns 12 to 15 gives l = 12, r = 15 and a width of 4.
  int l = x1, t = y1, r = x0 - 1, b = y0 - 1;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x)
      if (at(x, y)) l = std::min(l, x), r = std::max(r, x), t = std::min(t, y), b = std::max(b, y);
  if (r < l) return {area.x, area.y, 0, 0};
  return {static_cast<float>(l), static_cast<float>(t), static_cast<float>(r - l + 1), static_cast<float>(b - t + 1)};
}

// The lighter of the two is put on top, so the order of the colours does not matter: black and
// white give 1.05 / 0.05 = 21, equal colours give 1. The pixel's alpha byte is not read.
double GameTest::contrast(const uint8_t* rgb, uint32_t other) {
  const auto channel = [](int v) {
    const double c = v / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  const auto luminance = [&](int r, int g, int b) { return 0.2126 * channel(r) + 0.7152 * channel(g) + 0.0722 * channel(b); };
  const double a = luminance(rgb[0], rgb[1], rgb[2]);
  const double b = luminance((other >> 16) & 0xff, (other >> 8) & 0xff, other & 0xff);
  return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

int GameTest::countNear(const eng::PixelBuffer& px, eng::Rect area, uint32_t rgb, int tol) {
  int n = 0;
  // The area is cut to the picture first, so the indexing below stays inside the pixel data; the
  // right and bottom edges are exclusive.
  const int x0 = std::max(0, static_cast<int>(area.x)), y0 = std::max(0, static_cast<int>(area.y));
  const int x1 = std::min(px.width, static_cast<int>(area.right()));
  const int y1 = std::min(px.height, static_cast<int>(area.bottom()));
  const int want[3] = {static_cast<int>((rgb >> 16) & 0xff), static_cast<int>((rgb >> 8) & 0xff),
                       static_cast<int>(rgb & 0xff)};
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      const uint8_t* p = &px.rgba[(static_cast<size_t>(y) * px.width + x) * 4];
      // The tolerance is inclusive and applies to each channel alone: for 0xFAED7D and 40, blue
      // (125) may run from 85 to 165. Alpha is ignored.
      if (std::abs(p[0] - want[0]) <= tol && std::abs(p[1] - want[1]) <= tol && std::abs(p[2] - want[2]) <= tol) ++n;
    }
  return n;
}

const uint8_t* GameTest::texel(const eng::TexturePtr& t, int x, int y) {
  if (!t || !t->pixels() || t->pixels()->rgba.empty()) return nullptr;
  // Checked against the texture's own size, not the whole sheet's, so a point past an atlas
  // frame's edge gives null instead of a neighbouring frame's pixel.
  if (x < 0 || y < 0 || x >= static_cast<int>(t->width()) || y >= static_cast<int>(t->height())) return nullptr;
  const auto& px = *t->pixels();
  // The frame's corner moves the point into the sheet: with a region at x = 64, column 2 of the
  // frame is column 66 of the sheet. The returned pointer looks into the texture's pixels, so it
  // must not outlive them.
  const int gx = static_cast<int>(t->region().x) + x, gy = static_cast<int>(t->region().y) + y;
  return &px.rgba[(static_cast<size_t>(gy) * px.width + gx) * 4];
}

eng::Rect GameTest::drawnBounds(const eng::TexturePtr& t) {
  int x0 = INT_MAX, y0 = INT_MAX, x1 = -1, y1 = -1;
  // A null texture counts as 0 by 0, so the loops do not run and the result is the empty
  // rectangle.
  const int w = t ? static_cast<int>(t->width()) : 0, h = t ? static_cast<int>(t->height()) : 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const uint8_t* p = texel(t, x, y);
      if (!p || p[3] == 0) continue;
      x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
    }
  // x1 is still -1 when no pixel had any alpha. Otherwise both ends are drawn pixels, hence the +
  // 1 in the sizes: columns 3 to 7 are 5 wide.
  if (x1 < 0) return {};
  return {static_cast<float>(x0), static_cast<float>(y0), static_cast<float>(x1 - x0 + 1),
          static_cast<float>(y1 - y0 + 1)};
}

void GameTest::expectNextRoomOrTitle(int next) {
  if (Rooms::built(next)) {
    EXPECT_EQ(status(), next) << "the success button starts room " << next;
  } else {
    EXPECT_EQ(status(), Global_STATUS::STATUS_TITLE) << "room " << next << " is not in the game yet: the title";
    EXPECT_TRUE(shown(Global::_title->btn_start));
  }
}

// The handler is called directly and no frame is run, so the popup has to be up as soon as the
// call returns. The event must also be marked as handled.
void GameTest::pressBack() {
  eng::KeyEvent e(eng::KEY_BACK);
  PopUp::keyPressed(e);
  ASSERT_TRUE(e.defaultPrevented);
  ASSERT_TRUE(Global::_popUp->shown());
}

void GameTest::expectEntry(const char* background, const char* captionKey, const char* door, float x, float y,
                           float scaleX, float scaleY) {
  EXPECT_EQ(Global::img_back->texture(), Global::tex(background));
  EXPECT_EQ(Global::text_title->text(), Global::text(captionKey));
  // Checked apart from the comparison above, which would also hold if both sides were empty.
  EXPECT_FALSE(Global::text_title->text().empty()) << captionKey;
  const auto& d = *Global::img_door;
  EXPECT_EQ(d.texture(), Global::tex(door));
  EXPECT_FLOAT_EQ(d.x, x);
  EXPECT_FLOAT_EQ(d.y, y);
  EXPECT_FLOAT_EQ(d.scaleX, scaleX);
  EXPECT_FLOAT_EQ(d.scaleY, scaleY);
}

void GameTest::openFirstHint() {
  tapOn(Global::btn_hint);
  // 100 ms is six frames, time for the tap to take effect before the count is read.
  game->wait(100);
  ASSERT_EQ(Global::count_hint, 1);
}

void GameTest::expectPadPutAway() {
  for (int k = 1; k <= 9; ++k) EXPECT_FALSE(shown(Global::padKey(k))) << k;
  EXPECT_FALSE(shown(Global::btn_confirm));
  EXPECT_FALSE(shown(Global::btn_clear));
  EXPECT_FALSE(shown(Global::img_frame2));
  EXPECT_FALSE(shown(Global::text1));
  EXPECT_EQ(Global::text1->text(), "");
}

void GameTest::enterFresh(int room, int savedStage) {
  // A room still up is removed first, while STATUS still names it; startFresh then enters the new
  // one with the saved stage already in place.
  if (Global_STATUS::isRoom(Global_STATUS::STATUS)) Rooms::remove_stage(Global_STATUS::STATUS);
  Global::so->setStage(savedStage < 0 ? room : savedStage);
  Rooms::startFresh(room);
  // Drops the sounds of the entry, so a test sees just those that follow.
  game->sounds().clear();
}

void GameTest::enterFromLevelSelect(int room, int savedStage) {
  writeSave("stage=" + std::to_string(savedStage) + "\n");
  startAtTitle();
  tapOn(Global::_title->btn_load);
  game->wait(100);
  ASSERT_EQ(Global_STATUS::STATUS, Global_STATUS::STATUS_LOAD);
  // The rows below the fourth start under the stage's edge: scroll the list up as a player
  // would, dragging the space beside the buttons, until the room's button is in view.
  const auto& button = Global::_load->_dic.at(room);
  // Four drags at most, so a list that does not move ends the loop. A button at y = 500 asks for a
  // drag of 260, aiming it at y = 240; one at y = 700 is held to 300, which keeps the finger's end
  // at y = 140 on the stage.
  for (int tries = 0; tries < 4 && centre(button).y > 400; ++tries) {
    const float by = std::min(300.0f, centre(button).y - 240);
    game->drag(100, 440, 100, 440 - by);
    game->wait(100);
  }
  tapOn(button);
  game->wait(100);
  ASSERT_EQ(Global_STATUS::STATUS, room);
  game->sounds().clear();
}

bool GameTest::succeeded() { return Global::btn_result->i_position == 1; }

bool GameTest::failed() { return Global::btn_result2->i_position == 1; }

bool GameTest::waitForResult(const CButtonPtr& b) {
  // 600 frames of 1/60 s. The button must have reached position 1 and also be visible through all
  // its parents.
  for (int i = 0; i < 600; ++i) {
    if (b && b->i_position == 1 && shown(b)) return true;
    game->frames(1);
  }
  return false;
}

void GameTest::type(const std::string& digits) {
  // Each character becomes a key number, '7' giving 7, so the string may hold just the digits the
  // pad has, 1 to 9.
  for (char c : digits) tapOn(Global::padKey(c - '0'));
}
