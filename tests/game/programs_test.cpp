// The two programs at their edges, run as programs: options without a value or with an empty
// one, output that nobody reads, and the desktop game with no display to show its window on.
// Every run has a bounded wait, so one that would run on for good fails instead.
#include <gtest/gtest.h>
#include <signal.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <fstream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "bounded_child.h"
#include "game_fixture.h"

namespace fs = std::filesystem;

namespace {

// Sets (a value) or unsets (nullopt) environment variables for as long as it lives; the programs
// started meanwhile inherit them.
class ScopedEnv {
 public:
  explicit ScopedEnv(const std::vector<std::pair<std::string, std::optional<std::string>>>& changes) {
    for (const auto& [name, value] : changes) {
      const char* old = std::getenv(name.c_str());
      saved_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
      if (value) setenv(name.c_str(), value->c_str(), 1);
      else unsetenv(name.c_str());
    }
  }
  ~ScopedEnv() {
    for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
      if (it->second) setenv(it->first.c_str(), it->second->c_str(), 1);
      else unsetenv(it->first.c_str());
    }
  }

 private:
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

class ProgramsTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    if (IsSkipped()) return;
    work = saveDir + "-work";
    fs::create_directories(work + "/empty");
    script = work + "/print.replay";
    std::ofstream(script) << "print\n";
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(work, ec);
    GameTest::TearDown();
  }
  // The save record's folder holds the record: the game is up and playing.
  std::function<bool()> recordWritten() {
    return [dir = saveDir] { return fs::exists(dir + "/info.rec"); };
  }
  std::string work, script;
};

// A value option at the end of the line needs its value; an empty value would mean the current
// folder (the desktop game) or a temporary one (the replay tool), so it is refused too. Either
// way the program says which option and stops with exit 2 before anything runs.
TEST_F(ProgramsTest, AnOptionWithoutAValueOrWithAnEmptyOneIsRefusedByName) {
  struct Case {
    const char* program;
    std::vector<std::string> args;
    int rc;
    std::string says;
  };
  const std::string game = TR_DESKTOP_GAME;
  const Case cases[] = {
      {TR_DESKTOP_GAME, {"--save-dir"}, 2, "option '--save-dir' needs a value"},
      {TR_DESKTOP_GAME, {"--content"}, 2, "option '--content' needs a value"},
      {TR_DESKTOP_GAME, {"--fullscreen", "--save-dir"}, 2, "option '--save-dir' needs a value"},
      {TR_DESKTOP_GAME, {"--save-dir", ""}, 2, "option '--save-dir' needs a folder, not an empty value"},
      {TR_DESKTOP_GAME, {"--content", ""}, 2, "option '--content' needs a folder, not an empty value"},
      {TR_DESKTOP_GAME, {"--sound-off"}, 2, "unknown option '--sound-off'"},
      {TR_DESKTOP_GAME, {"--help"}, 0, "usage: thirty-rooms"},
      {TR_REPLAY_TOOL, {"--save-dir"}, 2, "option '--save-dir' needs a value"},
      {TR_REPLAY_TOOL, {"--shots"}, 2, "option '--shots' needs a value"},
      {TR_REPLAY_TOOL, {"--content"}, 2, "option '--content' needs a value"},
      {TR_REPLAY_TOOL, {script, "--save-dir"}, 2, "option '--save-dir' needs a value"},
      {TR_REPLAY_TOOL, {"--save-dir", "", script}, 2, "option '--save-dir' needs a folder, not an empty value"},
      {TR_REPLAY_TOOL, {"--shots", "", script}, 2, "option '--shots' needs a folder, not an empty value"},
      {TR_REPLAY_TOOL, {"--content", "", script}, 2, "option '--content' needs a folder, not an empty value"},
      {TR_REPLAY_TOOL, {"--check", script}, 2, "unexpected argument '--check'"},
      {TR_REPLAY_TOOL, {"--save-dir", saveDir, script}, 0, "status=0"},
  };
  // A desktop game that took the line would stop at once on the empty content folder (exit 3).
  ScopedEnv env({{"THIRTY_ROOMS_SAVE_DIR", saveDir},
                 {"SDL_VIDEODRIVER", "dummy"},
                 {"SDL_AUDIODRIVER", "dummy"}});
  for (const Case& c : cases) {
    std::vector<std::string> argv{c.program};
    std::string line = c.program == game ? "thirty-rooms" : "thirty-rooms-replay";
    for (const std::string& a : c.args) {
      argv.push_back(a);
      line += " '" + a + "'";
    }
    SCOPED_TRACE(line);
    // The replay tool plays the built content; the desktop game never gets that far.
    ScopedEnv content({{"THIRTY_ROOMS_CONTENT", c.program != game ? this->content : work + "/empty"}});
    std::string output;
    int rc = bounded::program(argv, output);
    EXPECT_EQ(rc, c.rc) << output;
    EXPECT_NE(output.find(c.says), std::string::npos) << output;
  }
}

// Output nobody reads (`thirty-rooms 2>&1 | head -c 20` once head has gone) must not end either
// program: SIGPIPE is ignored, a trace line that cannot be written is dropped, and each program
// ends as it would have, with its own exit code.
TEST_F(ProgramsTest, OutputNobodyReadsDoesNotEndEitherProgram) {
  {
    SCOPED_TRACE("the desktop game: traces its renderer, then plays until told to end");
    ScopedEnv env({{"SDL_VIDEODRIVER", "dummy"}, {"SDL_AUDIODRIVER", "dummy"}});
    int rc = bounded::programIntoClosedPipe({TR_DESKTOP_GAME, "--content", content, "--save-dir", saveDir},
                                            recordWritten());
    EXPECT_NE(rc, 128 + SIGPIPE) << "a write nobody reads ended the game";
    EXPECT_EQ(rc, 0) << "the game did not play on to its end (SIGTERM ends it as closing the window does)";
  }
  {
    SCOPED_TRACE("the replay tool: prints, then reports a failed expectation");
    const std::string failing = work + "/failing.replay";
    std::ofstream(failing) << "print\nexpect status 5\nprint\n";
    int rc = bounded::programIntoClosedPipe({TR_REPLAY_TOOL, "--content", content, "--shots", work, failing});
    EXPECT_NE(rc, 128 + SIGPIPE) << "a write nobody reads ended the tool";
    EXPECT_EQ(rc, 1) << "the tool did not end with the failed expectation's code";
  }
}

// With no display to open a window on, SDL still starts its window-less drivers; the game must
// not run invisibly on one it was not asked for. Asked for one (as tests and tools do), it runs.
// (Asking for "offscreen" runs the same way, but its GL stack leaks under the leak checker.)
TEST_F(ProgramsTest, WithNoDisplayTheGameSaysSoAndStopsUnlessAskedForAWindowlessDriver) {
  struct Case {
    const char* name;
    std::optional<std::string> driver;  // SDL_VIDEODRIVER
    int rc;
    const char* says;
  };
  const Case cases[] = {
      {"no driver asked for", std::nullopt, 5, "no display found"},
      {"an empty SDL_VIDEODRIVER asks for none", std::string(""), 5, "no display found"},
      {"the dummy driver asked for", std::string("dummy"), 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::error_code ec;
    fs::remove(saveDir + "/info.rec", ec);
    ScopedEnv env({{"DISPLAY", std::nullopt},
                   {"WAYLAND_DISPLAY", std::nullopt},
                   {"SDL_VIDEODRIVER", c.driver},
                   {"SDL_AUDIODRIVER", "dummy"}});
    std::string output;
    // A game that plays is told to end once it has written its record.
    int rc = bounded::program({TR_DESKTOP_GAME, "--content", content, "--save-dir", saveDir}, output,
                              bounded::kLimitSeconds, recordWritten());
    EXPECT_NE(rc, bounded::kHung) << "the game ran on with no window";
    EXPECT_EQ(rc, c.rc) << output;
    EXPECT_NE(output.find(c.says), std::string::npos) << output;
    if (c.rc == 5) {
      EXPECT_NE(output.find("DISPLAY"), std::string::npos) << "the message says what to set: " << output;
      EXPECT_FALSE(fs::exists(saveDir + "/info.rec")) << "the game played on although it stopped";
    }
  }
}

}  // namespace
