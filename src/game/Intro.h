#pragma once
// The opening story before room 1: an eye-opening blink, then fourteen portions of one or two
// lines in the typewriter box, each moved on by a tap anywhere; the host's picture shows while
// the host speaks. One more tap after the last line, or the skip button at any time, hands over
// to room 1 through the intro's interstitial pacing.
#include "Global_STATUS.h"
#include "Story.h"

class Intro : public Story {
 public:
  // The wait before room 1 when an interstitial is ready to show.
  static constexpr double HANDOVER_MS = 700;

  Intro() : Story(Global_STATUS::STATUS_INTRO) {}

  // Makes the blink picture and the skip button (shared with the ending); called once.
  void create_intro();
  // Starts the intro from the blink.
  void init_intro();
  // Tears the intro down and cancels a pending hand-over; does nothing to what is not shown.
  void remove_intro();
  // The hand-over to room 1, once per intro.
  void Go_stage1();

  // True while the hand-over to room 1 waits (700 ms, or longer while a popup is open).
  bool handoverPending() const { return u_go != 0 && eng::engine().timerPending(u_go); }

  // The pending hand-over to room 1.
  eng::TimerId u_go = 0;

 private:
  void playStep() override;
  void skip() override { Go_stage1(); }
  // Once the hand-over has begun, taps do nothing.
  bool tapsWait() const override { return handingOver_; }
  void enterRoom1();
  bool handingOver_ = false;  // Go_stage1 ran for this intro
};
