#pragma once
// The eye-opening blink that starts the intro and the ending: a picture over the black layer
// fades out, in again and out again, leaves the screen, the black layer fades to transparent,
// and the first two lines of the story start in the typewriter box. The screen that shows it
// owns one and stops it whenever it starts again or is torn down.
#include <functional>

#include "core/engine.h"
#include "core/texture.h"

struct Blink {
  Blink() = default;
  Blink(const Blink&) = delete;  // its timeouts hold on to this object
  Blink& operator=(const Blink&) = delete;

  // Puts the black layer and the blink picture (showing `picture`, both opaque) on the root and
  // starts the blink; at 3500 ms the lines `line1` and `line2` start typing and onFirstLines runs.
  void start(const eng::TexturePtr& picture, const char* line1, const char* line2,
             std::function<void()> onFirstLines);
  // Clears every timeout and kills every tween of the blink; their handles are cleared.
  void stop();
  // Takes the black layer and the picture off the root, opaque again for the next blink.
  void removeLayers();

  eng::TimerId u_set1 = 0, u_set2 = 0, u_set3 = 0, u_set4 = 0, u_set5 = 0;
  eng::TweenHandle tween1, tween2, tween3, tween4;
};
