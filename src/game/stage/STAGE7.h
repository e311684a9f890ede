#pragma once
// Room 7: the birds. Five sleepy birds stand in a row, a speech bubble over each; a bubble opens
// the dialogue box with that bird's line or two, and the next touch anywhere closes it (the root
// does, while stageNum is 4). The player presses the number buttons under the birds in the order
// in which they woke; each pressed button shows its place in that order, and the fifth press
// judges it. The room's own clear button starts the order again.
#include <array>
#include <map>
#include <memory>

#include "Global.h"
#include "Global_STATUS.h"
#include "stage/Room.h"
#include "core/texture.h"

class STAGE7 : public Room {
 public:
  ROOM_INTERFACE(STAGE7, 7);
  void rootTap() override;
  // Records one press of a number button: its tag takes the next place of the order and the
  // button shows that place; the fifth press judges the order.
  void change_value(const CButtonPtr& button);
  // The room's atlas, built on the first call and kept for the run.
  eng::TextureAtlas& getAtlas();

  int stageNum = 1;  // 1 while playing, 4 while a bird's dialogue box is open

  std::map<int, ImagePtr> btn_bird;    // birds 1 ... 5, left to right
  std::map<int, CButtonPtr> btn_talk;  // their speech bubbles
  CButtonPtr btn1, btn2, btn3, btn4, btn5;  // the number buttons under the birds (tags 1 ... 5)
  ButtonPtr btn_clear;
  std::array<int, 5> _arr{};  // the tags in the order pressed; 0 = place not filled yet
  int i_value = 0;            // presses since the last reset
  bool flag1 = true, flag2 = true, flag3 = true, flag4 = true, flag5 = true;  // not pressed since the last reset

  // The order in which the birds woke, by bird number.
  static constexpr std::array<int, 5> kAnswer{5, 4, 1, 3, 2};

 private:
  void Open();
  void Die();
  void resetBoard();
  std::array<CButtonPtr*, 5> numberButtons() { return {&btn1, &btn2, &btn3, &btn4, &btn5}; }
  std::array<bool*, 5> flags() { return {&flag1, &flag2, &flag3, &flag4, &flag5}; }
  std::unique_ptr<eng::TextureAtlas> stageTextureAtlas;
};
