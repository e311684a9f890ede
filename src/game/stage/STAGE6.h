#pragma once
// Room 6: the six-digit code. A clue on the left traces a path over a 3 x 3 grid; the shared
// number pad, a little right of the middle, takes the code the path spells. The pad's 1 key is
// grayed here (it still types "1").
#include "Global.h"
#include "Global_STATUS.h"
#include "stage/Room.h"
#include "stage/Pad.h"

class STAGE6 : public Room {
 public:
  ROOM_INTERFACE(STAGE6, 6);

  ImagePtr img_mark3;

  // The code, and how this room's pad behaves: a full entry ignores keys silently, confirm
  // judges on touch began.
  static inline const pad::Variant kPad{pad::Keys::Digits, "456987", false, eng::TouchPhase::Began};

 private:
  void Open();
  void Die();
  // The pad's place: the frame centred a little right of the middle, the entry under the keys.
  static pad::Layout layout();
};
