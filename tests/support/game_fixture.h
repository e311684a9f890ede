#pragma once
// A fresh headless game per test: its own save folder, the built content, the real game; and
// the helpers the game and room tests share.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Global.h"
#include "harness.h"

class GameTest : public ::testing::Test {
 protected:
  // Places on the stage: the skip button of the intro and the ending, an empty spot in their
  // story, and the confirm popup's continue and home buttons.
  static constexpr float SKIP_X = 700, SKIP_Y = 28;
  static constexpr float SPOT_X = 400, SPOT_Y = 200;
  static constexpr float CONTINUE_X = 240, CONTINUE_Y = 240;
  static constexpr float HOME_X = 560, HOME_Y = 240;
  // The typewriter box's two colours.
  static constexpr uint32_t YELLOW = 0xFAED7D, WHITE = 0xFFFFFF;

  // Skips the test when THIRTY_ROOMS_CONTENT is not set.
  void SetUp() override;
  void TearDown() override;
  // Starts the game (a fresh save folder unless prepared with writeSave first).
  HeadlessGame& start();
  // Boots to the title.
  HeadlessGame& startAtTitle();
  // A new game on a new, empty save folder, booted to the title; a fatal failure (not a skip)
  // when THIRTY_ROOMS_CONTENT is not set or the boot fails. Fixtures that begin every test at
  // the title call it from SetUp in place of GameTest::SetUp; a test may call it again.
  void freshGameAtTitle();
  // Writes a save record before start() (lines such as "stage=3").
  void writeSave(const std::string& lines);
  // The centre of an object on the stage.
  static eng::Point centre(const eng::DisplayObjectPtr& o);
  void tapOn(const eng::DisplayObjectPtr& o);
  // True when o is on the display list and shown, with every parent shown.
  static bool shown(const eng::DisplayObjectPtr& o);
  // True when o is a direct child of the root, visible or not.
  static bool onRoot(const eng::DisplayObjectPtr& o);
  // o's place among the root's children (drawing order).
  static int depth(const eng::DisplayObjectPtr& o);
  // The screen id now showing.
  static int status();
  // A picture of the stage under $THIRTY_ROOMS_SHOTS/<name>.png, only when that is set.
  void maybeShot(const std::string& name);
  // The stage as the player sees it now (kept as maybeShot keeps it), for checks on its pixels.
  eng::PixelBuffer picture(const std::string& name);
  // The stage pixels a text field's glyphs cover as the stage is drawn now: the stage drawn with
  // the field in two far-apart colours and compared, so the ink is found over any backing and
  // with the real font. A glyph under a later object is no ink. `on` is width x height, 1 = ink.
  struct Ink {
    int width = 0, height = 0;
    std::vector<uint8_t> on;
    bool at(int x, int y) const { return on[static_cast<size_t>(y) * width + x] != 0; }
    // The box of the ink within `area` (empty when there is none).
    eng::Rect box(eng::Rect area) const;
  };
  Ink inkOf(const eng::TextFieldPtr& t);
  // The same for a picture, found with the picture tinted in the two colours.
  Ink inkOf(const std::shared_ptr<eng::Image>& img);
  // The contrast ratio (relative luminance of sRGB, 1 to 21) between a pixel and a colour.
  static double contrast(const uint8_t* rgb, uint32_t other);
  // Pixels within `area` whose colour lies within `tol` of `rgb` in each channel.
  static int countNear(const eng::PixelBuffer& px, eng::Rect area, uint32_t rgb, int tol = 40);
  // One pixel of a picture, at (x, y) within the texture (a whole picture or an atlas frame):
  // its four bytes R, G, B, A; null outside the texture or when its pixels are not at hand.
  static const uint8_t* texel(const eng::TexturePtr& t, int x, int y);
  // The smallest rectangle, in the texture's own coordinates, that holds every pixel drawn
  // (alpha above 0); empty when nothing is drawn.
  static eng::Rect drawnBounds(const eng::TexturePtr& t);
  // The device's back key, handed to the game's back-key handler as the stage would; the
  // confirm popup must open.
  static void pressBack();

  // --- Rooms ---
  // What a room's entry shows: its background, its caption (a line of the string file, not
  // empty) and its door picture at its place and scale.
  static void expectEntry(const char* background, const char* captionKey, const char* door, float x, float y,
                          float scaleX, float scaleY);
  // The room's hint button with the first hint still to come (the fake network completes the
  // video at once): the memo opens on hint 1.
  void openFirstHint();
  // The number pad of the pad rooms is put away: keys, confirm and clear buttons, frame and
  // number line hidden, and the number line empty.
  static void expectPadPutAway();
  // Leaves whatever room is up and enters `room` afresh, as the level select does, with
  // `savedStage` (the room itself when -1) as the furthest room in the save record.
  void enterFresh(int room, int savedStage = -1);
  // Boots with `savedStage` in the save record and enters `room` from the title's level select,
  // as a player does; the sounds heard until then are forgotten.
  void enterFromLevelSelect(int room, int savedStage);
  // The success sequence's next button, or the failure sequence's replay button, has come.
  static bool succeeded();
  static bool failed();
  // After the success button of the room before `next`: room `next` is on screen when it is in
  // the game, else the title is.
  static void expectNextRoomOrTitle(int next);
  // Waits until the sequence's button b shows (or gives up after 10 s).
  bool waitForResult(const CButtonPtr& b);
  // Touches the pad's digit keys for a string of digits, one tap each.
  void type(const std::string& digits);

  std::string content;
  std::string saveDir;
  std::unique_ptr<HeadlessGame> game;

 private:
  void newSaveDir();
  // The ink of whatever `paint` colours: the stage drawn with it painted red and then blue.
  Ink inkPainted(const std::function<void(uint32_t)>& paint);
  std::vector<std::string> contentFailures_;
};
