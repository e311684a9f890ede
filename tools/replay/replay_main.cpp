// thirty-rooms-replay [--save-dir DIR] [--shots DIR] [--content DIR] [--check-invariants] SCRIPT
// Boots the real game headless and plays a script: touches, waits, the back key, screenshots
// and expectations on what the game holds.
#include <cstring>
#include <iostream>

#include "harness.h"
#include "replay.h"

int main(int argc, char** argv) {
  ReplayOptions opt;
  std::string script;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if ((a == "--save-dir" || a == "--shots" || a == "--content") && i + 1 < argc) {
      std::string v = argv[++i];
      if (a == "--save-dir") opt.saveDir = v;
      else if (a == "--shots") opt.shotsDir = v;
      else opt.contentDir = v;
    } else if (a == "--check-invariants") {
      opt.checkInvariants = true;
    } else if (a == "-h" || a == "--help") {
      std::cout << "usage: thirty-rooms-replay [--save-dir DIR] [--shots DIR] [--content DIR] [--check-invariants] SCRIPT\n";
      return 0;
    } else if (script.empty() && a.rfind("--", 0) != 0) {
      script = a;
    } else {
      std::cerr << "replay: unexpected argument '" << a << "'\n";
      return 2;
    }
  }
  if (script.empty()) {
    std::cerr << "usage: thirty-rooms-replay [--save-dir DIR] [--shots DIR] [--content DIR] [--check-invariants] SCRIPT\n";
    return 2;
  }
  if (opt.contentDir.empty()) opt.contentDir = findContentDir(argv[0]);
  return runReplay(script, opt, std::cout, std::cerr);
}
