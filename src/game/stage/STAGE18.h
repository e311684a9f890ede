#pragma once
// Room 18: the syllable answer. A week strip on the left has one day left blank; the shared
// syllable pad on the right offers sixteen syllables, and the blank day's syllable, confirmed,
// opens the room. Any other entry, the empty one included, fails it.
#include <array>
#include <string>

#include "language/FixedTexts.h"
#include "stage/Pad.h"
#include "stage/Room.h"

class STAGE18 : public Room {
 public:
  ROOM_INTERFACE(STAGE18, 18);

  ImagePtr img_mark5;

  // The sixteen key labels, row by row; the answer is key 10's.
  static constexpr const auto& kLabels = FixedTexts::ROOM18_PAD;
  static inline const pad::Variant kPad{pad::Keys::Syllables, "화", false, eng::TouchPhase::Began};

 private:
  void Open();
  void Die();
};
