#pragma once
// Room 2: the eggs. Five eggs lie beside an X-ray of them; only the yellow egg holds the key.
// The tapped egg vanishes at once; the yellow one solves the room, any other fails it.
#include "Global.h"
#include "Global_STATUS.h"
#include "stage/Room.h"

class STAGE2 : public Room {
 public:
  ROOM_INTERFACE(STAGE2, 2);

  ImagePtr img_mark;
  ButtonPtr btn_red, btn_green, btn_blue, btn_sky, btn_yellow;

 private:
  void Open();
  void Die();
};
