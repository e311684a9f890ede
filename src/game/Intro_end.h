#pragma once
// The closing story after room 30: an eye-opening blink, then steps of one or two lines in the
// typewriter box moved on by taps, with their own sounds, dark music, backgrounds and the host's
// picture, ending on the captions "THE END" and "AND IT WILL CONTINUE" before the title. Its
// skip button returns to the title at any time.
#include "Global_STATUS.h"
#include "Story.h"

class Intro_end : public Story {
 public:
  Intro_end() : Story(Global_STATUS::STATUS_END) {}

  // Makes the closing layer and its two captions anew (each ending starts with fresh ones).
  void Create_intro();
  // Starts the ending from the blink.
  void init_intro();
  // Tears the ending down: every timer cleared, every tween killed; does nothing to what is not shown.
  void remove_intro();
  QuadPtr _quad;
  TextFieldPtr text_end1, text_end2;

 private:
  void playStep() override;
  void skip() override { toTitle(); }
  void toTitle();
};
