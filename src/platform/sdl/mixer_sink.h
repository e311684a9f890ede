#pragma once
// Sounds through SDL_mixer. Every sound is an MP3 file and is only ever taken as one: the sink
// tests it as the start-up check does (never by what the bytes look like to SDL_mixer, whose own
// decoders it does not use), decodes it once with mpg123 on the calling thread, and hands the
// mixer finished samples, so the mixer's thread only copies them and no file can hold up a play,
// a stop or the closing. Endless loops (the music tracks) play as the one music track, on a
// channel of their own: a new loop replaces the one playing. Every other sound plays on a channel
// of its own, so playing an id again restarts it. A file that cannot be loaded (missing, no MP3,
// one that does not decode or holds no sound) is logged once and stays silent; without an audio
// device the sink logs once and plays nothing.
#include <memory>
#include <string>

#include "media/sound.h"

namespace eng::sdl {

class MixerSoundSink : public SoundSink {
 public:
  // The longest sound the sink decodes, in seconds: far beyond the game's longest track (32 s),
  // and a bound on the memory a sound's samples take (about 53 MB at 44.1 kHz in stereo).
  static constexpr double MAX_SECONDS = 300;

  MixerSoundSink();
  ~MixerSoundSink() override;
  MixerSoundSink(const MixerSoundSink&) = delete;
  MixerSoundSink& operator=(const MixerSoundSink&) = delete;

  // path: a full path (the sound manager passes paths under the content folder as given; a
  // relative path is taken under the content root).
  void play(const std::string& id, const std::string& path, int loops) override;
  void stop(const std::string& id) override;
  void stopAll() override;

  bool audioOpen() const;                    // false when no device opened
  bool isPlaying(const std::string& id) const;  // as the mixer reports it now

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace eng::sdl
