// The save record: what survives between runs, what a damaged or unreadable file reads as, how
// writes fail, and the claim that keeps one game per save folder.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <climits>
#include <cstring>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <set>
#include <thread>

#include "core/log.h"
#include "file_faults.h"
#include "services/services.h"
#include "temp_dir.h"

using eng::SaveRecord;
using file_faults::runWithPermissionBits;
using file_faults::snapshot;
using testutil::readBytes;
using testutil::TempDir;
using testutil::writeBytes;
using Values = std::map<std::string, SaveRecord::Value>;

namespace {

const std::string kHeader = "# thirty-rooms save record v1\n";

// Captures the trace for the length of a test.
class LogCapture {
 public:
  // The sink captures this object's address, so the object must stay put while it is installed and
  // must outlive any record that may still log. Tests create it before their records, and the
  // destructor takes the sink out before lines is gone.
  LogCapture() {
    eng::setLogSink([this](const std::string& line) { lines.push_back(line); });
  }
  ~LogCapture() { eng::setLogSink(nullptr); }
  std::vector<std::string> lines;
};

// Lists the names directly in the folder, not below it. The error_code overload turns a folder
// that is missing or can't be opened into an empty set instead of an exception, so an empty result
// alone does not prove the folder exists.
std::set<std::string> folderEntries(const std::string& dir) {
  std::set<std::string> names;
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator(dir, ec)) names.insert(e.path().filename().string());
  return names;
}

// Turns values into text so that a failed comparison prints something readable. The type stays
// visible: a bool true gives sound=true and an int 1 gives sound=1, so the two never compare
// equal. The map's key order makes equal maps give equal text.
std::string describe(const Values& v) {
  std::string s;
  for (const auto& [k, val] : v) {
    s += k + "=";
    if (const bool* b = std::get_if<bool>(&val))
      s += *b ? "true" : "false";
    else
      s += std::to_string(std::get<int>(val));
    s += " ";
  }
  return s.empty() ? "(empty)" : s;
}

}  // namespace

// --- Round trip ------------------------------------------------------------------------------

TEST(SaveRecord, ValuesSurviveIntoASecondRecordOnTheSameFolder) {
  struct Set {
    std::string key;
    SaveRecord::Value value;
  };
  // The sets are applied in order, so expected holds the last value per key together with its
  // type. In the row that swaps types, sound goes from int 1 to true and effect from false to int
  // 0.
  struct Case {
    const char* name;
    std::vector<Set> sets;
    Values expected;
  };
  const Case cases[] = {
      {"the four game fields",
       {{"stage", 12}, {"ads", 3}, {"sound", false}, {"effect", true}},
       {{"stage", 12}, {"ads", 3}, {"sound", false}, {"effect", true}}},
      {"int limits and zero", {{"lo", INT_MIN}, {"hi", INT_MAX}, {"zero", 0}, {"neg", -7}},
       {{"lo", INT_MIN}, {"hi", INT_MAX}, {"zero", 0}, {"neg", -7}}},
      {"last assignment wins", {{"stage", 1}, {"stage", 2}, {"stage", 31}}, {{"stage", 31}}},
      {"an int turned bool and a bool turned int",
       {{"sound", 1}, {"sound", true}, {"effect", false}, {"effect", 0}},
       {{"sound", true}, {"effect", 0}}},
      {"digits and underscores in keys", {{"room_30", 1}, {"_", true}, {"9", -1}},
       {{"room_30", 1}, {"_", true}, {"9", -1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    LogCapture log;
    {
      SaveRecord a(dir.path(), "info");
      for (const Set& s : c.sets) {
        if (const bool* b = std::get_if<bool>(&s.value))
          a.setBool(s.key, *b);
        else
          a.setInt(s.key, std::get<int>(s.value));
        EXPECT_TRUE(a.lastWriteOk());
      }
      EXPECT_EQ(describe(a.values()), describe(c.expected));
    }
    SaveRecord b(dir.path(), "info");
    EXPECT_EQ(describe(b.values()), describe(c.expected));
    for (const auto& [key, value] : c.expected) {
      EXPECT_TRUE(b.has(key)) << key;
      if (const bool* v = std::get_if<bool>(&value)) {
        EXPECT_EQ(b.getBool(key), std::optional<bool>(*v)) << key;
        EXPECT_EQ(b.getInt(key), std::nullopt) << key << " is not an int";
      } else {
        EXPECT_EQ(b.getInt(key), std::optional<int>(std::get<int>(value))) << key;
        EXPECT_EQ(b.getBool(key), std::nullopt) << key << " is not a bool";
      }
    }
    // The message is evaluated only when the check fails, that is when there is a first line, so
    // front() is never called on an empty list.
    EXPECT_TRUE(log.lines.empty()) << log.lines.front();
  }
}

TEST(SaveRecord, FileIsTheHeaderThenSortedKeyValueLines) {
  TempDir dir;
  SaveRecord r(dir.path(), "info");
  r.setInt("stage", 3);
  r.setBool("sound", true);
  r.setInt("ads", -2);
  r.setBool("effect", false);
  EXPECT_EQ(r.path(), dir / "info.rec");
  EXPECT_EQ(readBytes(dir / "info.rec"), kHeader + "ads=-2\neffect=false\nsound=true\nstage=3\n");
}

TEST(SaveRecord, FreshFolderHoldsNothingAndIsNotTouchedByReading) {
  const char* folders[] = {"", "deeper/still"};  // an existing empty folder, and one that is not there yet
  for (const char* sub : folders) {
    SCOPED_TRACE(sub);
    TempDir root;
    std::string dir = *sub ? root / sub : root.path();
    LogCapture log;
    SaveRecord r(dir, "info");
    EXPECT_TRUE(r.values().empty());
    for (const char* key : {"stage", "ads", "sound", "effect"}) {
      EXPECT_FALSE(r.has(key)) << key;
      EXPECT_EQ(r.getInt(key), std::nullopt) << key;
      EXPECT_EQ(r.getBool(key), std::nullopt) << key;
    }
    // The game's own defaults come from the fallbacks.
    EXPECT_EQ(r.getInt("stage", 0), 0);
    EXPECT_EQ(r.getInt("ads", 0), 0);
    EXPECT_TRUE(r.getBool("sound", true));
    EXPECT_TRUE(r.getBool("effect", true));
    EXPECT_TRUE(r.lastWriteOk());
    EXPECT_TRUE(log.lines.empty()) << "a missing record is the first run, not a fault";
    // Listing root rather than dir also catches a created deeper folder in the second case.
    EXPECT_EQ(folderEntries(root.path()).size(), 0u) << "reading must not create files or folders";

    // The first write creates the missing folders.
    r.setInt("stage", 1);
    EXPECT_TRUE(r.lastWriteOk());
    EXPECT_EQ(SaveRecord(dir, "info").getInt("stage"), std::optional<int>(1));
  }
}

TEST(SaveRecord, BadKeysAreIgnoredAndLogged) {
  // Keys are made of lower-case letters, digits and underscores. Some of these would also break
  // the line format: a=b set to 5 would give the line a=b=5, where the key can no longer be told
  // from the value.
  const char* keys[] = {"", "Stage", "stage ", "sta-ge", "a=b", "a\nb", "room.1", "\xed\x95\x9c", "a/b"};
  for (const char* key : keys) {
    SCOPED_TRACE(testing::PrintToString(std::string(key)));
    TempDir dir;
    LogCapture log;
    SaveRecord r(dir.path(), "info");
    r.setInt(key, 5);
    r.setBool(key, true);
    EXPECT_FALSE(r.has(key));
    EXPECT_TRUE(r.values().empty());
    EXPECT_EQ(log.lines.size(), 2u);
    EXPECT_FALSE(std::filesystem::exists(r.path())) << "nothing to write";
    EXPECT_FALSE(SaveRecord::validKey(key));
  }
}

// --- Damaged files ---------------------------------------------------------------------------

struct CorruptCase {
  std::string name;
  std::function<void(const std::string& recordPath)> make;  // puts the damaged record in place
  Values trusted;                                           // what reading it keeps
  size_t logLines;                                          // the trace it leaves
};

// Returns a function that writes these bytes later, when the test has its folder. The copy in the
// capture is needed because the argument is gone by then.
std::function<void(const std::string&)> file(std::string bytes) {
  return [bytes](const std::string& p) { writeBytes(p, bytes); };
}

std::string binaryGarbage() {
  std::mt19937 rng(1234);
  std::string s(4096, '\0');
  for (char& c : s) c = static_cast<char>(rng());
  s[0] = '\x89';  // never a '#'
  return s;
}

std::string tenMegabytes() {
  // Starts as a valid record and grows by eight bytes at a time, ending at 10485766 bytes, just
  // over the limit of 10485760 in the loop. Read line by line it would give stage=3 from the first
  // line, yet the case expects nothing to be kept: the file is refused as a whole.
  std::string s = kHeader;
  while (s.size() < 10 * 1024 * 1024) s += "stage=3\n";
  return s;
}

void PrintTo(const CorruptCase& c, std::ostream* os) { *os << c.name; }

class SaveRecordCorrupt : public testing::TestWithParam<CorruptCase> {};

TEST_P(SaveRecordCorrupt, ReadsAsTheTrustedLinesAndIsReplacedByTheNextWrite) {
  const CorruptCase& c = GetParam();
  TempDir dir;
  const std::string path = dir / "info.rec";
  c.make(path);

  LogCapture log;
  SaveRecord r(dir.path(), "info");
  EXPECT_EQ(describe(r.values()), describe(c.trusted));
  EXPECT_EQ(log.lines.size(), c.logLines);

  // Reading leaves the damaged file as it was; the first set writes a whole, valid record and
  // keeps what it replaces beside it, byte for byte, whenever reading it lost anything.
  const std::string original = readBytes(path);
  const bool damaged = c.logLines > 0 && !original.empty();
  r.setInt("probe", 7);
  EXPECT_TRUE(r.lastWriteOk());
  Values after = c.trusted;
  after["probe"] = 7;
  log.lines.clear();
  SaveRecord again(dir.path(), "info");
  EXPECT_EQ(describe(again.values()), describe(after));
  EXPECT_TRUE(log.lines.empty()) << log.lines.front();
  EXPECT_EQ(readBytes(path).rfind(kHeader, 0), 0u);
  if (damaged) {
    EXPECT_EQ(folderEntries(dir.path()), (std::set<std::string>{"info.rec", "info.rec.bad"}));
    EXPECT_EQ(readBytes(path + ".bad"), original);
  } else {
    EXPECT_EQ(folderEntries(dir.path()), std::set<std::string>{"info.rec"});
  }
  // Later writes replace a good record: the kept copy stays as it was.
  again.setInt("probe", 8);
  if (damaged) EXPECT_EQ(readBytes(path + ".bad"), original);
}

INSTANTIATE_TEST_SUITE_P(
    Files, SaveRecordCorrupt,
    testing::Values(
        CorruptCase{"empty", file(""), {}, 1},
        CorruptCase{"only_newlines", file("\n\n\n"), {}, 1},
        CorruptCase{"wrong_header", file("# some other file v1\nstage=3\n"), {}, 1},
        CorruptCase{"newer_version", file("# thirty-rooms save record v2\nstage=3\n"), {}, 1},
        CorruptCase{"missing_header", file("stage=3\nsound=true\n"), {}, 1},
        CorruptCase{"header_cut_off", file("# thirty-rooms save rec"), {}, 1},
        CorruptCase{"binary_garbage", file(binaryGarbage()), {}, 1},
        CorruptCase{"header_then_binary", file(kHeader + std::string("\0\x01\xff\xfe\n\x80=\x7f\n", 9)), {}, 1},
        CorruptCase{"nul_inside_a_line", file(kHeader + std::string("stage=3\0\nads=1\n", 15)), {{"ads", 1}}, 1},
        CorruptCase{"truncated_last_line", file(kHeader + "stage=12\nsou"), {{"stage", 12}}, 1},
        CorruptCase{"truncated_value", file(kHeader + "stage=12\nads="), {{"stage", 12}}, 1},

        CorruptCase{"stage_abc", file(kHeader + "stage=abc\nads=2\n"), {{"ads", 2}}, 1},
        CorruptCase{"several_bad_lines_one_log",
                    file(kHeader + "stage=abc\nads=2\nSOUND=true\nx\n=4\neffect=yes\nsound=false\n"),
                    {{"ads", 2}, {"sound", false}}, 1},
        CorruptCase{"not_quite_numbers",
                    file(kHeader + "a=+3\nb= 3\nc=3 \nd=-\ne=3=4\nf=0x10\ng=1e3\nh=-12\n"), {{"h", -12}}, 1},
        CorruptCase{"int_overflow", file(kHeader + "stage=2147483648\nads=-2147483649\neffect=true\n"),
                    {{"effect", true}}, 1},
        CorruptCase{"not_quite_booleans", file(kHeader + "a=True\nb=FALSE\nc=1\nd=\n"), {{"c", 1}}, 1},
        CorruptCase{"repeated_key_keeps_the_first", file(kHeader + "stage=4\nstage=9\n"), {{"stage", 4}}, 1},
        CorruptCase{"ten_megabytes", file(tenMegabytes()), {}, 1},
        // Not damage: these read cleanly.
        CorruptCase{"header_only", file(kHeader), {}, 0},
        CorruptCase{"header_without_newline", file("# thirty-rooms save record v1"), {}, 0},
        CorruptCase{"windows_line_ends", file("# thirty-rooms save record v1\r\nstage=3\r\nsound=false\r\n"),
                    {{"stage", 3}, {"sound", false}}, 0},
        // Forms an editor gives a record: it is written whole by a rename, so a last line without
        // its newline is complete.
        CorruptCase{"last_line_without_newline", file(kHeader + "ads=2\nstage=12"), {{"ads", 2}, {"stage", 12}}, 0},
        CorruptCase{"byte_order_mark", file("\xEF\xBB\xBF" + kHeader + "stage=7\n"), {{"stage", 7}}, 0},
        CorruptCase{"mark_crlf_and_no_final_newline",
                    file("\xEF\xBB\xBF# thirty-rooms save record v1\r\nstage=9\r\nads=4"), {{"stage", 9}, {"ads", 4}}, 0},
        CorruptCase{"two_marks_are_not_a_record", file("\xEF\xBB\xBF\xEF\xBB\xBF" + kHeader + "stage=7\n"), {}, 1},
        CorruptCase{"blank_lines_and_comments", file(kHeader + "\n# note\nstage=3\n\n"), {{"stage", 3}}, 0}),
    [](const testing::TestParamInfo<CorruptCase>& info) { return info.param.name; });

TEST(SaveRecord, TheDamagedRecordIsKeptUnderTheFirstFreeName) {
  // Names beside the record that an earlier run (or someone) already took: each stays as it was,
  // and the damaged record goes to the first name that is free, so saving goes on.
  struct Case {
    const char* name;
    std::function<void(const TempDir&)> occupy;
    std::string keptAs;
  };
  const Case cases[] = {
      {"a folder named .bad", [](const TempDir& t) { std::filesystem::create_directories(t / "info.rec.bad/x"); },
       "info.rec.bad.1"},
      {"a copy kept by an earlier run", [](const TempDir& t) { writeBytes(t / "info.rec.bad", "older damage\n"); },
       "info.rec.bad.1"},
      {".bad and .bad.1 taken",
       [](const TempDir& t) {
         std::filesystem::create_directories(t / "info.rec.bad");
         writeBytes(t / "info.rec.bad.1", "older damage\n");
       },
       "info.rec.bad.2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const std::string damaged = "stage=9\nno header above\n";
    writeBytes(dir / "info.rec", damaged);
    c.occupy(dir);
    auto taken = snapshot(dir.path());
    taken.erase("info.rec");

    LogCapture log;
    SaveRecord r(dir.path(), "info");
    r.setInt("stage", 1);
    EXPECT_TRUE(r.lastWriteOk()) << log.lines.back();
    r.setBool("sound", false);
    EXPECT_TRUE(r.lastWriteOk()) << log.lines.back();
    EXPECT_EQ(readBytes(dir / c.keptAs), damaged);
    const auto after = snapshot(dir.path());
    for (const auto& [name, look] : taken) {
      auto it = after.find(name);
      EXPECT_TRUE(it != after.end() && it->second == look) << name << " was touched";
    }
    EXPECT_EQ(describe(SaveRecord(dir.path(), "info").values()), describe(Values{{"stage", 1}, {"sound", false}}));
  }
}

// --- Records that cannot be read ---------------------------------------------------------------

struct UnreadableCase {
  std::string name;
  std::function<void(const TempDir&)> make;  // puts what cannot be read in the record's place
  bool needsPermissions = false;
  // Where the owner mends it by hand: what a later run then reads.
  std::function<void(const TempDir&)> mend = nullptr;
  Values mended = {};
};

void PrintTo(const UnreadableCase& c, std::ostream* os) { *os << c.name; }

class SaveRecordUnreadable : public testing::TestWithParam<UnreadableCase> {};

void checkUnreadable(const UnreadableCase& c);

TEST_P(SaveRecordUnreadable, GivesTheDefaultsForTheRunAndIsNeverTouched) {
  const UnreadableCase& c = GetParam();
  if (c.needsPermissions) runWithPermissionBits([&] { checkUnreadable(c); });
  else checkUnreadable(c);
}

void checkUnreadable(const UnreadableCase& c) {
  TempDir dir;
  c.make(dir);
  const auto before = snapshot(dir.path());
  LogCapture log;
  std::unique_ptr<SaveRecord> r;
  ASSERT_TRUE(file_faults::endsWithoutAWriter([&] { r = std::make_unique<SaveRecord>(dir.path(), "info"); },
                                              dir / "info.rec"))
      << "reading the record waited for a writer";
  EXPECT_TRUE(r->values().empty()) << describe(r->values());
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_NE(log.lines[0].find(dir / "info.rec"), std::string::npos) << log.lines[0];

  // The run goes on with its own values, held in memory; no write reaches the folder, and the
  // log has said it once.
  r->setInt("stage", 0);
  EXPECT_FALSE(r->lastWriteOk());
  r->setInt("stage", 1);
  r->setBool("sound", false);
  EXPECT_FALSE(r->lastWriteOk());
  EXPECT_EQ(describe(r->values()), describe(Values{{"stage", 1}, {"sound", false}}));
  EXPECT_EQ(log.lines.size(), 1u) << log.lines.back();
  r.reset();
  EXPECT_EQ(snapshot(dir.path()), before);

  if (c.mend) {
    c.mend(dir);
    EXPECT_EQ(describe(SaveRecord(dir.path(), "info").values()), describe(c.mended));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, SaveRecordUnreadable,
    testing::Values(
        // As after one start under another user: a record its player may not read.
        UnreadableCase{"no_read_permission",
                       [](const TempDir& t) {
                         writeBytes(t / "info.rec", kHeader + "stage=12\nsound=false\n");
                         ::chmod((t / "info.rec").c_str(), 0200);
                       },
                       true, [](const TempDir& t) { ::chmod((t / "info.rec").c_str(), 0600); },
                       Values{{"stage", 12}, {"sound", false}}},
        UnreadableCase{"a_folder",
                       [](const TempDir& t) {
                         std::filesystem::create_directories(t / "info.rec");
                         writeBytes(t / "info.rec/inside", "kept\n");
                       }},
        UnreadableCase{"a_named_pipe", [](const TempDir& t) { ASSERT_EQ(::mkfifo((t / "info.rec").c_str(), 0600), 0); }},
        UnreadableCase{"a_link_to_a_named_pipe",
                       [](const TempDir& t) {
                         ASSERT_EQ(::mkfifo((t / "pipe").c_str(), 0600), 0);
                         std::filesystem::create_symlink(t / "pipe", t / "info.rec");
                       }},
        UnreadableCase{"a_link_to_a_device",
                       [](const TempDir& t) { std::filesystem::create_symlink("/dev/null", t / "info.rec"); }},
        // A socket opens with an error of its own (no such device), not a refusal of its kind.
        UnreadableCase{"a_socket",
                       [](const TempDir& t) {
                         sockaddr_un addr{};
                         addr.sun_family = AF_UNIX;
                         const std::string p = t / "info.rec";
                         ASSERT_LT(p.size(), sizeof addr.sun_path);
                         std::memcpy(addr.sun_path, p.c_str(), p.size() + 1);
                         int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
                         ASSERT_GE(fd, 0);
                         ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
                         ::close(fd);
                       }}),
    [](const testing::TestParamInfo<UnreadableCase>& info) { return info.param.name; });

TEST(SaveRecord, AFileNamedLikeATemporaryIsNeverReadAndLeftAlone) {
  // The name older versions of the game wrote through, which is also a name anyone may give a
  // file: it is no part of the record, and no write takes it away.
  TempDir dir;
  writeBytes(dir / "info.rec", kHeader + "stage=6\n");
  writeBytes(dir / "info.rec.tmp", kHeader + "stage=7\nso");
  std::filesystem::last_write_time(dir / "info.rec.tmp",
                                   std::filesystem::file_time_type::clock::now() - std::chrono::hours(2));
  LogCapture log;
  SaveRecord r(dir.path(), "info");
  EXPECT_EQ(r.getInt("stage"), std::optional<int>(6));
  EXPECT_TRUE(log.lines.empty());
  r.setBool("sound", false);
  EXPECT_EQ(folderEntries(dir.path()), (std::set<std::string>{"info.rec", "info.rec.tmp"}));
  EXPECT_EQ(readBytes(dir / "info.rec"), kHeader + "sound=false\nstage=6\n");
  EXPECT_EQ(readBytes(dir / "info.rec.tmp"), kHeader + "stage=7\nso");
}

TEST(SaveRecord, NoTemporaryFileIsLeftAfterWrites) {
  TempDir dir;
  SaveRecord r(dir.path(), "info");
  for (int i = 0; i < 20; ++i) {
    r.setInt("ads", i % 9);
    r.setBool("effect", i % 2 == 0);
    ASSERT_EQ(folderEntries(dir.path()), std::set<std::string>{"info.rec"}) << "after write " << i;
  }
  EXPECT_EQ(SaveRecord(dir.path(), "info").getInt("ads"), std::optional<int>(19 % 9));
}

// --- The temporary file ------------------------------------------------------------------------

TEST(SaveRecord, WritesNeverFollowAPlantedLinkAndTheRecordIsTheOwnersAlone) {
  // Links planted where a temporary file could be (the names older versions used, and one of
  // today's form): whatever they point at is left as it was, and so are the links.
  const char* planted[] = {"info.rec.tmp", "info.rec.tmp.AAAAAA", "info.rec.thirty-rooms-tmp-AAAAAA"};
  for (const char* name : planted) {
    SCOPED_TRACE(name);
    TempDir dir;
    const std::string victim = dir / "victim.txt";
    writeBytes(victim, "someone else's file\n");
    std::filesystem::create_symlink(victim, dir / name);
    LogCapture log;
    SaveRecord r(dir.path(), "info");
    r.setInt("stage", 4);
    r.setInt("ads", 2);
    EXPECT_TRUE(r.lastWriteOk());
    EXPECT_EQ(readBytes(victim), "someone else's file\n");
    EXPECT_FALSE(std::filesystem::is_symlink(dir / "info.rec"));
    EXPECT_EQ(readBytes(dir / "info.rec"), kHeader + "ads=2\nstage=4\n");
    struct stat st {};
    ASSERT_EQ(::lstat((dir / "info.rec").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0077, 0u) << "mode " << std::oct << (st.st_mode & 0777);
    EXPECT_EQ(folderEntries(dir.path()), (std::set<std::string>{"info.rec", "victim.txt", name}));
  }
}

TEST(SaveRecord, TwoGamesOnOneFolderNeverFailEachOthersWrites) {
  TempDir dir;
  constexpr int kWrites = 400;
  std::mutex logMutex;
  std::vector<std::string> failures;
  // Two threads may log at once, so this sink takes a lock, which LogCapture does not. It refers
  // to locals and is removed after both joins, before they go out of scope.
  eng::setLogSink([&](const std::string& line) {
    std::lock_guard<std::mutex> lock(logMutex);
    failures.push_back(line);
  });
  // Both games start on the empty folder, then write at the same time.
  SaveRecord first(dir.path(), "info"), second(dir.path(), "info");
  std::atomic<int> failed{0};
  auto play = [&](SaveRecord* r, const char* key) {
    for (int i = 0; i < kWrites; ++i) {
      r->setInt(key, i);
      if (!r->lastWriteOk()) ++failed;
    }
  };
  std::thread a(play, &first, "ads"), b(play, &second, "stage");
  a.join();
  b.join();
  eng::setLogSink(nullptr);
  EXPECT_EQ(failed.load(), 0) << failures.front();
  // The last rename wins: the record is one game's whole last write, and no temporary file is left.
  SaveRecord after(dir.path(), "info");
  // Both records loaded the empty folder, so each knows just its own key and writes just that.
  // Whichever rename comes last is one thread's final write, with the value 400 - 1 = 399. Which
  // key it has depends on timing, so the test does not ask.
  ASSERT_EQ(after.values().size(), 1u);
  EXPECT_EQ(std::get<int>(after.values().begin()->second), kWrites - 1);
  EXPECT_EQ(folderEntries(dir.path()), std::set<std::string>{"info.rec"});
}

TEST(SaveRecord, OnlyTheGamesOwnTemporaryFilesGoAndOnlyOnceTheyAreOld) {
  // Left beside the record: temporaries of killed runs, and files of other names that only look
  // alike (a player's backup, the names of older versions, near misses of today's form).
  struct Entry {
    const char* name;
    bool old;   // last written two hours ago, else just now
    bool goes;  // removed after the first write
  };
  const Entry entries[] = {
      {"info.rec.thirty-rooms-tmp-OLD123", true, true},    // a killed run's
      {"info.rec.thirty-rooms-tmp-aZ09xy", true, true},
      {"info.rec.thirty-rooms-tmp-NEW456", false, false},  // maybe another game's write under way
      {"info.rec.tmp.backup", true, false},                // six letters after the dot, but a player's
      {"info.rec.tmp.OLD123", true, false},                // an older version's form
      {"info.rec.tmp", true, false},
      {"info.rec.thirty-rooms-tmp-OLD12", true, false},    // five, or seven, after the mark
      {"info.rec.thirty-rooms-tmp-OLD1234", true, false},
      {"info.rec.thirty-rooms-tmp-OLD.23", true, false},   // not letters and digits
      {"info.rec.thirty-rooms-tmp-", true, false},
      {"other.rec.thirty-rooms-tmp-OLD123", true, false},  // beside another record
      {"xinfo.rec.thirty-rooms-tmp-OLD123", true, false},
  };
  TempDir dir;
  writeBytes(dir / "info.rec", kHeader + "stage=6\n");
  std::set<std::string> stay = {"info.rec"};
  for (const Entry& e : entries) {
    writeBytes(dir / e.name, kHeader + "stage=7\n");
    if (e.old)
      std::filesystem::last_write_time(dir / e.name,
                                       std::filesystem::file_time_type::clock::now() - std::chrono::hours(2));
    if (!e.goes) stay.insert(e.name);
  }
  SaveRecord r(dir.path(), "info");
  r.setInt("ads", 1);
  EXPECT_EQ(folderEntries(dir.path()), stay);
  EXPECT_EQ(SaveRecord(dir.path(), "info").getInt("stage"), std::optional<int>(6));
}

// --- A record that is a symbolic link ----------------------------------------------------------

struct LinkedCase {
  std::string name;
  // Makes save/info.rec a link (or chain) to the record elsewhere; returns the record's path.
  std::function<std::string(const TempDir&)> make;
  Values before;                  // what reading through the link gives
  bool needsPermissions = false;  // the save folder itself takes no files (as nobody)
};

void PrintTo(const LinkedCase& c, std::ostream* os) { *os << c.name; }

class SaveRecordLinked : public testing::TestWithParam<LinkedCase> {};

void checkLinked(const LinkedCase& c, const TempDir& root);

TEST_P(SaveRecordLinked, IsWrittenThroughAndTheLinkStays) {
  const LinkedCase& c = GetParam();
  TempDir root;
  std::filesystem::create_directories(root / "save");
  std::filesystem::create_directories(root / "elsewhere");
  if (c.needsPermissions)
    runWithPermissionBits([&] { checkLinked(c, root); }, {root.path(), root / "save", root / "elsewhere"});
  else
    checkLinked(c, root);
}

void checkLinked(const LinkedCase& c, const TempDir& root) {
  namespace fs = std::filesystem;
  const std::string save = root / "save", link = root / "save/info.rec";
  const std::string target = c.make(root);
  const fs::path linkText = fs::read_symlink(link);
  const auto saveFolder = snapshot(save);
  LogCapture log;
  {
    SaveRecord r(save, "info");
    EXPECT_EQ(describe(r.values()), describe(c.before));
    r.setInt("stage", 9);
    EXPECT_TRUE(r.lastWriteOk()) << (log.lines.empty() ? "" : log.lines.back());
    r.setBool("sound", false);
    EXPECT_TRUE(r.lastWriteOk()) << (log.lines.empty() ? "" : log.lines.back());
  }
  // The link is as it was (the same link, leading the same way) and the record it leads to holds
  // the new values: the next run, through the link, reads them.
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(snapshot(save), saveFolder);
  EXPECT_EQ(fs::read_symlink(link), linkText);
  Values after = c.before;
  after["stage"] = 9;
  after["sound"] = false;
  EXPECT_EQ(describe(SaveRecord(save, "info").values()), describe(after));
  EXPECT_FALSE(fs::is_symlink(target));
  EXPECT_EQ(readBytes(target).rfind(kHeader, 0), 0u);
  for (const std::string& name : folderEntries(fs::path(target).parent_path()))
    EXPECT_EQ(name.find("tmp"), std::string::npos) << name << " is left beside the record";
  EXPECT_TRUE(log.lines.empty()) << log.lines.front();
}

INSTANTIATE_TEST_SUITE_P(
    Links, SaveRecordLinked,
    testing::Values(
        LinkedCase{"absolute",
                   [](const TempDir& t) {
                     writeBytes(t / "elsewhere/real.rec", kHeader + "ads=3\nstage=6\n");
                     std::filesystem::create_symlink(t / "elsewhere/real.rec", t / "save/info.rec");
                     return t / "elsewhere/real.rec";
                   },
                   Values{{"ads", 3}, {"stage", 6}}},
        LinkedCase{"relative",
                   [](const TempDir& t) {
                     writeBytes(t / "elsewhere/real.rec", kHeader + "stage=6\n");
                     std::filesystem::create_symlink("../elsewhere/real.rec", t / "save/info.rec");
                     return t / "elsewhere/real.rec";
                   },
                   Values{{"stage", 6}}},
        // A link to a link: the last one leads to the record, relative to its own folder.
        LinkedCase{"chain",
                   [](const TempDir& t) {
                     std::filesystem::create_directories(t / "elsewhere/deeper");
                     writeBytes(t / "elsewhere/deeper/real.rec", kHeader + "stage=6\n");
                     std::filesystem::create_symlink("deeper/real.rec", t / "elsewhere/hop.rec");
                     std::filesystem::create_symlink(t / "elsewhere/hop.rec", t / "save/info.rec");
                     return t / "elsewhere/deeper/real.rec";
                   },
                   Values{{"stage", 6}}},
        // Leading to a record not made yet: the first write makes it there.
        LinkedCase{"dangling",
                   [](const TempDir& t) {
                     std::filesystem::create_symlink(t / "elsewhere/real.rec", t / "save/info.rec");
                     return t / "elsewhere/real.rec";
                   },
                   Values{}},
        // The save folder takes no files of its own: the temporary goes beside the record the
        // link leads to, so the write still lands.
        LinkedCase{"from_a_read_only_folder",
                   [](const TempDir& t) {
                     writeBytes(t / "elsewhere/real.rec", kHeader + "stage=6\n");
                     std::filesystem::create_symlink(t / "elsewhere/real.rec", t / "save/info.rec");
                     EXPECT_EQ(::chmod((t / "save").c_str(), 0500), 0);
                     EXPECT_FALSE(testutil::canCreateIn(t / "save"));
                     return t / "elsewhere/real.rec";
                   },
                   Values{{"stage", 6}}, true}),
    [](const testing::TestParamInfo<LinkedCase>& info) { return info.param.name; });

// A damaged record behind the link is kept beside it, as a plain one is, and the link stays.
TEST(SaveRecord, ALinkedRecordKeepsItsDamagedCopyBesideItself) {
  TempDir root;
  std::filesystem::create_directories(root / "save");
  std::filesystem::create_directories(root / "elsewhere");
  writeBytes(root / "elsewhere/real.rec", "stage=6\n");
  std::filesystem::create_symlink(root / "elsewhere/real.rec", root / "save/info.rec");
  LogCapture log;
  SaveRecord r(root / "save", "info");
  r.setInt("stage", 1);
  EXPECT_TRUE(r.lastWriteOk());
  EXPECT_EQ(readBytes(root / "elsewhere/real.rec.bad"), "stage=6\n");
  EXPECT_EQ(folderEntries(root / "save"), std::set<std::string>{"info.rec"});
  EXPECT_TRUE(std::filesystem::is_symlink(root / "save/info.rec"));
  EXPECT_EQ(SaveRecord(root / "save", "info").getInt("stage"), std::optional<int>(1));
}

// --- Write failures --------------------------------------------------------------------------

struct WriteFailCase {
  std::string name;
  std::string sub;  // the record's folder under the test folder
  std::function<void(const TempDir&)> block;
  std::function<void(const TempDir&)> unblock;
  Values loaded;    // what reading the folder gives
  size_t loadLogs;  // and the trace that leaves
  bool needsPermissions = false;
  bool blockAfterLoad = false;  // the folder is blocked only once the record has been read
};

void PrintTo(const WriteFailCase& c, std::ostream* os) { *os << c.name; }

class SaveRecordWriteFails : public testing::TestWithParam<WriteFailCase> {};

void checkWriteFails(const WriteFailCase& c);

TEST_P(SaveRecordWriteFails, ReportsAndLogsAndKeepsTheValueForTheRun) {
  const WriteFailCase& c = GetParam();
  if (c.needsPermissions) runWithPermissionBits([&] { checkWriteFails(c); });
  else checkWriteFails(c);
}

void checkWriteFails(const WriteFailCase& c) {
  TempDir root;
  const std::string dir = root / c.sub;
  std::filesystem::create_directories(dir);
  writeBytes(dir + "/info.rec", kHeader + "stage=4\n");
  if (!c.blockAfterLoad) c.block(root);
  if (c.needsPermissions) ASSERT_FALSE(testutil::canCreateIn(dir)) << "the folder's permission bits keep files out";

  LogCapture log;
  SaveRecord r(dir, "info");
  EXPECT_EQ(describe(r.values()), describe(c.loaded));
  EXPECT_EQ(log.lines.size(), c.loadLogs);
  if (c.blockAfterLoad) c.block(root);
  log.lines.clear();
  r.setInt("stage", 5);
  EXPECT_FALSE(r.lastWriteOk());
  EXPECT_EQ(log.lines.size(), 1u);
  EXPECT_EQ(r.getInt("stage"), std::optional<int>(5)) << "the run goes on with the new value";
  // Every later change fails alike, and the log has said it already.
  r.setInt("stage", 6);
  r.setInt("stage", 7);
  r.setInt("stage", 5);
  EXPECT_FALSE(r.lastWriteOk());
  EXPECT_EQ(log.lines.size(), 1u) << log.lines.back();
  // A failed write takes its temporary file away, whatever name it had.
  if (std::filesystem::is_directory(dir)) {
    for (const std::string& name : folderEntries(dir)) {
      EXPECT_FALSE(name.starts_with("info.rec.tmp")) << name << " is left in the folder";
    }
  }

  // Once the folder can take the record again, the next write succeeds and carries everything.
  c.unblock(root);
  r.setBool("sound", false);
  EXPECT_TRUE(r.lastWriteOk());
  SaveRecord after(dir, "info");
  EXPECT_EQ(describe(after.values()), describe(Values{{"stage", 5}, {"sound", false}}));

  // A save landed in between: the next failure is said again, once.
  c.block(root);
  log.lines.clear();
  r.setInt("stage", 6);
  r.setInt("stage", 7);
  EXPECT_FALSE(r.lastWriteOk());
  EXPECT_EQ(log.lines.size(), 1u);
  c.unblock(root);
}

INSTANTIATE_TEST_SUITE_P(
    Folders, SaveRecordWriteFails,
    testing::Values(
        WriteFailCase{"read_only_folder", "save",
                      [](const TempDir& t) { ::chmod((t / "save").c_str(), 0500); },
                      [](const TempDir& t) { ::chmod((t / "save").c_str(), 0700); }, {{"stage", 4}}, 0, true},
        // A path through a file holds no record: the first run's defaults, and the write fails.
        WriteFailCase{"folder_is_a_file", "save/inner",
                      [](const TempDir& t) {
                        std::filesystem::remove_all(t / "save");
                        writeBytes(t / "save", "not a folder");
                      },
                      [](const TempDir& t) { std::filesystem::remove(t / "save"); }, {}, 0},
        // A folder that takes the record's name while the game runs: the temporary file cannot be
        // renamed over it. (A folder there at start is a record that cannot be read: left alone.)
        WriteFailCase{"record_name_taken_by_a_folder", "save",
                      [](const TempDir& t) {
                        std::filesystem::remove(t / "save/info.rec");
                        std::filesystem::create_directories(t / "save/info.rec/x");
                      },
                      [](const TempDir& t) { std::filesystem::remove_all(t / "save/info.rec"); }, {{"stage", 4}}, 0,
                      false, true}),
    [](const testing::TestParamInfo<WriteFailCase>& info) { return info.param.name; });

// --- Where the record lives ------------------------------------------------------------------

TEST(SaveRecord, DefaultDirFollowsTheEnvironment) {
  const char* names[] = {"THIRTY_ROOMS_SAVE_DIR", "XDG_DATA_HOME", "HOME"};
  // Holds copies of the values, because a pointer from getenv() may not survive the setenv() calls
  // below. An empty optional remembers that the variable was unset, which differs from set to
  // nothing.
  std::map<std::string, std::optional<std::string>> saved;
  for (const char* n : names)
    saved[n] = std::getenv(n) ? std::optional<std::string>(std::getenv(n)) : std::nullopt;

  struct Case {
    const char *save, *xdg, *home;  // nullptr: unset
    std::string expected;
  };
  // The first usable variable wins. An empty value counts as unset, and a relative XDG_DATA_HOME
  // is passed over. The first variable is taken as it stands, while the other two get a folder
  // appended; with none left the answer is ./save.
  const Case cases[] = {
      {"/tmp/given", "/x", "/h", "/tmp/given"},
      {"", "/x", "/h", "/x/thirty-rooms"},
      {nullptr, "/x", "/h", "/x/thirty-rooms"},
      {nullptr, "relative/data", "/h", "/h/.local/share/thirty-rooms"},
      {nullptr, "", "/h", "/h/.local/share/thirty-rooms"},
      {nullptr, nullptr, "/h", "/h/.local/share/thirty-rooms"},
      {nullptr, nullptr, "", "./save"},
      {nullptr, nullptr, nullptr, "./save"},
  };
  for (const Case& c : cases) {
    const char* values[] = {c.save, c.xdg, c.home};
    for (int i = 0; i < 3; ++i) {
      if (values[i])
        ::setenv(names[i], values[i], 1);
      else
        ::unsetenv(names[i]);
    }
    EXPECT_EQ(SaveRecord::defaultDir(), c.expected)
        << (c.save ? c.save : "-") << " " << (c.xdg ? c.xdg : "-") << " " << (c.home ? c.home : "-");
  }
  // The environment belongs to the whole test process. The checks above are EXPECTs, so a failed
  // one still reaches this loop and later tests find the variables as they were.
  for (const auto& [n, v] : saved) {
    if (v)
      ::setenv(n.c_str(), v->c_str(), 1);
    else
      ::unsetenv(n.c_str());
  }
}

// --- The claim on the save folder ----------------------------------------------------------------
// One holder at a time, however the folder is named, gone with its holder; it writes nothing, and
// a folder that cannot be locked is simply not claimed. (Two real games on one folder, and a
// killed holder, are in tests/two_games_on_one_save_folder.sh.)

using eng::SaveClaim;
using ClaimState = eng::SaveClaim::State;
const std::string kClaimedRecord = kHeader + "stage=9\n";

TEST(SaveClaim, OneHolderPerFolderHoweverItIsNamedUntilTheHolderEnds) {
  struct Case {
    const char* name;
    // Prepares the test folder; returns the first claim's folder and the second's.
    std::function<std::pair<std::string, std::string>(const TempDir&)> make;
  };
  const Case cases[] = {
      {"the same name", [](const TempDir& t) { return std::pair{t / "save", t / "save"}; }},
      {"with a trailing slash", [](const TempDir& t) { return std::pair{t / "save", t / "save/"}; }},
      {"through a link to the folder",
       [](const TempDir& t) {
         std::filesystem::create_symlink(t / "save", t / "also");
         return std::pair{t / "also", t / "save"};
       }},
      // A record that is a link into another folder is written there: a game on that folder
      // would write the same file.
      {"the folder a linked record lies in",
       [](const TempDir& t) {
         std::filesystem::create_directories(t / "elsewhere");
         writeBytes(t / "elsewhere/info.rec", kClaimedRecord);
         std::filesystem::create_symlink(t / "elsewhere/info.rec", t / "save/info.rec");
         return std::pair{t / "save", t / "elsewhere"};
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir t;
    std::filesystem::create_directories(t / "save");
    const auto [first, second] = c.make(t);
    auto holder = std::make_unique<SaveClaim>(first, "info");
    ASSERT_EQ(holder->state(), ClaimState::Held) << holder->why();
    {
      SaveClaim again(second, "info");
      EXPECT_EQ(again.state(), ClaimState::InUse);
      EXPECT_TRUE(again.inUse());
      EXPECT_EQ(again.dir(), second);
      EXPECT_EQ(again.folder(), holder->folder());
    }
    SaveClaim other(t / "other", "info");
    EXPECT_EQ(other.state(), ClaimState::Held) << "another folder is free";
    holder.reset();
    EXPECT_EQ(SaveClaim(second, "info").state(), ClaimState::Held) << "the claim went with its holder";
  }
}

TEST(SaveClaim, WritesNothingAndMakesAMissingFolder) {
  TempDir t;
  std::filesystem::create_directories(t / "save");
  writeBytes(t / "save/info.rec", kClaimedRecord);
  const auto before = file_faults::snapshot(t.path());
  {
    SaveClaim claim(t / "save", "info");
    EXPECT_EQ(claim.state(), ClaimState::Held);
    EXPECT_EQ(file_faults::snapshot(t.path()), before);
  }
  EXPECT_EQ(file_faults::snapshot(t.path()), before);

  SaveClaim fresh(t / "deeper/still", "info");
  EXPECT_EQ(fresh.state(), ClaimState::Held);
  EXPECT_TRUE(std::filesystem::is_directory(t / "deeper/still"));
  EXPECT_TRUE(std::filesystem::is_empty(t / "deeper/still"));
}

// A folder that takes no files can still be claimed: two games on it would each play on what
// the record holds, and the second is kept off as anywhere else.
TEST(SaveClaim, AReadOnlyFolderIsClaimed) {
  TempDir t;
  const std::string save = t / "save";
  std::filesystem::create_directories(save);
  writeBytes(save + "/info.rec", kClaimedRecord);
  file_faults::runWithPermissionBits(
      [&] {
        ASSERT_EQ(::chmod(save.c_str(), 0500), 0);
        ASSERT_FALSE(testutil::canCreateIn(save));
        const auto before = file_faults::snapshot(save);
        SaveClaim claim(save, "info");
        EXPECT_EQ(claim.state(), ClaimState::Held) << claim.why();
        EXPECT_EQ(SaveClaim(save, "info").state(), ClaimState::InUse);
        EXPECT_EQ(file_faults::snapshot(save), before);
        ::chmod(save.c_str(), 0700);
      },
      {t.path(), save});
}

// Where no lock can be had the game plays as it would without one: nobody is refused, and the
// trace says once that the folder is not kept.
TEST(SaveClaim, AFolderThatCannotBeLockedIsNotClaimedAndRefusesNobody) {
  struct Case {
    const char* name;
    std::function<std::string(const TempDir&)> make;  // returns the save folder
    bool needsPermissions = false;
  };
  const Case cases[] = {
      {"a path through a file",
       [](const TempDir& t) {
         writeBytes(t / "file", "not a folder\n");
         return t / "file/save";
       }},
      // Searchable and writable, so the record works; but it cannot be opened to lock.
      {"a folder the player may not read",
       [](const TempDir& t) {
         std::filesystem::create_directories(t / "save");
         EXPECT_EQ(::chmod((t / "save").c_str(), 0300), 0);
         return t / "save";
       },
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir t;
    auto check = [&] {
      const std::string save = c.make(t);
      LogCapture log;
      SaveClaim first(save, "info");
      EXPECT_EQ(first.state(), ClaimState::NotTaken);
      EXPECT_FALSE(first.why().empty());
      SaveClaim second(save, "info");
      EXPECT_EQ(second.state(), ClaimState::NotTaken) << "a second game is not refused";
      ASSERT_EQ(log.lines.size(), 2u);
      EXPECT_NE(log.lines[0].find(first.folder()), std::string::npos) << log.lines[0];
    };
    if (c.needsPermissions) file_faults::runWithPermissionBits(check, {t.path()});
    else check();
  }
}
