#pragma once
// Room 10: the O/X quiz. Five question buttons stand in a row along the floor; an unanswered one
// opens the dialogue box with its statement and the O and X buttons. A right answer marks the
// button answered, a wrong one fails the room at once; the fifth right answer, in any order of
// questions, opens the door to room 11. Only the answer buttons close the box: the root's tap
// does not.
#include <array>
#include <string>

#include "Global.h"
#include "Global_STATUS.h"
#include "stage/Room.h"

class STAGE10 : public Room {
 public:
  ROOM_INTERFACE(STAGE10, 10);
  // Opens the room once all five answers are recorded (they can only be the right ones).
  void check_value();

  // The right answer of questions 1 ... 5: X, O, O, X, X.
  static constexpr std::array<char, 5> kAnswer{'x', 'o', 'o', 'x', 'x'};

  ButtonPtr btn_qMark1, btn_qMark2, btn_qMark3, btn_qMark4, btn_qMark5;
  std::array<std::string, 5> _arr;  // "" unanswered, else the right answer given ("o" or "x")
  int i_btn = 0;                    // the question whose box is open or was opened last; 0 at entry

  std::array<ButtonPtr*, 5> questions() { return {&btn_qMark1, &btn_qMark2, &btn_qMark3, &btn_qMark4, &btn_qMark5}; }

 private:
  void Open();
  void Die();
  // The answer o or x to the open question: recorded when right, a failure when wrong.
  void answer(char given);
  void ask(int question);
};
