#pragma once
// The title screen, the game's hub: start the story, the level select (once room 1 has been
// entered), the credits, the two outside pages, the share sheet, and the music and effect
// switches. The switches keep no state of their own: the save record's sound and effect are
// their state: a switch that is on is enabled and shows its picture, one that is off is disabled
// and shows its crossed-out off picture (btn_speaker_off, btn_effect_off).
#include <memory>

#include "core/display.h"
#include "core/events.h"

class Title {
 public:
  Title() = default;
  ~Title();
  Title(const Title&) = delete;
  Title& operator=(const Title&) = delete;

  // Makes and places the nine objects (once).
  void create_title();
  // Shows the title: screen id, title music, background, buttons, switch looks, touch handler.
  void init_title();
  // Hides the title and drops its touch handler.
  void remove_title();
  // The switches act on a touch's begin, the other buttons on its end (by the object the touch
  // began on); nothing happens unless the title is the current screen.
  void touch_event(eng::TouchEvent& e);

  std::shared_ptr<eng::Image> img_title;
  eng::ButtonPtr btn_start, btn_load, btn_credit;
  eng::ButtonPtr btn_face, btn_star, btn_share;
  eng::ButtonPtr btn_speaker, btn_effect;

 private:
  void showSwitches();
};
