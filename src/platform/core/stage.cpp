#include "core/stage.h"

#include "core/render.h"
#include "core/scroll.h"

namespace eng {

DisplayObject* Stage::hitTest(Point p) {
  if (!visible || !touchable) return nullptr;
  if (DisplayObject* hit = Container::hitTest(p)) return hit;
  // Touches on empty parts of the stage target the stage itself.
  if (p.x >= 0 && p.y >= 0 && p.x <= stageWidth && p.y <= stageHeight) return this;
  return nullptr;
}

void Stage::dispatchTouch(TouchPhase phase, float x, float y) {
  last_ = {x, y};
  DisplayObject* target = touchTarget_;
  if (!target) return;
  DisplayObjectPtr keep = touchTargetRef_;
  dispatchTo(target, phase, x, y);
}

void Stage::dispatchTo(DisplayObject* target, TouchPhase phase, float x, float y) {
  TouchEvent e(phase, {x, y});
  // A button hears the end of its own touch first and reports a trigger when the finger is
  // still inside it, as its own listener would; then the touch bubbles on as usual.
  if (phase == TouchPhase::Ended) {
    if (auto* btn = dynamic_cast<Button*>(target)) {
      if (btn->enabled && btn->onStage()) {
        Point local = btn->globalToLocal({x, y});
        if (btn->localBounds().contains(local.x, local.y)) {
          Event trig(EventType::Triggered);
          btn->dispatchEvent(trig);
        }
      }
    }
  }
  if (target == this || target->onStage() || phase != TouchPhase::Began) {
    target->dispatchEvent(e);
  }
}

void Stage::touchDown(float x, float y, long finger) {
  if (touchDown_) return;  // one touch at a time
  touchDown_ = true;
  finger_ = finger;
  DisplayObject* hit = hitTest({x, y});
  touchTarget_ = hit;
  // The stage never holds itself: only other targets are kept alive for the touch.
  touchTargetRef_ = hit && hit != this ? hit->weak_from_this().lock() : nullptr;
  dispatchTouch(TouchPhase::Began, x, y);
}

void Stage::touchMove(float x, float y, long finger) {
  if (!touchDown_ || finger != finger_) return;
  dispatchTouch(TouchPhase::Moved, x, y);
}

void Stage::touchUp(float x, float y, long finger) {
  if (!touchDown_ || finger != finger_) return;
  dispatchTouch(TouchPhase::Ended, x, y);
  touchTarget_ = nullptr;
  touchTargetRef_.reset();
  touchDown_ = false;
}

void Stage::cancelTouch() {
  // The finger stays down, but nothing more of this touch is reported. The target is let go
  // before its cancel is heard, so a handler that cancels again finds nothing to cancel.
  DisplayObject* target = touchTarget_;
  DisplayObjectPtr keep = std::move(touchTargetRef_);
  touchTarget_ = nullptr;
  touchTargetRef_.reset();
  if (target) dispatchTo(target, TouchPhase::Cancelled, last_.x, last_.y);
}

bool Stage::wheel(float x, float y, float dy) {
  for (DisplayObject* o = hitTest({x, y}); o && o != this; o = o->parent()) {
    if (auto* list = dynamic_cast<ScrollContainer*>(o)) {
      list->setScrollY(list->scrollY() + dy);
      return true;
    }
  }
  return false;
}

bool Stage::keyDown(int keyCode) {
  KeyEvent e(keyCode);
  dispatchEvent(e);
  return e.defaultPrevented;
}

void Stage::renderAll(Renderer& r) {
  r.clearStage(color, stageWidth, stageHeight);
  Container::render(r, Matrix{}, 1.0f);
}

}  // namespace eng
