#pragma once
// Room 16: pairs memory. Ten cards lie face down over five pairs of pictures; the player turns
// them two at a time. A matching second card keeps both face up, a mismatch fails the room, the
// fifth pair opens the door. The view button shows every face for a countdown and then lays a
// fresh face-down board: once per fresh entry without a hint, after every press with one. Once
// the second hint has been read the countdown lasts six seconds.
#include "Global.h"
#include "Global_STATUS.h"
#include "stage/CardSet.h"
#include "stage/Room.h"

class STAGE16 : public Room {
 public:
  ROOM_INTERFACE(STAGE16, 16);

  // The face under card k (1 ... 10) and its value (equal values make a pair).
  static constexpr cards::Faces kFaces = {"",           "btn_card10", "btn_card11", "btn_card12",
                                          "btn_card13", "btn_card14", "btn_card12", "btn_card14",
                                          "btn_card13", "btn_card11", "btn_card10"};
  static constexpr int kValues[cards::kCards + 1] = {0, 1, 2, 3, 4, 5, 3, 5, 4, 2, 1};

  // Judges one pick: the tapped card, already showing its face.
  void view_picture(CButton& card);

  int i_count = 0;     // pairs found on this board, 0 ... 5
  bool b_flag = true;  // true: the next pick is the first card of a pair
  int _btn2 = 0;       // the value of the open pick's first card

  const TextFieldPtr& countdown() const { return text_sub2; }
  bool previewRunning() const { return preview.running(); }

 private:
  void Open();
  void Die();
  void Set_Button();
  // A fresh board: no pair found, no pick open, every card unturned.
  void resetBoard();

  TextFieldPtr text_sub2;  // the room's own countdown, not the shared sub-caption line
  cards::Preview preview;
};
