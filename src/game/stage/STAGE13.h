#pragma once
// Room 13: the monkey pair. Ten cards lie face down in two rows of five over five pairs of
// monkeys; only the pair holding a banana opens the door. Any other card fails at once. The view
// button shows every face for three seconds: once per fresh entry without a hint, as often as the
// player likes once a hint is open. Opening the hint memo lays the board face down again.
#include "Global.h"
#include "Global_STATUS.h"
#include "stage/CardSet.h"
#include "stage/Room.h"

class STAGE13 : public Room {
 public:
  ROOM_INTERFACE(STAGE13, 13);

  // The face under card k (1 ... 10): five pairs; the banana pair is cards 4 and 7.
  static constexpr cards::Faces kFaces = {"",           "btn_monkey1", "btn_monkey2", "btn_monkey3",
                                          "btn_monkey4", "btn_monkey5", "btn_monkey3", "btn_monkey4",
                                          "btn_monkey5", "btn_monkey1", "btn_monkey2"};

  // Judges one pick: the tapped card, already turned face up.
  void view_picture(const CButton& card);

  ImagePtr img_frame3;
  int _arr[2] = {0, 0};  // the first pick's card and the latest later pick's; 0 = none
  int i_count = 0;       // 1 once the first card has been picked since the last reset

  // The countdown over the frame during a preview (empty otherwise).
  const TextFieldPtr& countdown() const { return text_sub2; }
  bool previewRunning() const { return preview.running(); }

 private:
  void Open();
  void Die();
  void Set_Button();
  void resetPicks();

  TextFieldPtr text_sub2;  // the room's own countdown, not the shared sub-caption line
  cards::Preview preview;
};
