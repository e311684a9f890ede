#pragma once
// The level select: the thirty rooms as numbered buttons, five to a row, in a vertically
// scrolling panel. Rooms up to the save record's stage are open and a touch enters them fresh;
// a touch on a locked room shows the notice popup. The room buttons are rebuilt on every showing,
// so a room cleared since the last one is open the next time.
#include <map>
#include <memory>

#include "com/CButton.h"
#include "core/display.h"
#include "core/events.h"
#include "core/scroll.h"
#include "core/texture.h"

class Load {
 public:
  Load() = default;
  ~Load();
  Load(const Load&) = delete;
  Load& operator=(const Load&) = delete;

  // Makes the container with its background, the button group, the map and the close button.
  void Create_load();
  // Shows the level select, its room buttons made from the save record's stage.
  void init_load();
  // Hides it; the room buttons are dropped.
  void remove_load();
  // Acts on a touch's begin only, and only while the level select is the current screen.
  void touch_event(eng::TouchEvent& e);
  // The level atlas (frames "btn_1.png", "btn_0.png", "btn_close.png"), built on the first call.
  eng::TextureAtlas& getAtlas();

  // Where room button i (1 ... 30) sits inside main_sprite.
  static float buttonX(int i) { return 150.0f + 100.0f * static_cast<float>((i - 1) % 5); }
  static float buttonY(int i) { return 120.0f * static_cast<float>((i - 1) / 5); }
  static constexpr int ROOMS = 30;
  static constexpr float PADDING_TOP = 100, PADDING_BOTTOM = 50;

  std::shared_ptr<eng::ScrollContainer> container;
  std::shared_ptr<eng::Container> main_sprite;
  std::map<int, CButtonPtr> _dic;
  eng::ButtonPtr btn_close;

 private:
  std::unique_ptr<eng::TextureAtlas> atlas_;
};
