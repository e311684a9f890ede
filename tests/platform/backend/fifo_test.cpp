// Every reader of the game's files takes regular files only and never waits on one: a named pipe
// (or a folder) in the place of a picture, frame list, string file, font or sound is refused at
// once, with a reason naming it. Nor does any of them take a file far larger than any the game
// ships: that is refused from its size, before a byte of it is read. Each case runs in a child
// process with a bounded wait, so a reader that blocks fails the test instead of hanging it.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "assets/assets.h"
#include "backend_support.h"
#include "bounded_child.h"
#include "core/failure.h"
#include "core/log.h"
#include "sdl/image_decoder.h"
#include "sdl/mixer_sink.h"
#include "sdl/ttf_fonts.h"

namespace fs = std::filesystem;

namespace {

bool says(const std::string& text, const std::string& what) { return text.find(what) != std::string::npos; }

// Each reader of a content file: true when it refused the file with a reason that says `kind`.
struct Reader {
  const char* name;
  std::function<bool(const std::string& path, const std::string& kind)> refuses;
};

std::vector<Reader> readers() {
  return {
      {"reading a whole file",
       [](const std::string& p, const std::string& kind) {
         std::string bytes, why;
         return !eng::readFile(p, bytes, &why) && says(why, kind);
       }},
      {"a picture's size from its header",
       [](const std::string& p, const std::string&) {
         uint32_t w = 0, h = 0;
         return !eng::readPngSize(p, w, h);
       }},
      {"checking a picture whole",
       [](const std::string& p, const std::string& kind) {
         std::string err;
         return !eng::checkPngFile(p, err) && says(err, p) && says(err, kind);
       }},
      {"decoding a picture",
       [](const std::string& p, const std::string& kind) {
         eng::sdl::installImageDecoder();
         std::string err;
         return !eng::decodeImage(p, err) && says(err, kind);
       }},
      {"probing a picture",
       [](const std::string& p, const std::string& kind) {
         eng::sdl::installImageDecoder();
         std::string err;
         return !eng::probeImage(p, err) && says(err, kind);
       }},
      {"the font backend",
       [](const std::string& p, const std::string& kind) {
         std::string failure;
         eng::setContentFailureHandler([&](const std::string& m) { failure = m; });
         eng::sdl::SdlFontEngine fe(p);
         bool refused = !fe.usable() && says(failure, kind);
         eng::setContentFailureHandler(nullptr);
         return refused;
       }},
      {"the start-up font check",
       [](const std::string& p, const std::string& kind) { return says(eng::sdl::checkFontFile(p, "가나다"), kind); }},
      {"the sound backend",
       [](const std::string& p, const std::string& kind) {
         setenv("SDL_AUDIODRIVER", "dummy", 1);
         std::vector<std::string> lines;
         eng::setLogSink([&](const std::string& l) { lines.push_back(l); });
         bool refused = true;
         for (int loops : {0, -1}) {  // an effect, then a music track (each sink reads a file once)
           eng::sdl::MixerSoundSink sink;
           if (!sink.audioOpen()) return true;  // no audio at all: nothing is read
           lines.clear();
           sink.play("id", p, loops);
           refused = refused && !sink.isPlaying("id") && !lines.empty() && says(lines.back(), kind);
         }
         eng::setLogSink({});
         return refused;
       }},
  };
}

// Every reader on the file at `path`, each in a child process with a bounded wait.
void expectEveryReaderRefuses(const std::string& path, const std::string& kind) {
  for (const Reader& r : readers()) {
    SCOPED_TRACE(std::string(r.name) + " on " + path);
    int rc = bounded::inChild([&] { return r.refuses(path, kind) ? 0 : 1; });
    EXPECT_NE(rc, bounded::kHung) << "it waited on the file";
    EXPECT_EQ(rc, 0) << "it did not refuse the file, saying '" << kind << "'";
  }
}

TEST(NotARegularFile, EveryReaderRefusesAPipeOrAFolderAtOnce) {
  const fs::path dir = backend_test::freshTestDir();
  const std::string pipe = (dir / "pipe.png").string();
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  const std::string folder = (dir / "folder.png").string();
  fs::create_directories(folder);
  expectEveryReaderRefuses(pipe, "named pipe");
  expectEveryReaderRefuses(folder, "folder");
}

// A sparse file of 3 GB costs no disk and no time to make; read whole it would take gigabytes of
// memory (and under a memory limit end the game with std::bad_alloc). One byte over the bound is
// refused as well.
TEST(FarTooLarge, EveryReaderRefusesAFileFarLargerThanAnyTheGameShips) {
  const fs::path dir = backend_test::freshTestDir();
  for (uint64_t size : {uint64_t{3} << 30, eng::kMaxContentFileBytes + 1}) {
    const std::string path = (dir / ("huge-" + std::to_string(size) + ".mp3")).string();
    { std::ofstream(path, std::ios::binary); }
    ASSERT_EQ(::truncate(path.c_str(), static_cast<off_t>(size)), 0);
    expectEveryReaderRefuses(path, "too large");
  }
}

}  // namespace
