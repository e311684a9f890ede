#include "replay.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <vector>

#include "Global.h"
#include "Global_STATUS.h"
#include "harness.h"

// Script language: one command a line; '#' starts a comment.
//   wait MS | down X Y | move X Y | up X Y | tap X Y | drag X1 Y1 X2 Y2 | back | shot NAME
//   ads first ready|none | ads second ready|none | save FIELD VALUE | clear sounds
//   expect status N | expect save FIELD VALUE | expect played ID | expect not-played ID
//   expect hints N (hints open in the room) | expect turn N (the hint the memo shows) | print

namespace {

struct Line {
  int number;
  std::vector<std::string> words;
};

bool parseNumber(const std::string& s, double& v) {
  char* end = nullptr;
  v = std::strtod(s.c_str(), &end);
  return end && *end == '\0' && !s.empty();
}

bool parseInt(const std::string& s, int& v) {
  double d;
  if (!parseNumber(s, d) || d != static_cast<int>(d)) return false;
  v = static_cast<int>(d);
  return true;
}

const char* b(bool v) { return v ? "true" : "false"; }

std::string saveValue(const std::string& field) {
  auto& so = *Global::so;
  if (field == "stage") return std::to_string(so.stage());
  if (field == "ads") return std::to_string(so.ads());
  if (field == "sound") return b(so.sound());
  if (field == "effect") return b(so.effect());
  return "";
}

bool isField(const std::string& f) { return f == "stage" || f == "ads" || f == "sound" || f == "effect"; }

// Checks a line's form before anything runs, so a malformed script fails without playing.
std::string checkLine(const std::vector<std::string>& w) {
  auto n = w.size();
  double d;
  const std::string& c = w[0];
  auto nums = [&](size_t from, size_t count) {
    if (n != from + count) return false;
    for (size_t i = from; i < n; ++i)
      if (!parseNumber(w[i], d)) return false;
    return true;
  };
  if (c == "wait") return nums(1, 1) && d >= 0 ? "" : "wait takes one number of milliseconds";
  if (c == "down" || c == "move" || c == "up" || c == "tap") return nums(1, 2) ? "" : c + " takes X Y";
  if (c == "drag") return nums(1, 4) ? "" : "drag takes X1 Y1 X2 Y2";
  if (c == "back" || c == "print") return n == 1 ? "" : c + " takes nothing";
  if (c == "shot") return n == 2 ? "" : "shot takes a NAME";
  if (c == "ads")
    return n == 3 && (w[1] == "first" || w[1] == "second") && (w[2] == "ready" || w[2] == "none")
               ? ""
               : "ads takes first|second ready|none";
  if (c == "clear") return n == 2 && w[1] == "sounds" ? "" : "clear takes 'sounds'";
  if (c == "save") {
    if (n != 3 || !isField(w[1])) return "save takes FIELD VALUE (stage, ads, sound, effect)";
    int iv;
    if (w[1] == "stage" || w[1] == "ads") return parseInt(w[2], iv) ? "" : "save " + w[1] + " takes a whole number";
    return w[2] == "true" || w[2] == "false" ? "" : "save " + w[1] + " takes true or false";
  }
  if (c == "expect") {
    if (n >= 2 && (w[1] == "status" || w[1] == "hints" || w[1] == "turn"))
      return n == 3 && nums(2, 1) ? "" : "expect " + w[1] + " takes N";
    if (n >= 2 && w[1] == "save") return n == 4 && isField(w[2]) ? "" : "expect save takes FIELD VALUE";
    if (n >= 2 && (w[1] == "played" || w[1] == "not-played")) return n == 3 ? "" : "expect " + w[1] + " takes an ID";
    return "expect takes status, save, played, not-played, hints or turn";
  }
  return "unknown command '" + c + "'";
}

}  // namespace

int runReplay(const std::string& scriptPath, const ReplayOptions& opt, std::ostream& out, std::ostream& err) {
  namespace fs = std::filesystem;
  std::ifstream in(scriptPath);
  if (!in) {
    err << "replay: cannot open script '" << scriptPath << "'\n";
    return 2;
  }
  std::vector<Line> lines;
  std::string text;
  for (int number = 1; std::getline(in, text); ++number) {
    if (auto hash = text.find('#'); hash != std::string::npos) text.erase(hash);
    std::istringstream ss(text);
    Line l{number, {}};
    for (std::string w; ss >> w;) l.words.push_back(w);
    if (l.words.empty()) continue;
    if (std::string why = checkLine(l.words); !why.empty()) {
      err << scriptPath << ":" << number << ": malformed line: " << why << "\n";
      return 2;
    }
    lines.push_back(std::move(l));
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
  fs::path shots = opt.shotsDir.empty() ? fs::path(".") : fs::path(opt.shotsDir);
  std::error_code ec;
  fs::create_directories(shots, ec);

  int rc = 0;
  {
    HeadlessGame game(opt.contentDir, saveDir);
    game.fakes().first->ready = true;
    game.fakes().second->rewardedIsReady = false;
    auto fail = [&](const Line& l, const std::string& expected, const std::string& actual) {
      err << scriptPath << ":" << l.number << ": expected " << expected << ", got " << actual << "\n";
      rc = 1;
    };
    for (const Line& l : lines) {
      const auto& w = l.words;
      const std::string& c = w[0];
      auto num = [&](size_t i) { return static_cast<float>(std::strtod(w[i].c_str(), nullptr)); };
      if (c == "wait") {
        game.wait(num(1));
      } else if (c == "down") {
        game.down(num(1), num(2));
      } else if (c == "move") {
        game.move(num(1), num(2));
      } else if (c == "up") {
        game.up(num(1), num(2));
      } else if (c == "tap") {
        game.tap(num(1), num(2));
      } else if (c == "drag") {
        game.drag(num(1), num(2), num(3), num(4));
      } else if (c == "back") {
        game.back();
      } else if (c == "shot") {
        fs::path p = shots / (w[1] + ".png");
        if (!game.shot(p.string())) {
          err << scriptPath << ":" << l.number << ": cannot write " << p.string() << "\n";
          rc = 2;
          break;
        }
      } else if (c == "ads") {
        bool ready = w[2] == "ready";
        if (w[1] == "first") game.fakes().first->ready = ready;
        else game.fakes().second->rewardedIsReady = ready;
      } else if (c == "save") {
        auto& so = *Global::so;
        if (w[1] == "stage") so.setStage(std::stoi(w[2]));
        else if (w[1] == "ads") so.setAds(std::stoi(w[2]));
        else if (w[1] == "sound") so.setSound(w[2] == "true");
        else so.setEffect(w[2] == "true");
      } else if (c == "clear") {
        game.sounds().clear();
      } else if (c == "print") {
        auto& so = *Global::so;
        out << "status=" << Global_STATUS::STATUS << " sound_status=" << Global_STATUS::SOUND_STATUS
            << " stage=" << so.stage() << " ads=" << so.ads() << " sound=" << b(so.sound())
            << " effect=" << b(so.effect()) << " count_hint=" << Global::count_hint
            << " turn_hint=" << Global::turn_hint << " nextStageOn=" << b(Global::nextStageOn) << "\n";
      } else if (c == "expect") {
        if (w[1] == "status" || w[1] == "hints" || w[1] == "turn") {
          const int v = w[1] == "status" ? Global_STATUS::STATUS : w[1] == "hints" ? Global::count_hint : Global::turn_hint;
          std::string actual = std::to_string(v);
          if (actual != w[2]) fail(l, w[1] + " " + w[2], w[1] + " " + actual);
        } else if (w[1] == "save") {
          std::string actual = saveValue(w[2]);
          if (actual != w[3]) fail(l, w[2] + " " + w[3], w[2] + " " + actual);
        } else {
          bool played = game.sounds().played(w[2]);
          bool want = w[1] == "played";
          if (played != want)
            fail(l, (want ? "played " : "not-played ") + w[2], played ? "it was played" : "it was not played");
        }
      }
      if (rc) break;
    }
  }
  if (tempSave) fs::remove_all(saveDir, ec);
  return rc;
}
