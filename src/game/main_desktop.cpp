// The desktop game: an SDL window showing the 800 x 480 stage (see kUsage for the options).
#include <csignal>
#include <cstring>
#include <filesystem>
#include <iostream>

#include "Asset/ContentCheck.h"
#include "Global.h"
#include "Main.h"
#include "assets/assets.h"
#include "core/failure.h"
#include "sdl/desktop.h"
#include "sdl/error_box.h"
#include "sdl/ttf_fonts.h"
#include "services/services.h"

namespace {
const char* const kUsage =
    "usage: thirty-rooms [--fullscreen] [--save-dir DIR] [--content DIR]\n"
    "\n"
    "Opens the game in a window that fits the screen; F11 switches between the window and full\n"
    "screen, Escape is the back key.\n"
    "\n"
    "  --fullscreen     start full screen\n"
    "  --save-dir DIR   keep the progress in DIR (default: $THIRTY_ROOMS_SAVE_DIR, else\n"
    "                   $XDG_DATA_HOME/thirty-rooms, else ~/.local/share/thirty-rooms)\n"
    "  --content DIR    the game's built files (default: $THIRTY_ROOMS_CONTENT, else the folder\n"
    "                   installed beside the program)\n"
    "  -h, --help       show this help\n";

std::string defaultContentDir() {
  namespace fs = std::filesystem;
  if (const char* env = std::getenv("THIRTY_ROOMS_CONTENT"); env && *env) return env;
  std::error_code ec;
  fs::path dir = fs::canonical("/proc/self/exe", ec).parent_path();
  for (const fs::path& c : {dir / "content", dir.parent_path() / "share" / "thirty-rooms"})
    if (fs::exists(c / "pictures", ec)) return c.string();
  return (dir / "content").string();
}


int usageError(const std::string& why) {
  std::cerr << "thirty-rooms: " << why << "\n" << kUsage;
  return 2;
}
}  // namespace

int main(int argc, char** argv) {
  // Output nobody reads any more (`thirty-rooms 2>&1 | head`) must not end the game: a write to
  // it fails with EPIPE instead, and the trace drops that line.
  std::signal(SIGPIPE, SIG_IGN);
  eng::sdl::DesktopOptions opt;
  opt.contentDir = defaultContentDir();
  opt.saveDir = eng::SaveRecord::defaultDir();
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--content" || a == "--save-dir") {
      if (i + 1 >= argc) return usageError("option '" + a + "' needs a value");
      // An empty folder name would mean the current folder, which nobody means.
      std::string value = argv[++i];
      if (value.empty()) return usageError("option '" + a + "' needs a folder, not an empty value");
      (a == "--content" ? opt.contentDir : opt.saveDir) = value;
    } else if (a == "--fullscreen") {
      opt.startFullScreen = true;
    } else if (a == "-h" || a == "--help") {
      std::cout << kUsage;
      return 0;
    } else {
      return usageError("unknown option '" + a + "'");
    }
  }
  // The game's own files: a missing or broken one stops the game before it opens a window, and
  // one that fails while loading stops it then, each with a message naming the file.
  constexpr int kBrokenContent = 3;
  const char* title = "Thirty Rooms cannot start";
  eng::setContentRoot(opt.contentDir);
  if (std::string problem = ContentCheck::firstProblem(eng::sdl::checkFontFile); !problem.empty()) {
    eng::sdl::showErrorBox(title, "The game's files are missing or broken.\n" + problem);
    return kBrokenContent;
  }
  // One game per save folder: a second start on a folder in use leaves the record alone. The
  // claim is held until the game ends.
  eng::SaveClaim claim(opt.saveDir, SaveInfo::NAME);
  if (claim.inUse()) {
    eng::sdl::showErrorBox(title, SaveInfo::inUseMessage(claim));
    return SaveInfo::IN_USE_EXIT;
  }
  bool failed = false;
  eng::setContentFailureHandler([&failed, title](const std::string& message) {
    if (failed) return;
    failed = true;
    eng::sdl::showErrorBox(title, "The game's files are missing or broken.\n" + message);
    if (auto& device = eng::Services::get().device) device->exit(kBrokenContent);
  });
  std::string saveDir = opt.saveDir;
  int code = eng::sdl::runDesktop([saveDir] { return std::make_unique<Main>(saveDir); }, opt);
  eng::setContentFailureHandler(nullptr);
  return failed ? kBrokenContent : code;
}
