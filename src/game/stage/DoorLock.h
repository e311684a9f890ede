#pragma once
// The door-lock panel of rooms 21, 23, 25 and 27. A lock button drawn on the door opens the
// shared digit pad over a dark layer: nine keys, the entry line, confirm, clear and a close
// button. Confirm (on touch end) compares the entry with the room's code exactly: equal calls the
// room's Open, anything else (the empty entry included) its Die. The entry is emptied whenever
// the panel opens or closes; a digit touched on a full entry (8 digits) stays silent.
//
// A room holds one DoorLock with its own values and calls it from its usual places:
//
//   DoorLock lock{{0.8f, 535, 200, "2163"}};
//   init_stage:   ... room's own pictures ...; lock.addLock(); ... hint button ...
//   touch_event:  if (room::commonBegan(e, ...)) return;
//                 if (lock.touch(e, [this] { Open(); }, [this] { Die(); })) return;
//                 room::commonEnded(e, ...);
//   Open, Die:    lock.hide_Number_Panel(); ...      (before the shared sequence starts)
//   remove_stage: lock.removeLock();
//
// The panel has no flag of its own: it is open while its pieces are on the display list.
//
// The dark layer is the shared Global::_quad2, which the hint memo, the dialogue box and the
// paper note also put up and take down. The panel takes it down only when the panel itself was
// open (hide_Number_Panel on a closed panel leaves the layer alone), and nothing else that uses
// the layer can come up while the panel is open: the layer covers the hint button, the lock and
// every piece of the room, so no other popup can be opened from under it. This class is the one
// place that knows that rule.
#include <functional>
#include <string>

#include "Global.h"
#include "core/events.h"
#include "stage/Pad.h"

class DoorLock {
 public:
  struct Settings {
    float scale;       // the lock's scale on both axes
    float x, y;        // the lock's top-left corner
    std::string code;  // the digits that open the door
  };

  explicit DoorLock(Settings s);

  // Entry and replay: the lock gets the room's scale and place and is added on top; the panel
  // is closed.
  void addLock();
  // Leaving: the lock is removed and the panel closed.
  void removeLock();

  // Opens the panel with an empty entry, above everything on screen.
  void open_Number_Panel();
  // Closes the panel and empties the entry. Harmless while the panel is closed.
  void hide_Number_Panel();
  bool isOpen() const;

  // A digit key: appends its digit (with a click) unless the entry already holds 8.
  bool check_answer(const CButton& key);

  // The panel's branches of a room's touch handler, after the hint and memo buttons: on touch
  // began the lock (opens), clear, close and the nine keys; on touch ended confirm (judges,
  // calling open or die). True when the touch was one of them.
  bool touch(const eng::TouchEvent& e, const std::function<void()>& open, const std::function<void()>& die);

  const Settings& settings() const { return settings_; }

 private:
  Settings settings_;
  pad::Variant variant_;
};
