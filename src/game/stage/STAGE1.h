#pragma once
// Room 1: the wires. Five wires hang beside a clue on which a dark patch blinks; cutting the red
// wire, the one that reaches the bomb, solves the room. Both hints are open from the start.
#include "Global.h"
#include "Global_STATUS.h"
#include "stage/Room.h"

class STAGE1 : public Room {
 public:
  ROOM_INTERFACE(STAGE1, 1);

  ImagePtr img_mark1, img_dark, img_cut;
  ButtonPtr btn_yellow, btn_blue, btn_sky, btn_red, btn_green;
  eng::TimerId count_block = 0;

 private:
  void Open();
  void Die();
  void cut(const ButtonPtr& wire);
};
