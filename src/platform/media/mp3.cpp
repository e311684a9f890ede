#include "media/mp3.h"

#include <cstdint>
#include <cstring>

namespace eng {

namespace {

uint8_t at(const std::string& b, size_t i) { return static_cast<uint8_t>(b[i]); }

// What a file that is not MP3 is, where its first bytes tell; "" when they do not.
std::string otherKind(const std::string& b) {
  auto starts = [&](const char* magic, size_t offset = 0) {
    const size_t n = std::strlen(magic);
    return b.size() >= offset + n && b.compare(offset, n, magic) == 0;
  };
  if (starts("MThd")) return "a MIDI file";
  if (starts("RIFF") && starts("WAVE", 8)) return "a WAV file";
  if (starts("RIFF")) return "a RIFF file";
  if (starts("OggS")) return "an Ogg file";
  if (starts("fLaC")) return "a FLAC file";
  if (starts("FORM")) return "an AIFF file";
  return "";
}

// One MPEG audio frame header.
struct Frame {
  int version = 0;  // 1 = MPEG-1, 2 = MPEG-2, 25 = MPEG-2.5
  int sampleRate = 0;
  size_t length = 0;  // the whole frame, header included
};

// The header at b[i], if it is a valid Layer III one with a bitrate of its own (a free-format
// frame tells no length and is not taken).
bool readHeader(const std::string& b, size_t i, Frame& f) {
  if (b.size() - i < 4) return false;
  const uint8_t h1 = at(b, i + 1), h2 = at(b, i + 2), h3 = at(b, i + 3);
  if (at(b, i) != 0xFF || (h1 & 0xE0) != 0xE0) return false;
  const int versionBits = (h1 >> 3) & 3, layerBits = (h1 >> 1) & 3;
  const int bitrateIndex = h2 >> 4, rateIndex = (h2 >> 2) & 3, padding = (h2 >> 1) & 1;
  if (versionBits == 1 || layerBits != 1) return false;  // a reserved version, or not Layer III
  if (bitrateIndex == 0 || bitrateIndex == 15 || rateIndex == 3 || (h3 & 3) == 2) return false;
  static constexpr int kBitrates1[15] = {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320};
  static constexpr int kBitrates2[15] = {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160};
  static constexpr int kRates1[3] = {44100, 48000, 32000};
  f.version = versionBits == 3 ? 1 : versionBits == 2 ? 2 : 25;
  const int kbps = f.version == 1 ? kBitrates1[bitrateIndex] : kBitrates2[bitrateIndex];
  f.sampleRate = kRates1[rateIndex] / (f.version == 1 ? 1 : f.version == 2 ? 2 : 4);
  // A Layer III frame holds 1152 samples (MPEG-1) or 576 (MPEG-2 and 2.5).
  const int perSecond = f.version == 1 ? 144000 : 72000;
  f.length = static_cast<size_t>(perSecond * kbps / f.sampleRate + padding);
  return true;
}

}  // namespace

std::string mp3Problem(const std::string& b) {
  if (b.empty()) return "empty";
  size_t i = 0;
  if (b.size() >= 3 && b.compare(0, 3, "ID3") == 0) {
    // The ID3v2 header: "ID3", version, revision, flags, and the tag's size in four bytes of
    // seven bits each; a footer of 10 more bytes follows when the flags say so.
    if (b.size() < 10) return "cut off inside its ID3 tag";
    if (at(b, 3) == 0xFF || at(b, 4) == 0xFF || ((at(b, 6) | at(b, 7) | at(b, 8) | at(b, 9)) & 0x80) != 0)
      return "not an MP3 sound (its ID3 tag's header is damaged)";
    const size_t size = (size_t{at(b, 6)} << 21) | (size_t{at(b, 7)} << 14) | (size_t{at(b, 8)} << 7) | at(b, 9);
    i = 10 + size + ((at(b, 5) & 0x10) ? 10 : 0);
    if (i > b.size()) return "cut off inside its ID3 tag";
  }
  Frame first;
  if (!readHeader(b, i, first)) {
    const std::string kind = otherKind(b.substr(i));
    if (!kind.empty()) return "not an MP3 sound (" + kind + ")";
    return i == 0 ? "not an MP3 sound (no MPEG audio Layer III frame at its start)"
                  : "not an MP3 sound (no MPEG audio Layer III frame after its ID3 tag)";
  }
  for (Frame f = first;;) {
    if (f.length > b.size() - i) return "cut off inside an MP3 frame (at byte " + std::to_string(b.size()) + ")";
    i += f.length;
    if (i == b.size()) return "";
    if (b.size() - i == 128 && b.compare(i, 3, "TAG") == 0) return "";  // an ID3v1 tag closes it
    if (!readHeader(b, i, f) || f.version != first.version || f.sampleRate != first.sampleRate)
      return "damaged (no MP3 frame at byte " + std::to_string(i) + ", where the one before ends)";
  }
}

}  // namespace eng
