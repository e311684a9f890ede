#pragma once
// Room 20: the minefield. Twenty-two covered boxes stand in a U on a grid of 70-pixel cells;
// six hide mines and eight of the safe ones carry the number of mines around them. A safe box
// vanishes when touched, and the sixteenth opens the room on that touch; a mine vanishes, leaves
// a bomb in its place and fails the room.
#include <array>

#include "stage/Room.h"

class STAGE20 : public Room {
 public:
  ROOM_INTERFACE(STAGE20, 20);

  struct Box {
    float x, y;
    const char* label;  // empty: no label
    bool mine;
  };
  // Boxes 1 ... 22, top-left corners.
  static constexpr std::array<Box, 22> kBoxes{{
      {50, 240, "", false},  {50, 310, "1", false},  {50, 380, "", false},  {120, 240, "2", false},
      {120, 310, "", true},  {120, 380, "", false},  {190, 240, "", false}, {190, 310, "", true},
      {190, 380, "2", false}, {260, 380, "1", false}, {330, 380, "", false}, {400, 380, "", true},
      {470, 380, "1", false}, {540, 240, "", true},  {540, 310, "", false}, {540, 380, "", false},
      {610, 240, "2", false}, {610, 310, "3", false}, {610, 380, "", true},  {680, 240, "", true},
      {680, 310, "", false}, {680, 380, "1", false},
  }};
  static constexpr int kSafeBoxes = 16;

  std::array<ButtonPtr, 23> btn_box;  // btn_box[1] ... btn_box[22]
  ImagePtr img_bomb;
  int i_count = 0;  // safe boxes removed in this attempt

 private:
  void remove_box(const ButtonPtr& box);
  void end_stage(const ButtonPtr& box);
  void Open();
  void Die();
};
