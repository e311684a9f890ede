#include "replay.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <optional>
#include <sstream>
#include <vector>

#include "Asset/ContentCheck.h"
#include "Global.h"
#include "Global_STATUS.h"
#include "assets/assets.h"
#include "core/failure.h"
#include "harness.h"
#include "invariants.h"
#include "sdl/ttf_fonts.h"

// Script language: one command a line; '#' starts a comment.
//   wait MS | down X Y | move X Y | up X Y | tap X Y | drag X1 Y1 X2 Y2 | back | shot NAME
//   ads first ready|none | ads second ready|none | save FIELD VALUE | clear sounds
//   expect status N | expect save FIELD VALUE | expect played ID | expect not-played ID
//   expect hints N (hints open in the room) | expect turn N (the hint the memo shows) | print
//
// Every number is read once, when the script is checked, by one of two readers: whole numbers
// (an optional '-' and digits) and decimals (the same with an optional fraction). No exponents,
// hex, infinities or NaN. Each has its range:
//   wait MS      a decimal, 0 to 600000 (ten minutes)
//   X, Y         decimals, -10000 to 10000 (the stage is 800 x 480; touches outside it are allowed)
//   save stage | save ads   a whole number that fits a 32-bit int (the game reads it within its bounds)
//   expect status N         a whole number, 0 to 99
//   expect hints N | expect turn N   a whole number, 0 to 2
// A shot NAME is a plain file name (letters, digits, '_', '-', '.'; not starting with '.'), so a
// picture never lands outside the shots folder; a name taken there by a named pipe or a folder
// stops the run (exit 2), never waited on.
//
// A script is any file that reads as a stream, pipes too (`<(...)`, /dev/stdin), of at most
// 8 MiB in lines of at most 4096 bytes, holding at least one command; a UTF-8 byte-order mark at
// its start is skipped. Anything else (a folder, a read that fails, a line or a script over its
// bound, a script with no command) stops the run before anything plays (exit 2).

namespace {

constexpr double kMaxWaitMs = 600000;
constexpr double kMaxCoordinate = 10000;
// Far above any script written by hand (the play-throughs' lines are at most 100 bytes) or made
// by the monkey (a 200000-command run is about 2 MiB); /dev/zero or an endless stream stops here.
constexpr size_t kMaxLineBytes = 4096;
constexpr size_t kMaxScriptBytes = size_t{8} << 20;

enum class Op {
  Wait, Down, Move, Up, Tap, Drag, Back, Shot, Ads, Save, ClearSounds, ExpectStatus, ExpectSave, ExpectPlayed,
  ExpectNotPlayed, ExpectHints, ExpectTurn, Print
};

struct Command {
  int line = 0;
  std::string text;  // the line as written, for messages
  Op op = Op::Print;
  double v[4] = {0, 0, 0, 0};
  long long whole = 0;
  bool flag = false;
  std::string a, b;  // words: field, network, sound id, shot name
};

// An optional '-', then digits, then (decimals only) an optional '.' and digits.
bool numberForm(const std::string& s, bool decimal) {
  size_t i = s.size() && s[0] == '-' ? 1 : 0;
  size_t digits = 0;
  for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) ++digits;
  if (decimal && i < s.size() && s[i] == '.') {
    for (++i; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) ++digits;
  }
  return digits > 0 && i == s.size();
}

std::optional<double> decimal(const std::string& s, double lo, double hi) {
  if (!numberForm(s, true)) return std::nullopt;
  double v = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || end != s.data() + s.size() || v < lo || v > hi) return std::nullopt;
  return v;
}

std::optional<long long> whole(const std::string& s, long long lo, long long hi) {
  if (!numberForm(s, false)) return std::nullopt;
  long long v = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || end != s.data() + s.size() || v < lo || v > hi) return std::nullopt;
  return v;
}

bool plainFileName(const std::string& s) {
  if (s.empty() || s.size() > 100 || s[0] == '.') return false;
  for (char c : s)
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' || c == '.'))
      return false;
  return true;
}

bool isField(const std::string& f) { return f == "stage" || f == "ads" || f == "sound" || f == "effect"; }
bool isIntField(const std::string& f) { return f == "stage" || f == "ads"; }

// Reads one line's words into a command; the reason it cannot, otherwise.
std::string parse(const std::vector<std::string>& w, Command& c) {
  const size_t n = w.size();
  const std::string& op = w[0];
  auto coords = [&](size_t count, const std::string& usage) -> std::string {
    if (n != count + 1) return usage;
    for (size_t i = 0; i < count; ++i) {
      auto v = decimal(w[i + 1], -kMaxCoordinate, kMaxCoordinate);
      if (!v) return usage + " (decimals from -10000 to 10000)";
      c.v[i] = *v;
    }
    return "";
  };
  if (op == "wait") {
    c.op = Op::Wait;
    auto v = n == 2 ? decimal(w[1], 0, kMaxWaitMs) : std::nullopt;
    if (!v) return "wait takes one number of milliseconds, 0 to 600000";
    c.v[0] = *v;
    return "";
  }
  if (op == "down" || op == "move" || op == "up" || op == "tap") {
    c.op = op == "down" ? Op::Down : op == "move" ? Op::Move : op == "up" ? Op::Up : Op::Tap;
    return coords(2, op + " takes X Y");
  }
  if (op == "drag") {
    c.op = Op::Drag;
    return coords(4, "drag takes X1 Y1 X2 Y2");
  }
  if (op == "back" || op == "print") {
    c.op = op == "back" ? Op::Back : Op::Print;
    return n == 1 ? "" : op + " takes nothing";
  }
  if (op == "shot") {
    c.op = Op::Shot;
    if (n != 2 || !plainFileName(w[1])) return "shot takes a NAME: a plain file name of letters, digits, '_', '-' and '.'";
    c.a = w[1];
    return "";
  }
  if (op == "ads") {
    c.op = Op::Ads;
    if (n != 3 || (w[1] != "first" && w[1] != "second") || (w[2] != "ready" && w[2] != "none"))
      return "ads takes first|second ready|none";
    c.a = w[1];
    c.flag = w[2] == "ready";
    return "";
  }
  if (op == "clear") {
    c.op = Op::ClearSounds;
    return n == 2 && w[1] == "sounds" ? "" : "clear takes 'sounds'";
  }
  // A saved value: a whole number for stage and ads, true or false for sound and effect.
  auto value = [&](const std::string& field, const std::string& text) -> std::string {
    if (isIntField(field)) {
      auto v = whole(text, INT_MIN, INT_MAX);
      if (!v) return field + " takes a whole number that fits 32 bits";
      c.whole = *v;
      return "";
    }
    if (text != "true" && text != "false") return field + " takes true or false";
    c.flag = text == "true";
    return "";
  };
  if (op == "save") {
    c.op = Op::Save;
    if (n != 3 || !isField(w[1])) return "save takes FIELD VALUE (stage, ads, sound, effect)";
    c.a = w[1];
    std::string why = value(w[1], w[2]);
    return why.empty() ? "" : "save " + why;
  }
  if (op == "expect") {
    if (n >= 2 && w[1] == "status") {
      c.op = Op::ExpectStatus;
      auto v = n == 3 ? whole(w[2], 0, 99) : std::nullopt;
      if (!v) return "expect status takes N, 0 to 99";
      c.whole = *v;
      return "";
    }
    if (n >= 2 && (w[1] == "hints" || w[1] == "turn")) {
      c.op = w[1] == "hints" ? Op::ExpectHints : Op::ExpectTurn;
      auto v = n == 3 ? whole(w[2], 0, 2) : std::nullopt;
      if (!v) return "expect " + w[1] + " takes N, 0 to 2";
      c.whole = *v;
      return "";
    }
    if (n >= 2 && w[1] == "save") {
      c.op = Op::ExpectSave;
      if (n != 4 || !isField(w[2])) return "expect save takes FIELD VALUE";
      c.a = w[2];
      std::string why = value(w[2], w[3]);
      return why.empty() ? "" : "expect save " + why;
    }
    if (n >= 2 && (w[1] == "played" || w[1] == "not-played")) {
      c.op = w[1] == "played" ? Op::ExpectPlayed : Op::ExpectNotPlayed;
      if (n != 3) return "expect " + w[1] + " takes an ID";
      c.a = w[2];
      return "";
    }
    return "expect takes status, save, played, not-played, hints or turn";
  }
  return "unknown command '" + op + "'";
}

const char* b(bool v) { return v ? "true" : "false"; }

// The whole text of the script, or nothing after saying on err why it cannot be had. The script
// is read as a stream to its end, so a pipe serves as well as a file; every read error counts
// (a read that fails must not pass for an empty script), and the bounds hold as it comes in.
std::optional<std::string> readScript(const std::string& path, std::ostream& err) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    err << "replay: cannot open script '" << path << "': " << std::strerror(errno) << "\n";
    return std::nullopt;
  }
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};
  // A folder opens like a file and would read as an empty script.
  struct stat st {};
  if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
    err << "replay: '" << path << "' is a folder, not a script\n";
    return std::nullopt;
  }
  std::string text;
  bool markDecided = false;  // whether a byte-order mark was looked for (and dropped)
  size_t scanned = 0, lineStart = 0;
  int line = 1;
  // Measures the lines read so far, also the one still coming in; false at one over the bound.
  auto linesFit = [&] {
    for (; scanned < text.size(); ++scanned) {
      if (text[scanned] != '\n') continue;
      if (scanned - lineStart > kMaxLineBytes) return false;
      ++line;
      lineStart = scanned + 1;
    }
    return text.size() - lineStart <= kMaxLineBytes;
  };
  char buf[64 * 1024];
  for (bool end = false; !end;) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      err << "replay: cannot read script '" << path << "': " << std::strerror(errno) << "\n";
      return std::nullopt;
    }
    end = n == 0;
    if (text.size() + static_cast<size_t>(n) > kMaxScriptBytes) {
      err << "replay: script '" << path << "' is longer than " << (kMaxScriptBytes >> 20) << " MiB\n";
      return std::nullopt;
    }
    text.append(buf, static_cast<size_t>(n));
    if (!markDecided && (text.size() >= 3 || end)) {
      markDecided = true;
      if (text.compare(0, 3, "\xEF\xBB\xBF") == 0) text.erase(0, 3);
    }
    if (markDecided && !linesFit()) {
      err << path << ":" << line << ": line longer than " << kMaxLineBytes << " bytes\n";
      return std::nullopt;
    }
  }
  return text;
}

std::string saveValue(const std::string& field) {
  auto& so = *Global::so;
  if (field == "stage") return std::to_string(so.stage());
  if (field == "ads") return std::to_string(so.ads());
  if (field == "sound") return b(so.sound());
  return b(so.effect());
}

}  // namespace

int runReplay(const std::string& scriptPath, const ReplayOptions& opt, std::ostream& out, std::ostream& err) {
  namespace fs = std::filesystem;
  // The whole script is read and checked before anything runs.
  std::optional<std::string> script = readScript(scriptPath, err);
  if (!script) return 2;
  std::istringstream in(*script);
  script.reset();
  std::vector<Command> commands;
  std::string text;
  for (int number = 1; std::getline(in, text); ++number) {
    std::string body = text;
    if (auto hash = body.find('#'); hash != std::string::npos) body.erase(hash);
    std::istringstream ss(body);
    std::vector<std::string> words;
    for (std::string w; ss >> w;) words.push_back(w);
    if (words.empty()) continue;
    Command c;
    c.line = number;
    for (auto& w : words) c.text += (c.text.empty() ? "" : " ") + w;
    if (std::string why = parse(words, c); !why.empty()) {
      err << scriptPath << ":" << number << ": malformed line: " << why << "\n";
      return 2;
    }
    commands.push_back(std::move(c));
  }
  // Nothing to play would pass without having checked anything (an empty file, /dev/null).
  if (commands.empty()) {
    err << "replay: script '" << scriptPath << "' holds no command\n";
    return 2;
  }

  // The game's own files, before the game starts: the first missing or broken one stops the run.
  eng::setContentRoot(opt.contentDir);
  if (std::string problem = ContentCheck::firstProblem(eng::sdl::checkFontFile); !problem.empty()) {
    err << "replay: the game's files are missing or broken: " << problem << "\n";
    return 3;
  }

  std::string saveDir = opt.saveDir;
  bool tempSave = saveDir.empty();
  if (tempSave) {
    std::string tmpl = (fs::temp_directory_path() / "thirty-rooms-replay-XXXXXX").string();
    if (!mkdtemp(tmpl.data())) {
      err << "replay: cannot make a temporary save folder\n";
      return 2;
    }
    saveDir = tmpl;
  }
  // One game per save folder, as in the desktop game (a fresh temporary one is never in use).
  eng::SaveClaim claim(saveDir, SaveInfo::NAME);
  if (claim.inUse()) {
    err << "replay: " << SaveInfo::inUseMessage(claim) << "\n";
    return SaveInfo::IN_USE_EXIT;
  }
  fs::path shots = opt.shotsDir.empty() ? fs::path(".") : fs::path(opt.shotsDir);
  std::error_code ec;
  fs::create_directories(shots, ec);

  // A file that fails while the game loads stops the run as the check above would.
  std::string contentFailure;
  eng::setContentFailureHandler([&](const std::string& m) {
    if (contentFailure.empty()) contentFailure = m;
  });

  int rc = 0;
  {
    HeadlessGame game(opt.contentDir, saveDir);
    game.fakes().first->ready = true;
    game.fakes().second->rewardedIsReady = false;
    Invariants invariants;
    auto fail = [&](const Command& c, const std::string& expected, const std::string& actual) {
      err << scriptPath << ":" << c.line << ": expected " << expected << ", got " << actual << "\n";
      rc = 1;
    };
    for (const Command& c : commands) {
      auto f = [&](int i) { return static_cast<float>(c.v[i]); };
      switch (c.op) {
        case Op::Wait: game.wait(c.v[0]); break;
        case Op::Down: game.down(f(0), f(1)); break;
        case Op::Move: game.move(f(0), f(1)); break;
        case Op::Up: game.up(f(0), f(1)); break;
        case Op::Tap: game.tap(f(0), f(1)); break;
        case Op::Drag: game.drag(f(0), f(1), f(2), f(3)); break;
        case Op::Back: game.back(); break;
        case Op::Shot: {
          fs::path p = shots / (c.a + ".png");
          if (std::string why; !game.shot(p.string(), &why)) {
            err << scriptPath << ":" << c.line << ": cannot write " << p.string() << ": " << why << "\n";
            rc = 2;
          }
          break;
        }
        case Op::Ads:
          if (c.a == "first") game.fakes().first->ready = c.flag;
          else game.fakes().second->rewardedIsReady = c.flag;
          break;
        case Op::Save: {
          auto& so = *Global::so;
          if (c.a == "stage") {
            so.setStage(static_cast<int>(c.whole));
            invariants.stageSetByScript();
          } else if (c.a == "ads") {
            so.setAds(static_cast<int>(c.whole));
          } else if (c.a == "sound") {
            so.setSound(c.flag);
          } else {
            so.setEffect(c.flag);
          }
          break;
        }
        case Op::ClearSounds: game.sounds().clear(); break;
        case Op::Print: {
          auto& so = *Global::so;
          out << "status=" << Global_STATUS::STATUS << " sound_status=" << Global_STATUS::SOUND_STATUS
              << " stage=" << so.stage() << " ads=" << so.ads() << " sound=" << b(so.sound())
              << " effect=" << b(so.effect()) << " count_hint=" << Global::count_hint
              << " turn_hint=" << Global::turn_hint << " nextStageOn=" << b(Global::nextStageOn) << "\n";
          break;
        }
        case Op::ExpectStatus: {
          std::string actual = std::to_string(Global_STATUS::STATUS);
          if (Global_STATUS::STATUS != c.whole) fail(c, "status " + std::to_string(c.whole), "status " + actual);
          break;
        }
        case Op::ExpectHints:
        case Op::ExpectTurn: {
          const bool hints = c.op == Op::ExpectHints;
          const int actual = hints ? Global::count_hint : Global::turn_hint;
          const std::string what = hints ? "hints " : "turn ";
          if (actual != c.whole) fail(c, what + std::to_string(c.whole), what + std::to_string(actual));
          break;
        }
        case Op::ExpectSave: {
          std::string want = isIntField(c.a) ? std::to_string(c.whole) : b(c.flag);
          std::string actual = saveValue(c.a);
          if (actual != want) fail(c, c.a + " " + want, c.a + " " + actual);
          break;
        }
        case Op::ExpectPlayed:
        case Op::ExpectNotPlayed: {
          bool played = game.sounds().played(c.a);
          bool want = c.op == Op::ExpectPlayed;
          if (played != want)
            fail(c, (want ? "played " : "not-played ") + c.a, played ? "it was played" : "it was not played");
          break;
        }
      }
      if (!contentFailure.empty()) {
        err << "replay: the game's files are missing or broken: " << contentFailure << "\n";
        rc = 3;
      }
      if (rc) break;
      if (opt.checkInvariants) {
        if (std::string why = invariants.check(game); !why.empty()) {
          err << scriptPath << ":" << c.line << ": after '" << c.text << "': invariant broken: " << why << "\n";
          rc = 1;
          break;
        }
      }
    }
  }
  eng::setContentFailureHandler(nullptr);
  if (tempSave) fs::remove_all(saveDir, ec);
  return rc;
}
