// The SDL_mixer sink: loops as the music track, effects on their own channels, restarts, stops,
// missing files, files that are not MP3 or do not decode, and a machine without sound. The
// "dummy" SDL audio driver stands in for a sound card, so these run on machines without one.
#include <SDL.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <vector>

#include "assets/assets.h"
#include "backend_support.h"
#include "bounded_child.h"
#include "core/log.h"
#include "sdl/mixer_sink.h"

using eng::sdl::MixerSoundSink;
namespace fs = std::filesystem;

namespace {

// A mono 16-bit WAV of a quiet tone: a sound, but not an MP3 one.
void writeWav(const std::string& path, double seconds) {
  const uint32_t rate = 22050;
  // Two seconds give 44100 samples, which is 88200 bytes of data at two bytes each.
  const uint32_t n = static_cast<uint32_t>(seconds * rate);
  std::vector<int16_t> samples(n);
  for (uint32_t i = 0; i < n; ++i) samples[i] = static_cast<int16_t>(3000 * std::sin(2 * M_PI * 440 * i / rate));
  std::ofstream out(path, std::ios::binary);
  // Values are written in the host's byte order, and WAV fields are little-endian, so this relies
  // on a little-endian machine.
  auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  uint32_t bytes = n * 2;
  out.write("RIFF", 4);
  // The RIFF size leaves out its own first 8 bytes: 4 for "WAVE", 24 for the format chunk and 8
  // for the data chunk's header make 36, then the samples. Two seconds give 88236.
  u32(36 + bytes);
  out.write("WAVEfmt ", 8);
  // The format chunk has 16 bytes: PCM, one channel, the sample rate, bytes per second (44100
  // here), bytes per sample frame, bits per sample. The rate times 2 and the 2 after it follow
  // from mono 16-bit, so they must change together with the sample type.
  u32(16);
  u16(1);
  u16(1);
  u32(rate);
  u32(rate * 2);
  u16(2);
  u16(16);
  out.write("data", 4);
  u32(bytes);
  out.write(reinterpret_cast<const char*>(samples.data()), bytes);
}

std::string readAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeAll(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// The lengths of the MPEG-1 Layer III frames at the start of an MP3 file (no ID3 tag), in order.
std::vector<size_t> frameLengths(const std::string& mp3) {
  static constexpr int kBitrates[15] = {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320};
  static constexpr int kRates[3] = {44100, 48000, 32000};
  std::vector<size_t> lengths;
  for (size_t i = 0; i + 4 <= mp3.size() && uint8_t(mp3[i]) == 0xFF;) {
    const uint8_t h = uint8_t(mp3[i + 2]);
    lengths.push_back(static_cast<size_t>(144000 * kBitrates[h >> 4] / kRates[(h >> 2) & 3] + ((h >> 1) & 1)));
    i += lengths.back();
  }
  return lengths;
}

// Selects SDL's audio driver through the environment for as long as the object lives. SDL reads
// the variable when audio opens, so this must exist before the sink is constructed.
class EnvDriver {
 public:
  explicit EnvDriver(const char* driver) {
    // The old value is copied because setenv may invalidate the pointer that getenv returned. The
    // flag tells a variable that was unset from one set to an empty string, so the destructor
    // restores either state.
    if (const char* old = std::getenv("SDL_AUDIODRIVER")) old_ = old, had_ = true;
    setenv("SDL_AUDIODRIVER", driver, 1);
  }
  ~EnvDriver() {
    if (had_) setenv("SDL_AUDIODRIVER", old_.c_str(), 1);
    else unsetenv("SDL_AUDIODRIVER");
  }

 private:
  std::string old_;
  bool had_ = false;
};

class MixerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Two of the game's own effects, each over a second long, stand in for any two sounds.
    auto content = backend_test::contentDir();
    if (!content) GTEST_SKIP() << "THIRTY_ROOMS_CONTENT is not set";
    dir_ = backend_test::freshTestDir();
    fs::create_directories(dir_ / "sound");
    fs::copy_file(fs::path(*content) / "sound" / "sound_door2.mp3", dir_ / "sound" / "tone_a.mp3");
    fs::copy_file(fs::path(*content) / "sound" / "sound_next.mp3", dir_ / "sound" / "tone_b.mp3");
    eng::setContentRoot(dir_.string());
    sink_ = std::make_unique<MixerSoundSink>();
    if (!sink_->audioOpen()) GTEST_SKIP() << "the dummy audio driver did not open";
  }
  void TearDown() override {
    sink_.reset();
    eng::setLogSink({});
  }
  EnvDriver driver_{"dummy"};
  fs::path dir_;
  std::unique_ptr<MixerSoundSink> sink_;
};

TEST_F(MixerTest, EffectPlaysAndStops) {
  sink_->play("knock", "sound/tone_a.mp3", 0);
  EXPECT_TRUE(sink_->isPlaying("knock"));
  sink_->stop("knock");
  EXPECT_FALSE(sink_->isPlaying("knock"));
  sink_->stop("knock");  // stopping twice does nothing
  sink_->stop("never-played");
}

TEST_F(MixerTest, EffectsPlayTogetherEachOnItsChannel) {
  sink_->play("a", "sound/tone_a.mp3", 0);
  sink_->play("b", "sound/tone_b.mp3", 0);
  EXPECT_TRUE(sink_->isPlaying("a"));
  EXPECT_TRUE(sink_->isPlaying("b"));
  sink_->play("a", "sound/tone_a.mp3", 0);  // again: restarts on its own channel, b goes on
  EXPECT_TRUE(sink_->isPlaying("a"));
  EXPECT_TRUE(sink_->isPlaying("b"));
  sink_->stop("a");
  EXPECT_FALSE(sink_->isPlaying("a"));
  EXPECT_TRUE(sink_->isPlaying("b"));
}

TEST_F(MixerTest, LoopsAreTheMusicTrack) {
  sink_->play("bgm_title", "sound/tone_a.mp3", -1);
  sink_->play("sound_btn", "sound/tone_b.mp3", 0);
  EXPECT_TRUE(sink_->isPlaying("bgm_title"));
  sink_->play("bgm_stage", "sound/tone_b.mp3", -1);  // a new loop replaces the old one
  EXPECT_FALSE(sink_->isPlaying("bgm_title"));
  EXPECT_TRUE(sink_->isPlaying("bgm_stage"));
  EXPECT_TRUE(sink_->isPlaying("sound_btn")) << "effects are not the music";
  sink_->stop("bgm_title");  // not the music any more: the music goes on
  EXPECT_TRUE(sink_->isPlaying("bgm_stage"));
  sink_->stop("bgm_stage");
  EXPECT_FALSE(sink_->isPlaying("bgm_stage"));
}

TEST_F(MixerTest, StopAllStopsEverything) {
  sink_->play("bgm_title", "sound/tone_a.mp3", -1);
  sink_->play("a", "sound/tone_a.mp3", 0);
  sink_->play("b", "sound/tone_b.mp3", 2);
  sink_->stopAll();
  for (const char* id : {"bgm_title", "a", "b"}) EXPECT_FALSE(sink_->isPlaying(id)) << id;
  sink_->play("a", "sound/tone_a.mp3", 0);  // and plays again afterwards
  EXPECT_TRUE(sink_->isPlaying("a"));
}

TEST_F(MixerTest, AbsolutePathsAreTakenAsGiven) {
  sink_->play("abs", (dir_ / "sound" / "tone_a.mp3").string(), 0);
  EXPECT_TRUE(sink_->isPlaying("abs"));
}

TEST_F(MixerTest, MissingFileIsLoggedOnceAndNeverFatal) {
  std::vector<std::string> lines;
  eng::setLogSink([&](const std::string& l) { lines.push_back(l); });
  for (int i = 0; i < 3; ++i) {
    sink_->play("gone", "sound/gone.mp3", 0);
    sink_->play("gone_loop", "sound/gone_loop.mp3", -1);
  }
  EXPECT_FALSE(sink_->isPlaying("gone"));
  EXPECT_FALSE(sink_->isPlaying("gone_loop"));
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_NE(lines[0].find("sound/gone.mp3"), std::string::npos) << lines[0];
  EXPECT_NE(lines[1].find("sound/gone_loop.mp3"), std::string::npos) << lines[1];
  sink_->play("a", "sound/tone_a.mp3", 0);
  EXPECT_TRUE(sink_->isPlaying("a")) << "other sounds still play";
}

// The game's own MP3 files, where the build made them.
TEST_F(MixerTest, ContentMp3Plays) {
  auto content = backend_test::contentDir();
  if (!content) GTEST_SKIP() << "THIRTY_ROOMS_CONTENT is not set";
  fs::path effect = fs::path(*content) / "sound" / "sound_btn.mp3";
  fs::path music = fs::path(*content) / "sound" / "bgm_title.mp3";
  if (!fs::exists(effect) || !fs::exists(music)) GTEST_SKIP() << "no sounds in " << *content;
  sink_->play("sound_btn", effect.string(), 0);
  EXPECT_TRUE(sink_->isPlaying("sound_btn"));
  sink_->play("bgm_title", music.string(), -1);
  EXPECT_TRUE(sink_->isPlaying("bgm_title"));
}

// A sound that is not MP3, or that does not decode to any sound, in a music slot (an endless loop)
// or an effect slot: it is refused before any decoder takes it for something else, logged once
// however often it is played, and silent; the sounds around it play on, and stopping and closing
// return at once, with nothing on stderr. Each case runs in a child process with a bounded wait:
// a MIDI header handed to SDL_mixer as an endless loop used to spin its MIDI decoder inside the
// audio callback, holding the lock that the next stop and the closing wait for, for good, while
// the decoder filled stderr. A file whose frame headers are right and whose audio data is garbage
// passes the start-up check: it may play, but as quietly and as promptly stoppable as any other.
TEST(MixerRefuses, WhatIsNotMp3OrDoesNotDecodeIsSilentLoggedOnceAndHoldsNothingUp) {
  auto content = backend_test::contentDir();
  if (!content) GTEST_SKIP() << "THIRTY_ROOMS_CONTENT is not set";
  const fs::path dir = backend_test::freshTestDir();
  const std::string title = readAll(fs::path(*content) / "sound" / "bgm_title.mp3");
  const std::vector<size_t> frames = frameLengths(title);
  ASSERT_GT(frames.size(), 100u);
  size_t third = frames[0] + frames[1] + frames[2];
  std::string garbage(200000, '\0');
  for (size_t i = 0; i < garbage.size(); ++i) garbage[i] = static_cast<char>((i * 2654435761u) >> 13);
  // Every frame header kept, every byte after one overwritten.
  std::string garbled = title;
  for (size_t at = 0, f = 0; f < frames.size(); at += frames[f++])
    for (size_t i = 4; f > 0 && i < frames[f]; ++i) garbled[at + i] = garbage[(at + i) % garbage.size()];
  // The encoder's info frame alone: one frame, so the check passes it, but it holds no samples.
  const std::string silent = title.substr(0, frames[0]);
  ASSERT_NE(silent.find("Info"), std::string::npos);

  writeAll(dir / "midi.mp3", std::string("MThd\0\0\0\x06\0\x01\0\0\0\x60", 14));
  writeWav((dir / "tone.mp3").string(), 1.0);
  writeAll(dir / "cut.mp3", title.substr(0, third) + garbage);
  writeAll(dir / "garbled.mp3", garbled);
  writeAll(dir / "silent.mp3", silent);
  writeAll(dir / "fine.mp3", readAll(fs::path(*content) / "sound" / "sound_door2.mp3"));

  struct Case {
    const char* name;
    const char* file;
    bool refused;       // false: it may play
    const char* says;   // what the one log line says, after the file's name
  };
  const Case cases[] = {
      {"a MIDI header", "midi.mp3", true, "not an MP3 sound (a MIDI file)"},
      {"a WAV file", "tone.mp3", true, "not an MP3 sound (a WAV file)"},
      {"three frames, then garbage", "cut.mp3", true, "damaged (no MP3 frame at byte"},
      {"frames that hold no sound", "silent.mp3", true, "holds no sound"},
      {"frame headers over garbage", "garbled.mp3", false, ""},
  };
  const fs::path errFile = dir / "stderr";
  for (const Case& c : cases) {
    for (int loops : {-1, 0}) {
      SCOPED_TRACE(std::string(c.name) + (loops < 0 ? " as the music" : " as an effect"));
      const std::string path = (dir / c.file).string();
      const int rc = bounded::inChild([&] {
        const int err = ::open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (err < 0 || ::dup2(err, 2) < 0) return 10;
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        std::vector<std::string> lines;
        eng::setLogSink([&](const std::string& l) { lines.push_back(l); });
        {
          MixerSoundSink sink;
          if (!sink.audioOpen()) return 0;  // no audio at all: nothing is read
          for (int i = 0; i < 3; ++i) sink.play("id", path, loops);
          sink.play("other", (dir / "fine.mp3").string(), 0);
          SDL_Delay(200);  // the mixer's thread runs meanwhile
          if (c.refused && sink.isPlaying("id")) return 11;
          if (!sink.isPlaying("other")) return 12;
          sink.stop("id");
          sink.stopAll();
          sink.play("id", path, loops);
        }  // the closing
        if (c.refused != (lines.size() == 1)) return 13;
        if (c.refused && lines[0].find(path + ": " + c.says) == std::string::npos) return 14;
        return 0;
      });
      EXPECT_NE(rc, bounded::kHung) << "a play, a stop or the closing waited for good";
      EXPECT_EQ(rc, 0) << "11: it played, 12: the other sound did not, 13: not logged exactly once, 14: the "
                          "line does not name the file and why";
      const std::string err = readAll(errFile);
      EXPECT_EQ(err.substr(0, 400), "") << err.size() << " bytes on stderr";
    }
  }
}

// No audio device at all: one log line when the sink starts, then silence.
TEST(MixerWithoutDevice, LogsOnceAndPlaysNothing) {
  EnvDriver driver("no-such-audio-driver");
  std::vector<std::string> lines;
  eng::setLogSink([&](const std::string& l) { lines.push_back(l); });
  {
    // The inner scope destroys the sink while the log callback is still installed, so a line
    // logged during shutdown would be counted too.
    MixerSoundSink sink;
    EXPECT_FALSE(sink.audioOpen());
    sink.play("bgm_title", "sound/bgm_title.mp3", -1);
    sink.play("sound_btn", "sound/sound_btn.mp3", 0);
    sink.stop("bgm_title");
    sink.stopAll();
    EXPECT_FALSE(sink.isPlaying("bgm_title"));
  }
  eng::setLogSink({});
  // The one line comes from the failed opening; the plays that follow must add none, not even for
  // a file that cannot be found.
  EXPECT_EQ(lines.size(), 1u);
}

}  // namespace
