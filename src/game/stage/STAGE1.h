#pragma once
// Room 1: the wires. Five wires hang beside a clue on which a dark patch blinks; cutting the red
// wire, the one that reaches the bomb, solves the room. Both hints are open from the start.
#include "Global.h"
#include "Global_STATUS.h"
#include "core/engine.h"

class STAGE1 {
 public:
  static constexpr bool kBuilt = true;
  void Create_stage();
  void init_stage();
  void remove_stage();
  void open_hint();
  void MOUSE_CLICK_EVENT(eng::TouchEvent& e);

  ImagePtr img_mark1, img_dark, img_cut;
  ButtonPtr btn_yellow, btn_blue, btn_sky, btn_red, btn_green;
  eng::TimerId count_block = 0;

 private:
  void Open();
  void Die();
  void cut(const ButtonPtr& wire);
  int STAGE_NUMBER = 1;
};
