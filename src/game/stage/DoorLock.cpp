#include "stage/DoorLock.h"

#include <utility>

namespace {
void click() { Global::playEffect("sound_btn"); }
}  // namespace

DoorLock::DoorLock(Settings s)
    : settings_(std::move(s)),
      variant_{pad::Keys::Digits, settings_.code, /*clickWhenFull=*/false, eng::TouchPhase::Ended} {}

void DoorLock::addLock() {
  hide_Number_Panel();
  auto& lock = *Global::btn_doorLock;
  lock.setScale(settings_.scale);
  lock.x = settings_.x, lock.y = settings_.y;
  Global::root().addChild(Global::btn_doorLock);
}

void DoorLock::removeLock() {
  Global::root().removeChild(Global::btn_doorLock);
  hide_Number_Panel();
}

void DoorLock::open_Number_Panel() {
  auto& root = Global::root();
  root.addChild(Global::_quad2);
  auto& close = *Global::btn_close;
  close.x = 510, close.y = 100;
  close.setScale(1.1f);
  // Frame, entry, the close button between them and the keys, the keys, confirm, clear.
  pad::show(pad::doorLock(), {Global::btn_close});
}

bool DoorLock::isOpen() const {
  // The close button serves nothing but this panel.
  return Global::btn_close && Global::root().hasChild(Global::btn_close.get());
}

void DoorLock::hide_Number_Panel() {
  // The dark layer is taken down only when it was this panel's (see the header).
  if (isOpen()) Global::root().removeChild(Global::_quad2);
  Global::root().removeChild(Global::btn_close);
  pad::hide(pad::Keys::Digits);
}

bool DoorLock::check_answer(const CButton& key) { return pad::check_value(key, variant_); }

bool DoorLock::touch(const eng::TouchEvent& e, const std::function<void()>& open,
                     const std::function<void()>& die) {
  const eng::DisplayObject* t = e.target;
  if (!t) return false;
  if (e.phase == eng::TouchPhase::Began) {
    if (t == Global::btn_doorLock.get()) {
      click();
      open_Number_Panel();
      return true;
    }
    if (t == Global::btn_close.get()) {
      click();
      hide_Number_Panel();
      return true;
    }
    // Clear and the nine keys; confirm waits for the touch to end.
    return pad::touch(e, variant_, open, die);
  }
  if (e.phase == eng::TouchPhase::Ended) return pad::touch(e, variant_, open, die);
  return false;
}
