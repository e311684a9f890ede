#pragma once
// The closing story after room 30: an eye-opening blink, then steps of one or two lines in the
// typewriter box moved on by taps, with their own sounds, dark music, backgrounds and the host's
// picture, ending on the captions "THE END" and "AND IT WILL CONTINUE" before the title. Its
// skip button returns to the title at any time.
#include <memory>

#include "Blink.h"
#include "Global.h"
#include "core/engine.h"
#include "core/events.h"

class Intro_end {
 public:
  Intro_end();
  ~Intro_end();
  Intro_end(const Intro_end&) = delete;
  Intro_end& operator=(const Intro_end&) = delete;

  // Makes the closing layer and its two captions anew (each ending starts with fresh ones).
  void Create_intro();
  // Starts the ending from the blink.
  void init_intro();
  // Tears the ending down: every timer cleared, every tween killed; does nothing to what is not shown.
  void remove_intro();
  // The tap anywhere (on the display stage): acts on touch begin while the ending is the screen.
  void touch_Event(eng::TouchEvent& e);
  // The skip button's trigger (on the root).
  void skip_Event(eng::Event& e);

  bool shown() const { return shown_; }

  int stageNum = 0;
  QuadPtr _quad;
  TextFieldPtr text_end1, text_end2;
  Blink blink;

 private:
  void playStep();
  void toTitle();
  bool shown_ = false;
  std::weak_ptr<eng::DisplayObject> stage_, game_;
};
