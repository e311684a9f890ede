/*
 * Feeds SDL events to the stage as one touch at a time, wheel scrolling and the back key. A press
 * stores its id and position, moves and the release count only when they carry the same id, and
 * positions pass through the window geometry first. Quit and full-screen requests are not acted on
 * here but returned to the caller.
 */
#include "sdl/input.h"

#include <SDL.h>

namespace eng::sdl {

// Scales window units to output pixels before undoing the letterbox: with a window 800 wide and an
// output of 1600, x = 100 becomes 200. A window size of zero falls back to a scale of 1 rather
// than dividing by zero.
Point WindowGeometry::windowToStage(float wx, float wy) const {
  float sx = winW > 0 ? static_cast<float>(outW) / static_cast<float>(winW) : 1.0f;
  float sy = winH > 0 ? static_cast<float>(outH) / static_cast<float>(winH) : 1.0f;
  return outputToStage(box, wx * sx, wy * sy);
}

Point WindowGeometry::normalizedToStage(float nx, float ny) const {
  return outputToStage(box, nx * static_cast<float>(outW), ny * static_cast<float>(outH));
}

void InputRouter::begin(Stage& stage, Point p, long id) {
  if (down_) release(stage);  // a lost end: finish the old touch first
  down_ = true;
  id_ = id;
  // Kept from the start, so release can end a touch that never moved.
  last_ = p;
  stage.touchDown(p.x, p.y, id);
}

// Does nothing when no touch is down, so focus loss can call it unconditionally.
void InputRouter::release(Stage& stage) {
  if (!down_) return;
  down_ = false;
  stage.touchUp(last_.x, last_.y, id_);
}

InputRouter::Action InputRouter::handle(const SDL_Event& ev, Stage& stage, const WindowGeometry& g) {
  switch (ev.type) {
    case SDL_QUIT:
      return Action::Quit;
    case SDL_WINDOWEVENT:
      if (ev.window.event == SDL_WINDOWEVENT_FOCUS_LOST) release(stage);
      return Action::None;
    case SDL_MOUSEBUTTONDOWN:
      // Touch screens also send mouse events; the finger events carry those touches.
      if (ev.button.which == SDL_TOUCH_MOUSEID || ev.button.button != SDL_BUTTON_LEFT) return Action::None;
      // A mouse press during a finger's touch ends that touch through begin, whereas a new finger
      // during any touch is ignored.
      begin(stage, g.windowToStage(static_cast<float>(ev.button.x), static_cast<float>(ev.button.y)), MOUSE);
      return Action::None;
    case SDL_MOUSEMOTION:
      if (ev.motion.which == SDL_TOUCH_MOUSEID || !down_ || id_ != MOUSE) return Action::None;
      last_ = g.windowToStage(static_cast<float>(ev.motion.x), static_cast<float>(ev.motion.y));
      stage.touchMove(last_.x, last_.y, MOUSE);
      return Action::None;
    case SDL_MOUSEBUTTONUP:
      if (ev.button.which == SDL_TOUCH_MOUSEID || ev.button.button != SDL_BUTTON_LEFT) return Action::None;
      // Also drops the late button-up of a touch that focus loss has already ended.
      if (!down_ || id_ != MOUSE) return Action::None;
      last_ = g.windowToStage(static_cast<float>(ev.button.x), static_cast<float>(ev.button.y));
      down_ = false;
      stage.touchUp(last_.x, last_.y, MOUSE);
      return Action::None;
    case SDL_MOUSEWHEEL: {
      // Away from the user (y > 0) shows what lies above, as on every desktop list.
      float notches = ev.wheel.preciseY != 0 ? ev.wheel.preciseY : static_cast<float>(ev.wheel.y);
      // A flipped wheel reports the opposite sign, so it is turned back before use.
      if (ev.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
      if (ev.wheel.which == SDL_TOUCH_MOUSEID || notches == 0) return Action::None;
      Point p = g.windowToStage(static_cast<float>(ev.wheel.mouseX), static_cast<float>(ev.wheel.mouseY));
      // One notch away from the user gives -60, two notches toward the user give 120.
      stage.wheel(p.x, p.y, -notches * WHEEL_STEP);
      return Action::None;
    }
    case SDL_FINGERDOWN: {
      // SDL's finger id 0 becomes 1, as 0 is the mouse.
      long id = static_cast<long>(ev.tfinger.fingerId) + 1;
      if (down_) return Action::None;  // one finger at a time, as the stage wants
      begin(stage, g.normalizedToStage(ev.tfinger.x, ev.tfinger.y), id);
      return Action::None;
    }
    case SDL_FINGERMOTION: {
      long id = static_cast<long>(ev.tfinger.fingerId) + 1;
      // Moves of a second finger, or of one whose touch was already ended, stop here.
      if (!down_ || id != id_) return Action::None;
      last_ = g.normalizedToStage(ev.tfinger.x, ev.tfinger.y);
      stage.touchMove(last_.x, last_.y, id);
      return Action::None;
    }
    case SDL_FINGERUP: {
      long id = static_cast<long>(ev.tfinger.fingerId) + 1;
      if (!down_ || id != id_) return Action::None;
      last_ = g.normalizedToStage(ev.tfinger.x, ev.tfinger.y);
      down_ = false;
      stage.touchUp(last_.x, last_.y, id);
      return Action::None;
    }
    case SDL_KEYDOWN: {
      SDL_Keycode k = ev.key.keysym.sym;
      // Key repeats are ignored, or holding F11 would keep switching back and forth.
      if (k == SDLK_F11) return ev.key.repeat ? Action::None : Action::ToggleFullScreen;
      if ((k == SDLK_ESCAPE || k == SDLK_AC_BACK) && !ev.key.repeat) {
        // With no backBlocked set, the key always reaches the stage.
        if (!(backBlocked && backBlocked())) stage.keyDown(KEY_BACK);
      }
      return Action::None;
    }
    default:
      return Action::None;
  }
}

}  // namespace eng::sdl
