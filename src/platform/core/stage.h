#pragma once
// The stage: the root of the display list, and the place where input turns into events.
#include <functional>
#include <memory>

#include "core/display.h"

namespace eng {

class Stage : public Container {
 public:
  Stage(float w, float h) : stageWidth(w), stageHeight(h) {}
  float stageWidth, stageHeight;
  uint32_t color = 0x000000;

  // Input from the backend, in stage coordinates. One touch at a time: while a finger is down,
  // other fingers are ignored. The target is fixed when the touch begins.
  void touchDown(float x, float y, long finger = 0);
  void touchMove(float x, float y, long finger = 0);
  void touchUp(float x, float y, long finger = 0);
  // Cuts the touch in progress off: its target hears a cancelled phase (at the finger's last
  // point) in place of the end, and the touch's later moves and end are ignored. A touch that
  // is not under way, or was cancelled already, is left alone.
  void cancelTouch();
  bool touchInProgress() const { return touchDown_; }
  // The mouse wheel over (x, y), the desktop's stand-in for a vertical drag: scrolls the innermost
  // scroll container under that point by dy (positive shows what lies further down). Whatever
  // lies on top there (a popup's dimming layer) keeps the wheel from what is beneath, as it keeps
  // touches. True when a container was under the point.
  bool wheel(float x, float y, float dy);
  // Dispatches a key-down event to the stage's listeners; true when a listener consumed it
  // (prevented its default action).
  bool keyDown(int keyCode);

  DisplayObject* hitTest(Point p) override;
  void renderAll(Renderer& r);

 private:
  // Records the finger's point and dispatches the phase to the touch's target, if any.
  void dispatchTouch(TouchPhase phase, float x, float y);
  void dispatchTo(DisplayObject* target, TouchPhase phase, float x, float y);
  DisplayObject* touchTarget_ = nullptr;
  DisplayObjectPtr touchTargetRef_;  // keeps the target alive for the whole touch
  bool touchDown_ = false;
  long finger_ = 0;
  Point last_{};  // the finger's last point of the touch in progress
};

}  // namespace eng
