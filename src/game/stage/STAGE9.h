#pragma once
// Room 9: the formulas. A card on the left shows four sums, one per row, each ending in "?";
// the caption asks for the total of their four answers, typed on the shared number pad on the
// right. Only that total opens the door; any other entry, a longer one included, fails.
#include "Global.h"
#include "Global_STATUS.h"
#include "stage/Room.h"
#include "stage/Pad.h"

class STAGE9 : public Room {
 public:
  ROOM_INTERFACE(STAGE9, 9);

  ImagePtr img_mark4;  // the card with the four formulas

  // The total of the card's answers; a full entry ignores keys silently, confirm judges on
  // touch began.
  static inline const pad::Variant kPad{pad::Keys::Digits, "23", false, eng::TouchPhase::Began};

 private:
  void Open();
  void Die();
};
