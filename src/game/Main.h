#pragma once
// The application root: sets up the device, the ad networks, the string table and the sounds,
// then the display, and makes the boot screen current.
#include "core/state.h"

class Main : public eng::Application {
 public:
  static constexpr float DESIGN_WIDTH = 800, DESIGN_HEIGHT = 480;
  static constexpr int FRAME_RATE = 60;
  static constexpr uint32_t BACKGROUND = 0x000000;

  // saveDir: where the save record lives.
  explicit Main(const std::string& saveDir);
  void initialize() override;
  void onDisplayReady() override;

  // The ten sounds: id, file under the content folder, loop count (-1 endless, 0 once).
  struct SoundEntry {
    const char* id;
    const char* file;
    int loops;
  };
  static const SoundEntry SOUNDS[10];
};
