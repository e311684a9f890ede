#pragma once
// The sound manager: sounds registered by id with a file and a loop count (-1 endless, 0 once).
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace eng {

// Where sounds actually go: SDL_mixer on the desktop, a recording log in tests.
class SoundSink {
 public:
  virtual ~SoundSink() = default;
  virtual void play(const std::string& id, const std::string& path, int loops) = 0;
  virtual void stop(const std::string& id) = 0;
  virtual void stopAll() = 0;
};

class SoundManager {
 public:
  SoundManager();
  void setSink(std::shared_ptr<SoundSink> sink);
  SoundSink& sink() { return *sink_; }
  // Paths are relative to the content folder.
  void registerSound(const std::string& id, const std::string& path, int loops);
  bool registered(const std::string& id) const { return sounds_.count(id) != 0; }
  void play(const std::string& id);  // an unregistered id is logged and ignored
  void stop(const std::string& id);
  void stopAll();

 private:
  struct Entry {
    std::string path;
    int loops;
  };
  std::map<std::string, Entry> sounds_;
  std::shared_ptr<SoundSink> sink_;
};

// A sink that plays nothing and remembers what it was asked, for tests and the replay tool.
class RecordingSoundSink : public SoundSink {
 public:
  struct Call {
    std::string what;  // "play", "stop", "stopAll"
    std::string id;
  };
  void play(const std::string& id, const std::string& path, int loops) override;
  void stop(const std::string& id) override;
  void stopAll() override;
  std::vector<Call> calls;
  std::vector<std::string> playing;  // ids playing now (a looping or not yet stopped sound)
  bool played(const std::string& id) const;
  bool isPlaying(const std::string& id) const;
  void clear() { calls.clear(); }
};

}  // namespace eng
