#pragma once
// The root state: the container every screen, popup and room draws on, and the owner of the
// shared on-screen pieces. Its stage touch handler closes the dialogue box of rooms 7, 14 and 26
// and hands room 30 over to the ending.
#include "core/state.h"

class Game : public eng::State {
 public:
  Game();
  ~Game() override;
  void initialize() override;
  void touch_Event(eng::TouchEvent& e);
  // 0 hides the advertising banner, 1 shows it; other values do nothing.
  void Show_Banner(int mode);
};
