#pragma once
// Room 19: the three-digit code. A shelf on the left holds three kinds of thing; counted kind by
// kind in the order of the legend under it, they give the code, which the player types on the
// shared number pad and confirms. Any other entry fails the room.
#include "stage/Pad.h"
#include "stage/Room.h"

class STAGE19 : public Room {
 public:
  ROOM_INTERFACE(STAGE19, 19);

  ImagePtr img_mark6;

  // The code; here a digit key touched on a full entry still clicks.
  static inline const pad::Variant kPad{pad::Keys::Digits, "513", true, eng::TouchPhase::Began};

 private:
  void Open();
  void Die();
};
