// The game on a save record it cannot read: it plays on the defaults for the run, says so once,
// and never replaces the record, so what the record holds is still there for a later run; a
// named pipe in the record's place never stops the start.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Global.h"
#include "Global_STATUS.h"
#include "Title.h"
#include "core/log.h"
#include "file_faults.h"
#include "game_fixture.h"

namespace {

struct UnreadableCase {
  const char* name;
  std::function<void(const std::string& record)> make;
  bool needsPermissions = false;
  std::optional<int> storedStage = std::nullopt;  // what the record still holds after the run
};

void PrintTo(const UnreadableCase& c, std::ostream* os) { *os << c.name; }

class UnreadableRecord : public GameTest, public testing::WithParamInterface<UnreadableCase> {
 protected:
  // Boots, plays a little (music off at the title, then room 1, which raises the stage from 0 to
  // 1) and ends the game; the record and its folder stay exactly as they were.
  void play() {
    const std::string record = saveDir + "/info.rec";
    const auto before = file_faults::snapshot(saveDir);
    std::vector<std::string> saveLines;
    eng::setLogSink([&](const std::string& line) {
      if (line.find("save record") != std::string::npos) saveLines.push_back(line);
    });
    ASSERT_TRUE(file_faults::endsWithoutAWriter([&] { start(); }, record)) << "the start waited on the record";
    ASSERT_TRUE(game->bootToTitle());
    EXPECT_EQ(Global::so->stage(), 0);
    EXPECT_EQ(Global::so->ads(), 0);
    EXPECT_TRUE(Global::so->sound());
    EXPECT_TRUE(Global::so->effect());

    const auto speaker = Global::_title->btn_speaker;
    tapOn(speaker);
    EXPECT_FALSE(Global::so->sound()) << "the switch works for this run";
    EXPECT_FALSE(speaker->enabled);
    enterFresh(1, 0);
    EXPECT_EQ(Global_STATUS::STATUS, 1);
    EXPECT_EQ(Global::so->stage(), 1) << "room 1 opens the level select for this run";
    game.reset();
    eng::setLogSink(nullptr);

    ASSERT_EQ(saveLines.size(), 1u) << "said once; then " << saveLines.back();
    EXPECT_NE(saveLines[0].find(record), std::string::npos) << saveLines[0];
    EXPECT_EQ(file_faults::snapshot(saveDir), before);
  }
};

TEST_P(UnreadableRecord, PlaysOnTheDefaultsAndLeavesTheRecordAsItIs) {
  const UnreadableCase& c = GetParam();
  const std::string record = saveDir + "/info.rec";
  c.make(record);
  if (c.needsPermissions)
    file_faults::runWithPermissionBits([this] { play(); }, {saveDir});
  else
    play();
  if (c.storedStage) {
    ::chmod(record.c_str(), 0600);  // as its owner may read it again
    EXPECT_EQ(eng::SaveRecord(saveDir, "info").getInt("stage"), c.storedStage);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, UnreadableRecord,
    testing::Values(
        // As after one start under sudo: a record that the player may not read (here its owner
        // may only write it; under root the game plays as another user).
        UnreadableCase{"a_record_the_player_may_not_read",
                       [](const std::string& record) {
                         std::ofstream(record) << "# thirty-rooms save record v1\nstage=12\nsound=true\n";
                         ASSERT_EQ(::chmod(record.c_str(), 0200), 0);
                       },
                       true, 12},
        UnreadableCase{"a_named_pipe",
                       [](const std::string& record) { ASSERT_EQ(::mkfifo(record.c_str(), 0600), 0); }},
        UnreadableCase{"a_folder",
                       [](const std::string& record) {
                         std::filesystem::create_directories(record + "/inside");
                       }}),
    [](const testing::TestParamInfo<UnreadableCase>& info) { return std::string(info.param.name); });

}  // namespace
