#pragma once
// Room 25: the number signs. Four signs each join two numbers on the left of an equals sign and
// give their mean on the right; the fourth asks for the mean of 15 and 17. The answer is typed on
// the door-lock panel that the lock on the door opens.
#include <map>

#include "language/FixedTexts.h"
#include "stage/DoorLock.h"
#include "stage/Room.h"

class STAGE25 : public Room {
 public:
  ROOM_INTERFACE(STAGE25, 25);

  struct Sign {
    float x, y;  // the picture's top-left corner; its text stands 20 px left and 25 px below
    const char* text;
  };
  static constexpr Sign kSigns[4] = {{50, 270, FixedTexts::ROOM25_SIGNS[0]},
                                     {220, 230, FixedTexts::ROOM25_SIGNS[1]},
                                     {320, 320, FixedTexts::ROOM25_SIGNS[2]},
                                     {500, 280, FixedTexts::ROOM25_SIGNS[3]}};

  std::map<int, ImagePtr> img_sign;
  std::map<int, TextFieldPtr> text_sign;
  DoorLock lock{{0.8f, 700, 270, "16"}};

 private:
  void Open();
  void Die();
};
