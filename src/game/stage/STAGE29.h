#pragma once
// Room 29: the digit wheels. A stone tablet on the wall carries three old numbers, one band each;
// three wheels stacked beside it each show 0, and a tap turns a wheel on by one digit. The room
// opens the moment the wheels read the tablet's numbers from top to bottom. No move fails.
#include <memory>

#include "core/texture.h"
#include "stage/Room.h"

class STAGE29 : public Room {
 public:
  ROOM_INTERFACE(STAGE29, 29);
  // Turns wheel `n` (1 top ... 3 bottom) on by one digit and tests the win.
  void check_answer(int n);
  eng::TextureAtlas& getAtlas();

  // The digits the wheels must show, top to bottom.
  static constexpr int kAnswer[3] = {1, 8, 5};

  CImagePtr img_wall;
  CButtonPtr btn_answer1, btn_answer2, btn_answer3;  // i_position: the digit shown

 private:
  CButtonPtr& wheel(int n) { return n == 1 ? btn_answer1 : n == 2 ? btn_answer2 : btn_answer3; }
  void Open();
  std::unique_ptr<eng::TextureAtlas> stageTextureAtlas;
};
