// What counts as an MP3 file: the sounds the build makes, hand-made frames with and without tags,
// and what is refused (other kinds of sound, a tag or frame cut off, a chain that breaks).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "media/mp3.h"

namespace fs = std::filesystem;

namespace {

// One Layer III frame: header bytes 1 and 2 as given (version and layer; bitrate, sample rate and
// padding), then zeros to the frame's length.
std::string frame(uint8_t b1, uint8_t b2, size_t length) {
  std::string f(length, '\0');
  f[0] = static_cast<char>(0xFF), f[1] = static_cast<char>(b1), f[2] = static_cast<char>(b2);
  f[3] = static_cast<char>(0x44);  // joint stereo, no emphasis
  return f;
}
// MPEG-1 Layer III, 128 kbit/s at 44.1 kHz: 417 bytes, 418 with padding.
std::string frame1(bool padded = false) { return frame(0xFB, padded ? 0x92 : 0x90, padded ? 418 : 417); }
// MPEG-2 Layer III, 64 kbit/s at 22.05 kHz: 72000 * 64 / 22050 = 208 bytes.
std::string frame2() { return frame(0xF3, 0x80, 208); }

// An ID3v2.4 header saying `size`, without the tag itself.
std::string id3Header(size_t size, uint8_t flags = 0) {
  std::string t = "ID3";
  t += '\x04', t += '\x00', t += static_cast<char>(flags);
  for (int shift : {21, 14, 7, 0}) t += static_cast<char>((size >> shift) & 0x7F);
  return t;
}
// A whole ID3v2.4 tag of `size` bytes (and its footer when the flags say so).
std::string id3v2(size_t size, uint8_t flags = 0) {
  return id3Header(size, flags) + std::string(size + ((flags & 0x10) ? 10 : 0), '\0');
}

std::string repeat(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

const std::string kMidi("MThd\0\0\0\x06\0\x01\0\0\0\x60", 14);

TEST(Mp3, FramesThatChainPassWithOrWithoutTags) {
  struct Case {
    const char* name;
    std::string bytes;
  };
  const std::string frames = frame1() + frame1(true) + frame1();
  const Case cases[] = {
      {"bare frames", frames},
      {"one frame", frame1()},
      {"an ID3v2 tag first", id3v2(300) + frames},
      {"an ID3v2 tag with a footer", id3v2(20, 0x10) + frames},
      {"an ID3v1 tag last", frames + "TAG" + std::string(125, ' ')},
      {"MPEG-2", repeat(frame2(), 5)},
  };
  for (const Case& c : cases) EXPECT_EQ(eng::mp3Problem(c.bytes), "") << c.name;
}

TEST(Mp3, WhatIsNotAnMp3FileIsRefusedSayingWhy) {
  struct Case {
    const char* name;
    std::string bytes;
    const char* says;
  };
  const std::string frames = repeat(frame1(), 3);
  const Case cases[] = {
      {"nothing", "", "empty"},
      {"a MIDI header", kMidi, "not an MP3 sound (a MIDI file)"},
      {"a MIDI header behind an ID3 tag", id3v2(30) + kMidi, "not an MP3 sound (a MIDI file)"},
      {"a WAV file", std::string("RIFF\x24\0\0\0WAVEfmt ", 16) + std::string(28, '\0'), "a WAV file"},
      {"an Ogg file", "OggS" + std::string(60, '\0'), "an Ogg file"},
      {"text", "hello, this is no sound at all", "no MPEG audio Layer III frame at its start"},
      {"Layer II frames", repeat(frame(0xFD, 0x90, 417), 3), "no MPEG audio Layer III frame"},
      {"a free-format frame", repeat(frame(0xFB, 0x00, 417), 3), "no MPEG audio Layer III frame"},
      {"an ID3 tag that claims more than the file", id3Header(100000) + frames, "cut off inside its ID3 tag"},
      {"an ID3 tag whose size is not syncsafe", "ID3\x04\0\0\x80\0\0\0" + frames, "ID3 tag's header is damaged"},
      {"the last frame cut off", frames.substr(0, frames.size() - 10), "cut off inside an MP3 frame"},
      {"garbage after the first frames", frames + "MThd and then whatever", "damaged (no MP3 frame at byte 1251"},
      {"a frame of another sample rate", frames + frame2(), "damaged (no MP3 frame at byte 1251"},
  };
  for (const Case& c : cases) {
    const std::string why = eng::mp3Problem(c.bytes);
    EXPECT_NE(why.find(c.says), std::string::npos) << c.name << ": " << why;
  }
}

// Every sound the build makes (lame's output) passes, so the start-up check never refuses them.
TEST(Mp3, TheGamesOwnSoundsPass) {
  const char* content = std::getenv("THIRTY_ROOMS_CONTENT");
  if (!content || !*content) GTEST_SKIP() << "THIRTY_ROOMS_CONTENT is not set";
  int seen = 0;
  for (const auto& e : fs::directory_iterator(fs::path(content) / "sound")) {
    std::ifstream in(e.path(), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(eng::mp3Problem(bytes), "") << e.path();
    ++seen;
  }
  EXPECT_GT(seen, 0);
}

}  // namespace
