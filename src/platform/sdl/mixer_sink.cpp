#include "sdl/mixer_sink.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <mpg123.h>
#include <sys/types.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "assets/assets.h"
#include "core/log.h"
#include "media/mp3.h"

namespace eng::sdl {

namespace {

// The music track plays on this channel; effects take the channels after it.
constexpr int kMusicChannel = 0;

// The bytes of one MP3 file, read by the decoder through these two callbacks.
struct Source {
  const std::string* bytes;
  size_t at = 0;
};

ssize_t readSource(void* handle, void* into, size_t n) {
  auto* s = static_cast<Source*>(handle);
  n = std::min(n, s->bytes->size() - s->at);
  std::memcpy(into, s->bytes->data() + s->at, n);
  s->at += n;
  return static_cast<ssize_t>(n);
}

off_t seekSource(void* handle, off_t offset, int whence) {
  auto* s = static_cast<Source*>(handle);
  const off_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? static_cast<off_t>(s->at)
                                                                 : static_cast<off_t>(s->bytes->size());
  const off_t to = base + offset;
  if (to < 0 || to > static_cast<off_t>(s->bytes->size())) return -1;
  s->at = static_cast<size_t>(to);
  return to;
}

// What the decoder made of a file: 16-bit samples, interleaved, at its own rate.
struct Pcm {
  std::vector<uint8_t> bytes;
  long rate = 0;
  int channels = 0;
};

// Decodes a whole MP3 file with mpg123 and nothing else (no other kind of file is ever tried),
// with its own messages off: a damaged frame is the decoder's to skip, not to print. At most
// maxSeconds of sound come out; a longer file is refused. "" when it worked, else why.
std::string decodeMp3(const std::string& bytes, double maxSeconds, Pcm& out) {
  static const bool ready = mpg123_init() == MPG123_OK;
  if (!ready) return "the MP3 decoder did not start";
  int err = MPG123_OK;
  mpg123_handle* h = mpg123_new(nullptr, &err);
  if (!h) return std::string("the MP3 decoder did not start (") + mpg123_plain_strerror(err) + ")";
  std::unique_ptr<mpg123_handle, void (*)(mpg123_handle*)> owned(h, [](mpg123_handle* p) {
    mpg123_close(p);
    mpg123_delete(p);
  });
  mpg123_param(h, MPG123_ADD_FLAGS, MPG123_QUIET, 0);
  mpg123_format_none(h);
  const long* rates = nullptr;
  size_t nRates = 0;
  mpg123_rates(&rates, &nRates);
  for (size_t i = 0; i < nRates; ++i) mpg123_format(h, rates[i], MPG123_MONO | MPG123_STEREO, MPG123_ENC_SIGNED_16);
  Source src{&bytes};
  if (mpg123_replace_reader_handle(h, readSource, seekSource, nullptr) != MPG123_OK ||
      mpg123_open_handle(h, &src) != MPG123_OK)
    return std::string("does not decode as MP3 (") + mpg123_strerror(h) + ")";
  out = Pcm{};
  std::vector<uint8_t> buf(1 << 16);
  for (;;) {
    size_t done = 0;
    const int r = mpg123_read(h, buf.data(), buf.size(), &done);
    if (r == MPG123_NEW_FORMAT) {
      long rate = 0;
      int channels = 0, encoding = 0;
      mpg123_getformat(h, &rate, &channels, &encoding);
      // A file whose format changes partway through is not one of ours.
      if (!out.bytes.empty() && (rate != out.rate || channels != out.channels))
        return "changes its sample rate or channels partway through";
      out.rate = rate, out.channels = channels;
      continue;
    }
    if (r != MPG123_OK && r != MPG123_DONE) return std::string("does not decode as MP3 (") + mpg123_strerror(h) + ")";
    out.bytes.insert(out.bytes.end(), buf.begin(), buf.begin() + static_cast<std::ptrdiff_t>(done));
    if (out.rate > 0 && static_cast<double>(out.bytes.size()) > maxSeconds * out.rate * out.channels * 2)
      return "plays longer than " + std::to_string(static_cast<int>(maxSeconds / 60)) + " minutes";
    if (r == MPG123_DONE) break;
  }
  if (out.bytes.empty() || out.rate <= 0) return "holds no sound";
  return "";
}

}  // namespace

struct MixerSoundSink::Impl {
  bool audioStarted = false;  // the SDL audio subsystem, started by this sink
  bool open = false;          // Mix_OpenAudio succeeded
  int freq = 0, channelsOut = 0;
  Uint16 format = 0;
  // A decoded sound: its samples in the mixer's own format, and the chunk that points at them.
  struct Sound {
    std::vector<uint8_t> samples;
    Mix_Chunk* chunk = nullptr;
  };
  std::map<std::string, std::unique_ptr<Sound>> sounds;  // by full path
  std::set<std::string> broken;                          // files that failed to load (logged once)
  std::set<std::string> unplayable;                      // ids whose play failed (logged once)
  std::map<std::string, int> channels;                   // effect id -> its own channel
  int allocated = 0;
  std::string musicId;  // the id whose loop is the music track now

  static std::string resolve(const std::string& path) {
    if (!path.empty() && path[0] == '/') return path;
    return contentPath(path);
  }

  // A file that will not load is logged once and stays silent.
  std::nullptr_t refuse(const std::string& full, const std::string& why) {
    broken.insert(full);
    log("sound: cannot load " + full + ": " + why);
    return nullptr;
  }

  // The sound of a file, decoded once, here on the calling thread: the mixer's own thread only
  // ever copies finished samples, so nothing a file holds can stall it (or the lock that every
  // play, stop and the closing wait for). Only an MP3 file, by the start-up check's own test,
  // reaches the decoder.
  Mix_Chunk* load(const std::string& full) {
    if (auto it = sounds.find(full); it != sounds.end()) return it->second->chunk;
    if (broken.count(full)) return nullptr;
    std::string bytes, why;
    // The bytes come through readFile: regular files only, never blocking on a named pipe, and
    // never one far larger than any the game ships.
    if (!readFile(full, bytes, &why)) return refuse(full, why);
    if (why = mp3Problem(bytes); !why.empty()) return refuse(full, why);
    Pcm pcm;
    if (why = decodeMp3(bytes, MixerSoundSink::MAX_SECONDS, pcm); !why.empty()) return refuse(full, why);
    auto sound = std::make_unique<Sound>();
    if (why = convert(pcm, sound->samples); !why.empty()) return refuse(full, why);
    sound->chunk = Mix_QuickLoad_RAW(sound->samples.data(), static_cast<Uint32>(sound->samples.size()));
    if (!sound->chunk) return refuse(full, Mix_GetError());
    Mix_Chunk* c = sound->chunk;
    sounds[full] = std::move(sound);
    return c;
  }

  // The decoder's samples in the format the device was opened with.
  std::string convert(Pcm& pcm, std::vector<uint8_t>& out) const {
    SDL_AudioCVT cvt;
    const int r = SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, static_cast<Uint8>(pcm.channels), static_cast<int>(pcm.rate),
                                    format, static_cast<Uint8>(channelsOut), freq);
    if (r < 0) return std::string("cannot be converted for the sound device (") + SDL_GetError() + ")";
    out = std::move(pcm.bytes);
    if (r == 0) return "";
    cvt.len = static_cast<int>(out.size());
    out.resize(out.size() * static_cast<size_t>(cvt.len_mult));
    cvt.buf = out.data();
    if (SDL_ConvertAudio(&cvt) != 0)
      return std::string("cannot be converted for the sound device (") + SDL_GetError() + ")";
    out.resize(static_cast<size_t>(cvt.len_cvt));
    return "";
  }

  // A play the mixer refuses stays silent and is said once for its id, not at every play.
  void playFailed(const std::string& id) {
    if (unplayable.insert(id).second) log("sound: cannot play " + id + ": " + Mix_GetError());
  }

  int channelFor(const std::string& id) {
    if (auto it = channels.find(id); it != channels.end()) return it->second;
    int ch = kMusicChannel + 1 + static_cast<int>(channels.size());
    if (ch >= allocated) allocated = Mix_AllocateChannels(std::max(16, allocated * 2));
    channels[id] = ch;
    return ch;
  }
};

MixerSoundSink::MixerSoundSink() : impl_(std::make_unique<Impl>()) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    log(std::string("sound: no audio, sounds are off (") + SDL_GetError() + ")");
    return;
  }
  impl_->audioStarted = true;
  // None of SDL_mixer's own decoders is asked for: the sink decodes MP3 itself and hands the
  // mixer finished samples.
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    log(std::string("sound: no audio device, sounds are off (") + Mix_GetError() + ")");
    return;
  }
  impl_->open = true;
  Mix_QuerySpec(&impl_->freq, &impl_->format, &impl_->channelsOut);
  impl_->allocated = Mix_AllocateChannels(16);
  Mix_ReserveChannels(kMusicChannel + 1);
}

MixerSoundSink::~MixerSoundSink() {
  if (impl_->open) {
    Mix_HaltChannel(-1);
    for (auto& [p, s] : impl_->sounds) Mix_FreeChunk(s->chunk);
    Mix_CloseAudio();
  }
  if (impl_->audioStarted) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool MixerSoundSink::audioOpen() const { return impl_->open; }

void MixerSoundSink::play(const std::string& id, const std::string& path, int loops) {
  if (!impl_->open) return;
  Mix_Chunk* c = impl_->load(Impl::resolve(path));
  if (!c) return;
  if (loops < 0) {
    // The one music track: a new loop replaces the one playing.
    if (Mix_PlayChannel(kMusicChannel, c, -1) < 0) return impl_->playFailed(id);
    impl_->musicId = id;
    return;
  }
  // Its own channel: playing the id again cuts the old play and starts over.
  if (Mix_PlayChannel(impl_->channelFor(id), c, loops) < 0) impl_->playFailed(id);
}

void MixerSoundSink::stop(const std::string& id) {
  if (!impl_->open) return;
  if (!impl_->musicId.empty() && impl_->musicId == id) {
    Mix_HaltChannel(kMusicChannel);
    impl_->musicId.clear();
  }
  if (auto it = impl_->channels.find(id); it != impl_->channels.end()) Mix_HaltChannel(it->second);
}

void MixerSoundSink::stopAll() {
  if (!impl_->open) return;
  Mix_HaltChannel(-1);
  impl_->musicId.clear();
}

bool MixerSoundSink::isPlaying(const std::string& id) const {
  if (!impl_->open) return false;
  if (!impl_->musicId.empty() && impl_->musicId == id && Mix_Playing(kMusicChannel)) return true;
  auto it = impl_->channels.find(id);
  return it != impl_->channels.end() && Mix_Playing(it->second) != 0;
}

}  // namespace eng::sdl
