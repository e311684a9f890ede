// The start-up font check draws every text the game draws from its own code, not only the string
// file's: a font that lost the outline of a character only such a text uses stops the game at
// start (exit 3, naming the font), where it used to start and then show the word with a gap
// (room 22's answer "할아버지" as "아버지", which cannot be chosen).
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "font_fixture.h"
#include "game_fixture.h"
#include "replay.h"

namespace fs = std::filesystem;

namespace {

class FixedTextsTest : public GameTest {
 protected:
  // Boots the replay tool to the title on `dir`; its exit code, with its messages in err.
  int boot(const std::string& dir) {
    const std::string script = saveDir + "-boot.replay";
    std::ofstream(script, std::ios::trunc) << "wait 3000\nexpect status 61\n";
    ReplayOptions opt;
    opt.contentDir = dir;
    opt.shotsDir = saveDir + "-shots";
    std::ostringstream out;
    err.str("");
    const int rc = runReplay(script, opt, out, err);
    fs::remove(script);
    return rc;
  }
  std::ostringstream err;
};

TEST_F(FixedTextsTest, AGlyphOnlyATextDrawnInCodeUsesStopsTheGameAtStart) {
  struct Case {
    const char* where;
    uint32_t character;  // a character of that text that the string file does not hold
  };
  const Case cases[] = {
      {"room 22's answer words", 0xD560},      // 할, of 할아버지
      {"the locked-room notice", 0xD14C},      // 테, of 스테이지
      {"the ad stand-ins' texts", 0xAD11},     // 광, of 광고
      {"the clipboard notice", 0xBCF5},        // 복, of 복사했습니다
      {"the ending's captions", 'W'},          // of AND IT WILL CONTINUE
  };
  const std::string dir = saveDir + "-content";
  for (const Case& c : cases) {
    char code[16];
    std::snprintf(code, sizeof code, "U+%04X", c.character);
    SCOPED_TRACE(std::string(c.where) + ", " + code);
    fs::remove_all(dir);
    fs::copy(content, dir, fs::copy_options::recursive);
    ASSERT_TRUE(font_fixture::blankGlyph(dir + "/font/NanumGothicBold.ttf", c.character));
    EXPECT_EQ(boot(dir), 3) << err.str();
    EXPECT_NE(err.str().find(std::string("font/NanumGothicBold.ttf: the glyph for ") + code + " is empty"),
              std::string::npos)
        << err.str();
  }
  fs::remove_all(dir);
  EXPECT_EQ(boot(content), 0) << "the built content is whole: " << err.str();
}

}  // namespace
