#pragma once
// Room 4: the suspects. Four suspects stand in a temple; tapping one opens the dialogue box with
// what it says it did there, and select names it the liar. Only the first suspect's statement
// cannot be true; naming any other fails the room, cancel closes the box.
#include "Global.h"
#include "Global_STATUS.h"
#include "stage/Room.h"

class STAGE4 : public Room {
 public:
  ROOM_INTERFACE(STAGE4, 4);

  ButtonPtr btn_coco1, btn_coco2, btn_coco3, btn_coco4;
  int _order = 0;  // the suspect whose statement the box shows (1 ... 4); 0 at entry

 private:
  void Open();
  void Die();
  void listen(int suspect);
};
