#pragma once
// Room 17: the differences. The room itself is not in the game yet; the shell already keeps its
// input lock, so the object exists for the whole run but has no entry in the room table.
#include "stage/Room.h"

class STAGE17 {
 public:
  // Set while the room ignores its board: a hint, a result or a question is open.
  bool s_flag = false;
};
