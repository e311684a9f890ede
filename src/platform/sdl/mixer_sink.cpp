#include "sdl/mixer_sink.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <map>
#include <memory>
#include <set>

#include "assets/assets.h"
#include "core/log.h"

namespace eng::sdl {

struct MixerSoundSink::Impl {
  bool audioStarted = false;  // the SDL audio subsystem, started by this sink
  bool mixerStarted = false;  // Mix_Init succeeded for something
  bool open = false;          // Mix_OpenAudio succeeded
  std::map<std::string, Mix_Chunk*> chunks;  // by full path
  std::map<std::string, Mix_Music*> tracks;  // by full path
  // A track streams from its file's bytes while it lives, so they are kept beside it.
  std::map<std::string, std::unique_ptr<std::string>> trackBytes;
  std::set<std::string> broken;              // files that failed to load (logged once)
  std::map<std::string, int> channels;       // id -> its own channel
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

  Mix_Chunk* chunk(const std::string& full) {
    if (auto it = chunks.find(full); it != chunks.end()) return it->second;
    if (broken.count(full)) return nullptr;
    std::string bytes, why;
    // The bytes come through readFile: regular files only, never blocking on a named pipe.
    if (!readFile(full, bytes, &why)) return refuse(full, why);
    Mix_Chunk* c = Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1);
    if (!c) return refuse(full, Mix_GetError());
    chunks[full] = c;
    return c;
  }

  Mix_Music* track(const std::string& full) {
    if (auto it = tracks.find(full); it != tracks.end()) return it->second;
    if (broken.count(full)) return nullptr;
    auto bytes = std::make_unique<std::string>();
    std::string why;
    if (!readFile(full, *bytes, &why)) return refuse(full, why);
    Mix_Music* m = Mix_LoadMUS_RW(SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size())), 1);
    if (!m) return refuse(full, Mix_GetError());
    tracks[full] = m;
    trackBytes[full] = std::move(bytes);
    return m;
  }

  int channelFor(const std::string& id) {
    if (auto it = channels.find(id); it != channels.end()) return it->second;
    int ch = static_cast<int>(channels.size());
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
  int got = Mix_Init(MIX_INIT_MP3);
  impl_->mixerStarted = got != 0;
  if (!(got & MIX_INIT_MP3)) log(std::string("sound: no MP3 decoder (") + Mix_GetError() + ")");
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    log(std::string("sound: no audio device, sounds are off (") + Mix_GetError() + ")");
    return;
  }
  impl_->open = true;
  impl_->allocated = Mix_AllocateChannels(16);
}

MixerSoundSink::~MixerSoundSink() {
  if (impl_->open) {
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    for (auto& [p, c] : impl_->chunks) Mix_FreeChunk(c);
    for (auto& [p, m] : impl_->tracks) Mix_FreeMusic(m);
    Mix_CloseAudio();
  }
  if (impl_->mixerStarted) Mix_Quit();
  if (impl_->audioStarted) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool MixerSoundSink::audioOpen() const { return impl_->open; }

void MixerSoundSink::play(const std::string& id, const std::string& path, int loops) {
  if (!impl_->open) return;
  std::string full = Impl::resolve(path);
  if (loops < 0) {
    Mix_Music* m = impl_->track(full);
    if (!m) return;
    if (Mix_PlayMusic(m, -1) != 0) {
      log("sound: cannot play " + id + ": " + Mix_GetError());
      return;
    }
    impl_->musicId = id;
    return;
  }
  Mix_Chunk* c = impl_->chunk(full);
  if (!c) return;
  // Its own channel: playing the id again cuts the old play and starts over.
  if (Mix_PlayChannel(impl_->channelFor(id), c, loops) < 0) log("sound: cannot play " + id + ": " + Mix_GetError());
}

void MixerSoundSink::stop(const std::string& id) {
  if (!impl_->open) return;
  if (!impl_->musicId.empty() && impl_->musicId == id) {
    Mix_HaltMusic();
    impl_->musicId.clear();
  }
  if (auto it = impl_->channels.find(id); it != impl_->channels.end()) Mix_HaltChannel(it->second);
}

void MixerSoundSink::stopAll() {
  if (!impl_->open) return;
  Mix_HaltChannel(-1);
  Mix_HaltMusic();
  impl_->musicId.clear();
}

bool MixerSoundSink::isPlaying(const std::string& id) const {
  if (!impl_->open) return false;
  if (!impl_->musicId.empty() && impl_->musicId == id && Mix_PlayingMusic()) return true;
  auto it = impl_->channels.find(id);
  return it != impl_->channels.end() && Mix_Playing(it->second) != 0;
}

}  // namespace eng::sdl
