#pragma once
// Sounds through SDL_mixer. Endless loops (the music tracks) stream as the one music track: a new
// loop replaces the one playing. Everything else is decoded once into memory and played on a
// channel of its own, so playing an id again restarts it. A file that cannot be loaded is logged
// once and stays silent; without an audio device the sink logs once and plays nothing.
#include <memory>
#include <string>

#include "media/sound.h"

namespace eng::sdl {

class MixerSoundSink : public SoundSink {
 public:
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
