#pragma once
// Room 2: the eggs. Five eggs lie beside an X-ray of them; only the yellow egg holds the key.
// The tapped egg vanishes at once; the yellow one solves the room, any other fails it.
#include "Global.h"
#include "Global_STATUS.h"
#include "core/engine.h"

class STAGE2 {
 public:
  static constexpr bool kBuilt = true;
  void Create_stage();
  void init_stage();
  void remove_stage();
  void open_hint();
  void MOUSE_CLICK_EVENT(eng::TouchEvent& e);

  ImagePtr img_mark;
  ButtonPtr btn_red, btn_green, btn_blue, btn_sky, btn_yellow;

 private:
  void Open();
  void Die();
  int STAGE_NUMBER = 2;
};
