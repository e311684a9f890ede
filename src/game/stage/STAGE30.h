#pragma once
// Room 30: the exit. The room itself is not in the game yet; its object exists for the whole run
// but has no entry in the room table.

class STAGE30 {
 public:
  int stageNum = 1;  // 3 once the exit is open: the root's next tap starts the ending
};
