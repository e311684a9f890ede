#pragma once
// SDL input turned into stage input: the left mouse button and touch-screen fingers become
// touches in stage coordinates (through the letterbox), the mouse wheel scrolls the list under
// the pointer, Escape and the platform's back key become the back key, F11 asks for the
// full-screen toggle and closing the window asks to quit.
#include <functional>

#include "core/stage.h"
#include "sdl/renderer.h"

union SDL_Event;

namespace eng::sdl {

// The window's size in window units and its drawable size in output pixels (they differ on
// high-density screens), and where the stage lands in the output.
struct WindowGeometry {
  int winW = 0, winH = 0;
  int outW = 0, outH = 0;
  Letterbox box;
  // A point in window units, in stage coordinates.
  Point windowToStage(float wx, float wy) const;
  // A touch-screen position (0..1 across the window), in stage coordinates.
  Point normalizedToStage(float nx, float ny) const;
};

class InputRouter {
 public:
  enum class Action { None, Quit, ToggleFullScreen };
  // The mouse is finger 0; a touch-screen finger is its SDL id + 1, so the two never collide.
  static constexpr long MOUSE = 0;
  // Stage pixels one notch of the wheel scrolls.
  static constexpr float WHEEL_STEP = 60;

  Action handle(const SDL_Event& ev, Stage& stage, const WindowGeometry& g);
  // Ends the touch in progress where it last was (the window lost focus mid-touch, so its end
  // may never arrive; the stage hears one touch at a time and would wait for it forever).
  void release(Stage& stage);
  bool touching() const { return down_; }

  // While this says true the back key goes nowhere (a stand-in video is playing).
  std::function<bool()> backBlocked;

 private:
  void begin(Stage& stage, Point p, long id);
  bool down_ = false;
  long id_ = 0;
  Point last_{};
};

}  // namespace eng::sdl
