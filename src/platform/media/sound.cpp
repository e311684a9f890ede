/*
 * Maps sound ids to a path and loop count and forwards requests to a replaceable sink. Only play
 * needs a registered id; stops go straight to the sink. The recording sink keeps a log of calls
 * beside a list of looping sounds.
 */
#include "media/sound.h"

#include <algorithm>

#include "core/log.h"

namespace eng {

namespace {
// Stands in whenever no sink is set, so sink_ can be used without a null check.
class SilentSink : public SoundSink {
 public:
  void play(const std::string&, const std::string&, int) override {}
  void stop(const std::string&) override {}
  void stopAll() override {}
};
}  // namespace

SoundManager::SoundManager() : sink_(std::make_shared<SilentSink>()) {}

// Only later calls reach the new sink; nothing already playing is stopped or handed over.
void SoundManager::setSink(std::shared_ptr<SoundSink> sink) {
  sink_ = sink ? std::move(sink) : std::make_shared<SilentSink>();
}

// Registering an id again replaces its entry, which takes effect at the next play.
void SoundManager::registerSound(const std::string& id, const std::string& path, int loops) {
  sounds_[id] = {path, loops};
}

void SoundManager::play(const std::string& id) {
  auto it = sounds_.find(id);
  if (it == sounds_.end()) {
    log("sound: '" + id + "' is not registered");
    return;
  }
  sink_->play(id, it->second.path, it->second.loops);
}

void SoundManager::stop(const std::string& id) { sink_->stop(id); }

void SoundManager::stopAll() { sink_->stopAll(); }

void RecordingSoundSink::play(const std::string& id, const std::string&, int loops) {
  calls.push_back({"play", id});
  // A sound with loops 0 is logged but never listed as playing, as nothing here would mark its
  // end.
  if (loops != 0 && !isPlaying(id)) playing.push_back(id);
}

void RecordingSoundSink::stop(const std::string& id) {
  calls.push_back({"stop", id});
  playing.erase(std::remove(playing.begin(), playing.end(), id), playing.end());
}

void RecordingSoundSink::stopAll() {
  calls.push_back({"stopAll", ""});
  playing.clear();
}

bool RecordingSoundSink::played(const std::string& id) const {
  return std::any_of(calls.begin(), calls.end(), [&](const Call& c) { return c.what == "play" && c.id == id; });
}

bool RecordingSoundSink::isPlaying(const std::string& id) const {
  return std::find(playing.begin(), playing.end(), id) != playing.end();
}

}  // namespace eng
