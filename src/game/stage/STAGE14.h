#pragma once
// Room 14: the syllable word. Three talking doors on the left each say one line about a
// two-syllable word when touched (the dialogue box, closed by the next touch anywhere: the root
// does, while stageNum is 4); the syllable pad on the right takes the word. The right word opens
// the room, any other entry fails it.
#include <array>
#include <string>

#include "Global.h"
#include "Global_STATUS.h"
#include "language/FixedTexts.h"
#include "stage/Pad.h"
#include "stage/Room.h"

class STAGE14 : public Room {
 public:
  ROOM_INTERFACE(STAGE14, 14);
  void rootTap() override;

  int stageNum = 1;  // 1 while playing, 4 while a door's line is in the dialogue box

  ButtonPtr btn_door5, btn_door6, btn_door7;  // the talking doors, left to right

  // The sixteen labels, row by row, and the word; a syllable key always clicks, even on a full
  // entry; confirm judges on touch began.
  static constexpr const auto& kLabels = FixedTexts::ROOM14_PAD;
  static inline const pad::Variant kPad{pad::Keys::Syllables, "소문", true, eng::TouchPhase::Began};

 private:
  void Open();
  void Die();
};
