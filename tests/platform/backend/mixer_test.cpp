// The SDL_mixer sink: loops as the music track, effects on their own channels, restarts, stops,
// missing files and a machine without sound. The "dummy" SDL audio driver stands in for a
// sound card, so these run on machines without one.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "assets/assets.h"
#include "backend_support.h"
#include "core/log.h"
#include "sdl/mixer_sink.h"

using eng::sdl::MixerSoundSink;
namespace fs = std::filesystem;

namespace {

// A mono 16-bit WAV of a quiet tone.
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
    dir_ = backend_test::freshTestDir();
    fs::create_directories(dir_ / "sound");
    // Two seconds is long enough for a tone to be still sounding when a test asks right after
    // starting it.
    writeWav((dir_ / "sound" / "tone_a.wav").string(), 2.0);
    writeWav((dir_ / "sound" / "tone_b.wav").string(), 2.0);
    eng::setContentRoot(dir_.string());
    sink_ = std::make_unique<MixerSoundSink>();
    // A skip in SetUp keeps the test body from running, but TearDown still runs.
    if (!sink_->audioOpen()) GTEST_SKIP() << "the dummy audio driver did not open";
  }
  void TearDown() override {
    sink_.reset();
    // A test's log callback may capture its local variables, so it must not stay installed for the
    // next test.
    eng::setLogSink({});
  }
  // Built with the fixture, hence already in force when SetUp creates the sink.
  EnvDriver driver_{"dummy"};
  fs::path dir_;
  std::unique_ptr<MixerSoundSink> sink_;
};

TEST_F(MixerTest, EffectPlaysAndStops) {
  sink_->play("knock", "sound/tone_a.wav", 0);
  EXPECT_TRUE(sink_->isPlaying("knock"));
  sink_->stop("knock");
  EXPECT_FALSE(sink_->isPlaying("knock"));
  sink_->stop("knock");  // stopping twice does nothing
  sink_->stop("never-played");
}

TEST_F(MixerTest, EffectsPlayTogetherEachOnItsChannel) {
  sink_->play("a", "sound/tone_a.wav", 0);
  sink_->play("b", "sound/tone_b.wav", 0);
  EXPECT_TRUE(sink_->isPlaying("a"));
  EXPECT_TRUE(sink_->isPlaying("b"));
  // Both tones are the same length, so b still playing shows that the restart of a did not take
  // over its channel.
  sink_->play("a", "sound/tone_a.wav", 0);  // again: restarts on its own channel, b goes on
  EXPECT_TRUE(sink_->isPlaying("a"));
  EXPECT_TRUE(sink_->isPlaying("b"));
  sink_->stop("a");
  EXPECT_FALSE(sink_->isPlaying("a"));
  EXPECT_TRUE(sink_->isPlaying("b"));
}

TEST_F(MixerTest, LoopsAreTheMusicTrack) {
  sink_->play("bgm_title", "sound/tone_a.wav", -1);
  sink_->play("sound_btn", "sound/tone_b.wav", 0);
  EXPECT_TRUE(sink_->isPlaying("bgm_title"));
  sink_->play("bgm_stage", "sound/tone_b.wav", -1);  // a new loop replaces the old one
  EXPECT_FALSE(sink_->isPlaying("bgm_title"));
  EXPECT_TRUE(sink_->isPlaying("bgm_stage"));
  EXPECT_TRUE(sink_->isPlaying("sound_btn")) << "effects are not the music";
  sink_->stop("bgm_title");  // not the music any more: the music goes on
  EXPECT_TRUE(sink_->isPlaying("bgm_stage"));
  sink_->stop("bgm_stage");
  EXPECT_FALSE(sink_->isPlaying("bgm_stage"));
}

TEST_F(MixerTest, StopAllStopsEverything) {
  sink_->play("bgm_title", "sound/tone_a.wav", -1);
  sink_->play("a", "sound/tone_a.wav", 0);
  // A count of 2 is neither a single play nor an endless loop; stopAll must end that as well.
  sink_->play("b", "sound/tone_b.wav", 2);
  sink_->stopAll();
  for (const char* id : {"bgm_title", "a", "b"}) EXPECT_FALSE(sink_->isPlaying(id)) << id;
  sink_->play("a", "sound/tone_a.wav", 0);  // and plays again afterwards
  EXPECT_TRUE(sink_->isPlaying("a"));
}

TEST_F(MixerTest, AbsolutePathsAreTakenAsGiven) {
  sink_->play("abs", (dir_ / "sound" / "tone_a.wav").string(), 0);
  EXPECT_TRUE(sink_->isPlaying("abs"));
}

TEST_F(MixerTest, MissingFileIsLoggedOnceAndNeverFatal) {
  std::vector<std::string> lines;
  eng::setLogSink([&](const std::string& l) { lines.push_back(l); });
  // Six failed plays of two files must give two lines, one per file in the order first tried. The
  // loop count of -1 sends the second file through music loading, so both ways of failing are
  // covered.
  for (int i = 0; i < 3; ++i) {
    sink_->play("gone", "sound/gone.mp3", 0);
    sink_->play("gone_loop", "sound/gone_loop.mp3", -1);
  }
  EXPECT_FALSE(sink_->isPlaying("gone"));
  EXPECT_FALSE(sink_->isPlaying("gone_loop"));
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_NE(lines[0].find("sound/gone.mp3"), std::string::npos) << lines[0];
  EXPECT_NE(lines[1].find("sound/gone_loop.mp3"), std::string::npos) << lines[1];
  sink_->play("a", "sound/tone_a.wav", 0);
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
