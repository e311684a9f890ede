#pragma once
// Room 8: the four doors. Each door carries a number of amber studs; pressing the four doors
// from the fewest studs to the most (door 4, 2, 1, 3) solves the room. A pressed door vanishes;
// the order is judged after the fourth press.
#include <array>

#include "Global.h"
#include "Global_STATUS.h"
#include "stage/Room.h"

class STAGE8 : public Room {
 public:
  ROOM_INTERFACE(STAGE8, 8);
  // A press on a door: records its number, hides it, and judges once all four are pressed.
  void change_value(const CButtonPtr& door);

  static constexpr std::array<int, 4> kAnswer = {4, 2, 1, 3};

  // The room's own doors, not the number-pad keys of the same names on Global.
  CButtonPtr btn1, btn2, btn3, btn4;
  std::array<int, 4> _arr = {0, 0, 0, 0};  // the doors in the order pressed, 0 = no press yet
  int i_value = 0;                         // the entry the next press fills

 private:
  void Open();
  void Die();
};
