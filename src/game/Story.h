#pragma once
// What the two story screens share, the intro before room 1 and the ending after room 30: the
// same opening (the host's picture set aside, the typewriter box in yellow, the eye-opening blink
// and its first two lines, the skip button), the same tap anywhere (it completes a line being
// typed, else moves the story on while no popup is open) and the same tear-down. Each screen
// states its own steps, its own pieces and where its skip button leads.
#include <memory>

#include "Blink.h"
#include "Global.h"
#include "core/engine.h"
#include "core/events.h"

class Story {
 public:
  Story(const Story&) = delete;
  Story& operator=(const Story&) = delete;

  // The tap anywhere (on the display stage): acts on touch begin while this screen is current.
  void touch_Event(eng::TouchEvent& e);
  // The skip button's trigger (on the root).
  void skip_Event(eng::Event& e);

  // True from the screen's entry until its tear-down.
  bool shown() const { return shown_; }

  // The first step a tap plays, once the blink's lines have started.
  static constexpr int FIRST_STEP = 2;
  int stageNum = 0;  // 1 during the blink; from FIRST_STEP on, the step the next tap plays
  Blink blink;

 protected:
  // Registers the tap and the skip handlers, for the whole run.
  explicit Story(int screenId);
  virtual ~Story();

  // The opening, first part: the screen id, step 1, the host's picture hidden at its place on top.
  void beginOpening();
  // The opening, last part: the typewriter box in yellow, the blink over `picture` ending on the
  // lines `line1` and `line2` (after which taps play step 2 on), and the skip button on top.
  void endOpening(const eng::TexturePtr& picture, const char* line1, const char* line2);
  // The shared tear-down: stops the blink, then takes its layers, the skip button, the host and
  // the typewriter box off. False (and nothing taken off) when the screen was not shown.
  bool closeStory();

  // The next portion of the story, on a tap once the line is whole.
  virtual void playStep() = 0;
  // What the skip button does.
  virtual void skip() = 0;
  // True while taps do nothing even after the blink (the intro's hand-over to room 1).
  virtual bool tapsWait() const { return false; }

 private:
  int screenId_;
  bool shown_ = false;
  std::weak_ptr<eng::DisplayObject> stage_, game_;
};
