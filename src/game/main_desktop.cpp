// The desktop game: an SDL window showing the 800 x 480 stage.
//   thirty-rooms [--content DIR] [--save-dir DIR] [--fullscreen]
#include <cstring>
#include <filesystem>
#include <iostream>

#include "Main.h"
#include "sdl/desktop.h"
#include "services/services.h"

namespace {
std::string defaultContentDir() {
  namespace fs = std::filesystem;
  if (const char* env = std::getenv("THIRTY_ROOMS_CONTENT"); env && *env) return env;
  std::error_code ec;
  fs::path dir = fs::canonical("/proc/self/exe", ec).parent_path();
  for (const fs::path& c : {dir / "content", dir.parent_path() / "share" / "thirty-rooms"})
    if (fs::exists(c / "pictures", ec)) return c.string();
  return (dir / "content").string();
}
}  // namespace

int main(int argc, char** argv) {
  eng::sdl::DesktopOptions opt;
  opt.contentDir = defaultContentDir();
  opt.saveDir = eng::SaveRecord::defaultDir();
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--content" && i + 1 < argc) opt.contentDir = argv[++i];
    else if (a == "--save-dir" && i + 1 < argc) opt.saveDir = argv[++i];
    else if (a == "--fullscreen") opt.startFullScreen = true;
    else {
      std::cerr << "usage: thirty-rooms [--content DIR] [--save-dir DIR] [--fullscreen]\n";
      return a == "-h" || a == "--help" ? 0 : 2;
    }
  }
  std::string saveDir = opt.saveDir;
  return eng::sdl::runDesktop([saveDir] { return std::make_unique<Main>(saveDir); }, opt);
}
