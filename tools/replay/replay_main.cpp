// thirty-rooms-replay [--save-dir DIR] [--shots DIR] [--content DIR] [--check-invariants] SCRIPT
// Boots the real game headless and plays a script: touches, waits, the back key, screenshots
// and expectations on what the game holds.
#include <csignal>
#include <cstring>
#include <iostream>

#include "harness.h"
#include "replay.h"

namespace {
const char* const kUsage =
    "usage: thirty-rooms-replay [--save-dir DIR] [--shots DIR] [--content DIR] [--check-invariants] SCRIPT\n";

int usageError(const std::string& why) {
  std::cerr << "replay: " << why << "\n" << kUsage;
  return 2;
}
}  // namespace

int main(int argc, char** argv) {
  // Output nobody reads any more (`... | head`) must not end the run: a write to it fails with
  // EPIPE instead, and the run ends with its own code.
  std::signal(SIGPIPE, SIG_IGN);
  ReplayOptions opt;
  std::string script;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--save-dir" || a == "--shots" || a == "--content") {
      if (i + 1 >= argc) return usageError("option '" + a + "' needs a value");
      // An empty folder name would mean a temporary save folder or the current folder.
      std::string v = argv[++i];
      if (v.empty()) return usageError("option '" + a + "' needs a folder, not an empty value");
      if (a == "--save-dir") opt.saveDir = v;
      else if (a == "--shots") opt.shotsDir = v;
      else opt.contentDir = v;
    } else if (a == "--check-invariants") {
      opt.checkInvariants = true;
    } else if (a == "-h" || a == "--help") {
      std::cout << kUsage;
      return 0;
    } else if (script.empty() && a.rfind("--", 0) != 0) {
      script = a;
    } else {
      std::cerr << "replay: unexpected argument '" << a << "'\n";
      return 2;
    }
  }
  if (script.empty()) {
    std::cerr << kUsage;
    return 2;
  }
  if (opt.contentDir.empty()) opt.contentDir = findContentDir(argv[0]);
  return runReplay(script, opt, std::cout, std::cerr);
}
