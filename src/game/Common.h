#pragma once
// The two overlays that end a room: the success sequence (a door fades in and slides away, an
// arrow fades in, then the next button) and the failure sequence (the host slides in, the
// whirlwind spins and shrinks, the caption shows, then the replay button). Both keep the
// advertising banner up while they are on screen. What the two buttons do is the room's business.
#include <memory>

#include "core/display.h"
#include "core/engine.h"
#include "core/texture.h"

class Common {
 public:
  // Builds the whirlwind clip, the two result buttons and the success pictures (once).
  void create_common();
  // Starts the success sequence; the next button shows after 2.5 s.
  void Open();
  // Ends the success sequence wherever it has got to.
  void remove_Open();
  // Starts the failure sequence; the replay button shows after 2.2 s.
  void Die();
  // Ends the failure sequence wherever it has got to.
  void remove_Die();

  // The whirlwind atlas and the door-opening atlas, each built on its first call.
  eng::TextureAtlas& getAtlas();
  eng::TextureAtlas& getAtlas_open();

  std::shared_ptr<eng::MovieClip> tornado;
  eng::TweenHandle tween1, tween2;

 private:
  std::unique_ptr<eng::TextureAtlas> atlas_, atlasOpen_;
};
