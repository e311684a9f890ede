// The replay tool as a script author meets it: every number is read once, with its range, so a
// malformed line stops the run (exit 2) before anything plays; a shot lands in the shots folder
// only; and a game whose own files are missing or broken is refused at start (exit 3), naming
// the first such file.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "bounded_child.h"
#include "game_fixture.h"
#include "replay.h"

namespace fs = std::filesystem;

namespace {

class ReplayToolTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    if (IsSkipped()) return;
    work = saveDir + "-work";
    fs::create_directories(work);
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(work, ec);
    GameTest::TearDown();
  }
  // Runs a script of these lines; the output and messages are kept.
  int run(const std::string& lines, const std::string& contentDir = "") {
    std::string path = work + "/script.replay";
    std::ofstream(path, std::ios::trunc) << lines;
    ReplayOptions opt;
    opt.contentDir = contentDir.empty() ? content : contentDir;
    opt.shotsDir = work + "/shots/deeper";
    opt.checkInvariants = true;
    out.str(""), err.str("");
    return runReplay(path, opt, out, err);
  }
  std::string work;
  std::ostringstream out, err;
};

TEST_F(ReplayToolTest, AMalformedLineStopsTheRunBeforeAnythingPlays) {
  const char* lines[] = {
      "save stage .5e1", "save stage 1e3", "save stage 0x10", "save stage 1e10", "save stage inf",
      "save stage 2147483648", "save stage -2147483649", "save stage 12.0", "save stage +3", "save stage",
      "save ads nan", "save sound yes", "save level 3",
      "wait 1e12", "wait 600001", "wait -1", "wait inf", "wait 1e3", "wait", "wait 10 20",
      "tap 1e2 10", "tap 10", "tap 10 nan", "down 10001 0", "drag 1 2 3", "move 0x10 5",
      "expect status 1e1", "expect status 100", "expect save stage x", "expect save sound 1",
      "expect hints 3", "expect hints", "expect turn -1", "expect turn 1 2",
      "shot ../../escaped", "shot /tmp/escaped", "shot a/b", "shot .hidden", "shot", "shot a b",
      "ads third ready", "clear", "back now", "fly 1 2",
  };
  for (const char* line : lines) {
    SCOPED_TRACE(line);
    // The first line would leave a picture if anything ran.
    EXPECT_EQ(run(std::string("shot before\n") + line + "\nprint\n"), 2);
    EXPECT_NE(err.str().find("script.replay:2: malformed line"), std::string::npos) << err.str();
    EXPECT_EQ(out.str(), "");
    EXPECT_FALSE(fs::exists(work + "/shots/deeper/before.png"));
  }
  EXPECT_FALSE(fs::exists(work + "/escaped.png"));
  EXPECT_FALSE(fs::exists("/tmp/escaped.png"));
}

TEST_F(ReplayToolTest, AScriptThatIsNoFileStopsTheRunAsAMissingOneDoes) {
  struct Case {
    const char* name;
    std::string path;
    const char* says;
  };
  fs::create_directories(work + "/a-folder");
  const Case cases[] = {
      {"no such file", work + "/absent.replay", "cannot open script"},
      {"a folder", work + "/a-folder", "is a folder"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ReplayOptions opt;
    opt.contentDir = content;
    opt.shotsDir = work + "/shots";
    out.str(""), err.str("");
    EXPECT_EQ(runReplay(c.path, opt, out, err), 2);
    EXPECT_NE(err.str().find(c.says), std::string::npos) << err.str();
    EXPECT_NE(err.str().find(c.path), std::string::npos) << err.str();
  }
}

TEST_F(ReplayToolTest, NumbersReadTheSameWhenCheckedAndWhenRun) {
  // Each saved value reads back as written: nothing is cut to its leading digits.
  ASSERT_EQ(run("wait 2500.5\n"
                "save stage 12\nexpect save stage 12\n"
                "save stage -7\nexpect save stage 0\n"
                "save stage 2147483647\nexpect save stage 31\n"
                "save stage -2147483648\nexpect save stage 0\n"
                "save ads 3\nexpect save ads 3\n"
                "save sound false\nexpect save sound false\nsave sound true\n"
                "tap -5.5 10000\nexpect status 61\n"
                "shot plain-name_1.x\n"),
            0)
      << err.str();
  EXPECT_TRUE(fs::exists(work + "/shots/deeper/plain-name_1.x.png"));
}

// --- The game's own files --------------------------------------------------------------------

uint32_t crc(const std::string& bytes) {
  uint32_t c = 0xFFFFFFFFu;
  for (unsigned char b : bytes) {
    c ^= b;
    for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
  }
  return c ^ 0xFFFFFFFFu;
}

std::string readAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeAll(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Spoils the picture data of a PNG but keeps every chunk whole with a right checksum: only
// decoding finds it.
void spoilPictureData(const std::string& path) {
  std::string s = readAll(path);
  size_t at = s.find("IDAT");
  ASSERT_NE(at, std::string::npos);
  const size_t start = at - 4;
  const uint32_t len = (uint32_t(uint8_t(s[start])) << 24) | (uint32_t(uint8_t(s[start + 1])) << 16) |
                       (uint32_t(uint8_t(s[start + 2])) << 8) | uint32_t(uint8_t(s[start + 3]));
  for (uint32_t i = 2; i < len; ++i) s[at + 4 + i] = static_cast<char>(0xA5 ^ i);
  uint32_t c = crc(s.substr(at, 4 + len));
  for (int k = 0; k < 4; ++k) s[at + 4 + len + k] = static_cast<char>(c >> (24 - 8 * k));
  writeAll(path, s);
}

// Removes the one line that holds `marker`.
void dropLine(const std::string& path, const std::string& marker) {
  std::istringstream in(readAll(path));
  std::string out, line;
  int dropped = 0;
  while (std::getline(in, line)) {
    if (line.find(marker) != std::string::npos) {
      ++dropped;
      continue;
    }
    out += line + "\n";
  }
  ASSERT_EQ(dropped, 1) << marker << " in " << path;
  writeAll(path, out);
}

// Zeroes one table of a font file, keeping the file's length and table directory.
void wipeFontTable(const std::string& path, const std::string& tag) {
  std::string s = readAll(path);
  auto be = [&](size_t at) {
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v = (v << 8) | uint8_t(s[at + i]);
    return v;
  };
  const size_t tables = (uint8_t(s[4]) << 8) | uint8_t(s[5]);
  for (size_t i = 0; i < tables; ++i) {
    const size_t rec = 12 + 16 * i;
    if (s.compare(rec, 4, tag) != 0) continue;
    std::fill(s.begin() + be(rec + 8), s.begin() + be(rec + 8) + be(rec + 12), '\0');
    writeAll(path, s);
    return;
  }
  FAIL() << "no table " << tag << " in " << path;
}

TEST_F(ReplayToolTest, MissingOrBrokenContentStopsTheRunNamingTheFile) {
  struct Case {
    const char* name;
    std::function<void(const std::string& dir)> spoil;
    const char* names;  // what the message must name
  };
  const Case cases[] = {
      {"an empty content folder",
       [](const std::string& d) {
         fs::remove_all(d);
         fs::create_directories(d);
       },
       "font/NanumGothicBold.ttf"},
      {"no font", [](const std::string& d) { fs::remove(d + "/font/NanumGothicBold.ttf"); }, "font/NanumGothicBold.ttf"},
      {"a font that is not one", [](const std::string& d) { writeAll(d + "/font/NanumGothicBold.ttf", "hello"); },
       "NanumGothicBold.ttf: not a font"},
      {"no string file", [](const std::string& d) { fs::remove(d + "/font/resource_kr.xml"); }, "font/resource_kr.xml"},
      {"a cut-off string file",
       [](const std::string& d) {
         std::string s = readAll(d + "/font/resource_kr.xml");
         writeAll(d + "/font/resource_kr.xml", s.substr(0, s.size() / 2));
       },
       "font/resource_kr.xml: not well-formed"},
      {"a cut-off picture",
       [](const std::string& d) {
         std::string s = readAll(d + "/pictures/img_level.png");
         writeAll(d + "/pictures/img_level.png", s.substr(0, s.size() / 2));
       },
       "pictures/img_level.png: cut off"},
      {"a missing boot picture", [](const std::string& d) { fs::remove(d + "/boot/rose2.png"); }, "boot/rose2.png"},
      {"a frame outside its picture",
       [](const std::string& d) {
         std::string s = readAll(d + "/atlases/xml_open.xml");
         size_t at = s.find("x=\"");
         s.replace(at, 3, "x=\"9999");
         writeAll(d + "/atlases/xml_open.xml", s);
       },
       "xml_open.xml: frame"},
      {"a missing sound", [](const std::string& d) { fs::remove(d + "/sound/sound_knock.mp3"); }, "sound/sound_knock.mp3"},
      // A frame list that lost a frame the game draws: room 28's letter tiles.
      {"a frame missing from a frame list",
       [](const std::string& d) { dropLine(d + "/atlases/xml_stage28.xml", "name=\"button.png\""); },
       "atlases/xml_stage28.xml: no frame 'button.png'"},
      {"a frame missing from the whirlwind's frame list",
       [](const std::string& d) { dropLine(d + "/atlases/xml_tornado.xml", "name=\"tornado05.png\""); },
       "atlases/xml_tornado.xml: no frame 'tornado05.png'"},
      // Keys the game builds from numbers, a sub-caption and a story line.
      {"a hint line missing from the string file",
       [](const std::string& d) { dropLine(d + "/font/resource_kr.xml", "key=\"hint12_001\""); },
       "font/resource_kr.xml: no entry for the key 'hint12_001'"},
      {"a paper note line missing",
       [](const std::string& d) { dropLine(d + "/font/resource_kr.xml", "key=\"talk30_015\""); },
       "no entry for the key 'talk30_015'"},
      {"a sub-caption missing", [](const std::string& d) { dropLine(d + "/font/resource_kr.xml", "key=\"title_028_1\""); },
       "no entry for the key 'title_028_1'"},
      {"an ending line missing", [](const std::string& d) { dropLine(d + "/font/resource_kr.xml", "key=\"stage1_038\""); },
       "no entry for the key 'stage1_038'"},
      {"a cut-off font",
       [](const std::string& d) {
         std::string s = readAll(d + "/font/NanumGothicBold.ttf");
         writeAll(d + "/font/NanumGothicBold.ttf", s.substr(0, s.size() / 2));
       },
       "NanumGothicBold.ttf: cut off"},
      // Whole tables with the outlines wiped: only drawing with the font finds it.
      {"a font whose outlines are wiped", [](const std::string& d) { wipeFontTable(d + "/font/NanumGothicBold.ttf", "glyf"); },
       "NanumGothicBold.ttf: the glyph for"},
      // Whole chunks with bad picture data pass the check at start; loading finds it.
      {"a picture that does not decode", [](const std::string& d) { spoilPictureData(d + "/pictures/btn_start.png"); },
       "pictures/btn_start.png"},
  };
  const std::string script = "wait 3000\nexpect status 61\n";
  ASSERT_EQ(run(script), 0) << err.str();  // the built content is whole
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string dir = work + "/content";
    fs::remove_all(dir);
    fs::copy(content, dir, fs::copy_options::recursive);
    ASSERT_NO_FATAL_FAILURE(c.spoil(dir));
    EXPECT_EQ(run(script, dir), 3);
    EXPECT_NE(err.str().find(c.names), std::string::npos) << err.str();
  }
}

// A named pipe in the place of any of the game's files: the tool, run as a program, refuses it
// at once (exit 3), naming the file, where it used to wait on the pipe for good.
TEST_F(ReplayToolTest, ANamedPipeInPlaceOfAContentFileIsRefusedNotWaitedOn) {
  const char* files[] = {
      "pictures/img_level.png", "boot/rose2.png",     "atlases/xml_stage28.xml", "font/resource_kr.xml",
      "font/NanumGothicBold.ttf", "sound/bgm_title.mp3",
  };
  const std::string script = work + "/boot.replay";
  std::ofstream(script) << "wait 3000\nexpect status 61\n";
  for (const char* file : files) {
    SCOPED_TRACE(file);
    const std::string dir = work + "/content";
    fs::remove_all(dir);
    fs::copy(content, dir, fs::copy_options::recursive);
    fs::remove(dir + "/" + file);
    ASSERT_EQ(mkfifo((dir + "/" + file).c_str(), 0600), 0);
    std::string output;
    int rc = bounded::program({TR_REPLAY_TOOL, "--content", dir, "--shots", work + "/shots", script}, output);
    EXPECT_NE(rc, bounded::kHung) << "the tool waited on the pipe";
    EXPECT_EQ(rc, 3) << output;
    EXPECT_NE(output.find(std::string(file) + ": not a regular file (a named pipe)"), std::string::npos) << output;
  }
}

// --- Scripts the tool cannot really read, and shots it cannot write -------------------------

// The tool run as a program, as a shell starts it: `command` is a bash line in which "$0" is the
// tool, "$1" the content folder and "$2" the shots folder. Outside the sanitizer build the run
// gets a bound on its memory, so a script read without bounds fails the case instead of taking
// the machine's memory.
int runTool(const std::string& command, const std::string& content, const std::string& shots, std::string& output) {
#if defined(__SANITIZE_ADDRESS__)
  const std::string bound;
#else
  const std::string bound = "ulimit -v 4000000 && ";
#endif
  return bounded::program({"/bin/bash", "-c", bound + command, TR_REPLAY_TOOL, content, shots}, output);
}

// Each of these used to run as an empty script and pass (or hang, or grow without end); each is
// now refused with exit 2 and what went wrong, before anything plays. Pipes and a byte-order mark
// read as the script they carry.
TEST_F(ReplayToolTest, AScriptThatCannotReallyBeReadIsRefusedAndPipesStillWork) {
  struct Case {
    const char* name;
    std::string file;     // written to work/script.replay first, when not empty
    std::string command;  // the bash line
    int rc;
    const char* says;
  };
  const std::string tool = "exec \"$0\" --content \"$1\" --shots \"$2\" ";
  const std::string script = work + "/script.replay";
  const Case cases[] = {
      {"a read that fails (EIO)", "", tool + "/proc/self/mem", 2,
       "cannot read script '/proc/self/mem': Input/output error"},
      {"/dev/null: no command at all", "", tool + "/dev/null", 2, "'/dev/null' holds no command"},
      {"only comments and blank lines", "# nothing\n\n   # to do\n", tool + script, 2, "holds no command"},
      {"/dev/zero: one endless line", "", tool + "/dev/zero", 2, "/dev/zero:1: line longer than 4096 bytes"},
      {"a line just over the bound", "print\n# " + std::string(4095, 'x') + "\nprint\n", tool + script, 2,
       "script.replay:2: line longer than 4096 bytes"},
      {"an endless stream of short lines", "", "yes '# again' | " + tool + "/dev/stdin", 2,
       "'/dev/stdin' is longer than 8 MiB"},
      {"a script through <(...)", "", tool + "<(printf 'wait 3000\\nprint\\n')", 0, "status=61"},
      {"a script on /dev/stdin", "", "printf 'wait 3000\\nprint\\n' | " + tool + "/dev/stdin", 0, "status=61"},
      {"a byte-order mark at the start", "\xEF\xBB\xBFwait 3000\nexpect status 61\nprint\n", tool + script, 0,
       "status=61"},
      {"a line as long as the bound", "# " + std::string(4094, 'x') + "\nprint\n", tool + script, 0, "status=0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (!c.file.empty()) std::ofstream(script, std::ios::binary | std::ios::trunc) << c.file;
    std::string output;
    int rc = runTool(c.command, content, work + "/shots", output);
    EXPECT_NE(rc, bounded::kHung) << "the tool never ended";
    EXPECT_EQ(rc, c.rc) << output;
    EXPECT_NE(output.find(c.says), std::string::npos) << output;
  }
}

// A shot whose file name is taken by a named pipe (read or not) or a folder is refused (exit 2,
// as for any shot that cannot be written), never waited on, and what was there stays.
TEST_F(ReplayToolTest, AShotWhoseNameIsTakenByAPipeOrAFolderIsRefused) {
  struct Case {
    const char* name;
    bool fifo;
    std::string before;  // bash run before the tool, in the same shell
    const char* says;
  };
  const std::string shots = work + "/shots";
  const std::string taken = shots + "/taken.png";
  const Case cases[] = {
      {"a named pipe nobody reads", true, "", "not a regular file (a named pipe)"},
      // The tool's own shell holds the pipe open at both ends: a reader that never reads.
      {"a named pipe with a reader", true, "exec 3<>\"$2/taken.png\"; ", "not a regular file (a named pipe)"},
      {"a folder", false, "", "not a regular file (a folder)"},
  };
  std::ofstream(work + "/shot.replay") << "shot taken\nprint\n";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(shots);
    fs::create_directories(shots);
    if (c.fifo) ASSERT_EQ(mkfifo(taken.c_str(), 0600), 0);
    else fs::create_directories(taken + "/inside");
    std::string output;
    int rc = runTool(c.before + "exec \"$0\" --content \"$1\" --shots \"$2\" " + work + "/shot.replay", content,
                     shots, output);
    EXPECT_NE(rc, bounded::kHung) << "the tool waited on the pipe";
    EXPECT_EQ(rc, 2) << output;
    EXPECT_NE(output.find("shot.replay:1: cannot write " + taken + ": " + c.says), std::string::npos) << output;
    EXPECT_EQ(output.find("status="), std::string::npos) << "the script went on after the refused shot";
    EXPECT_TRUE(c.fifo ? fs::is_fifo(taken) : fs::is_directory(taken + "/inside"));
  }
}

}  // namespace
