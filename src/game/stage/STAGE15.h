#pragma once
// Room 15: left and right. Under a large door lie a left and a right button; the player presses
// them five times in all, and the press that makes the fifth judges the whole sequence against
// the one the caption describes. Nothing on screen shows how many presses have been made.
#include <array>

#include "Global.h"
#include "Global_STATUS.h"
#include "stage/Room.h"

class STAGE15 : public Room {
 public:
  ROOM_INTERFACE(STAGE15, 15);
  // One press: clicks and writes the button's tag into the first free place; the press that
  // fills the fifth place judges. With every place filled a press does nothing, so a sequence
  // is judged once.
  void check_value(const CButtonPtr& button);

  CButtonPtr btn_left, btn_right;  // tags 1 and 2
  std::array<int, 5> _arr{};       // the tags in the order pressed; 0 = no press yet

  // Left, left, right, left, left.
  static constexpr std::array<int, 5> kAnswer{1, 1, 2, 1, 1};

 private:
  void Open();
  void Die();
};
