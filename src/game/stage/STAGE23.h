#pragma once
// Room 23: the door code. A chalkboard in the alley shows a row of numbers with three blanks
// framed like the lock's code; the rule of the row fills the blanks, and those three digits,
// typed on the door-lock panel that the lock on the door opens, open the door.
#include "Global.h"
#include "stage/DoorLock.h"
#include "stage/Room.h"

class STAGE23 : public Room {
 public:
  ROOM_INTERFACE(STAGE23, 23);

  ImagePtr img_pic;  // the clue

  DoorLock lock{{0.7f, 475, 200, "358"}};

 private:
  void Open();
  void Die();
};
