#pragma once
// The drag rule of the rooms whose pieces are dragged into windows (chips into sockets, cards
// into slots, sticks, keys into their case). A move carries the piece, an end drops it; a touch
// that is cut off (the confirm popup opened under the finger) reaches its piece as a cancel, and
// a cancel is a drop outside every window: the piece goes back where such a drop sends it, with
// its slot's record cleared and every slot's highlight reset. No piece is left between places.
#include <functional>

#include "core/events.h"

namespace drag {

struct Piece {
  std::function<void(eng::Point finger)> move;  // the piece follows the finger (may be empty)
  std::function<void(eng::Point finger)> drop;  // released at the finger's point
  // Released outside every window; also what a cancelled touch does. Every dragging room states it.
  std::function<void()> dropOutside;
};

// Routes a touch on a dragged piece by its phase. A touch begin is the room's own business and is
// not routed. True when the phase was routed.
inline bool route(const eng::TouchEvent& e, const Piece& p) {
  switch (e.phase) {
    case eng::TouchPhase::Began:
      return false;
    case eng::TouchPhase::Moved:
      if (p.move) p.move(e.global);
      return true;
    case eng::TouchPhase::Ended:
      if (p.drop) p.drop(e.global);
      return true;
    case eng::TouchPhase::Cancelled:
      p.dropOutside();
      return true;
  }
  return false;
}

}  // namespace drag
