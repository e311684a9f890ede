#pragma once
// Room 3: the colour chips. Three traffic lamps (yellow, blue, red) are dragged into three
// sockets; red, yellow, blue from left to right, like a traffic light, solves the room. The room
// is judged as soon as all three sockets hold a lamp.
#include "Global.h"
#include "Global_STATUS.h"
#include "stage/Room.h"

class STAGE3 : public Room {
 public:
  ROOM_INTERFACE(STAGE3, 3);
  // One socket against the dragged chip: lights the socket the chip would take, and frees the
  // socket the chip has been dragged out of. `order` is what the socket holds, `id` the chip's id.
  void Set_Move(const ButtonPtr& chip, const ImagePtr& slot, int& order, int id);

  ImagePtr img_white1, img_white2, img_white3;
  ButtonPtr btn_yellow, btn_blue, btn_red;
  static constexpr int yellowOn = 1, blueOn = 2, redOn = 3;
  int order1 = 0, order2 = 0, order3 = 0;  // the chip each socket holds, 0 = empty

  // The window in which a chip counts as over a socket: the chip's right edge from the socket's
  // x + 20 to its x + width + 40, its bottom edge from the socket's y + 10 to its y + height + 30,
  // every bound included.
  static bool inWindow(const eng::DisplayObject& chip, const eng::DisplayObject& slot);

 private:
  struct Chip {
    ButtonPtr* button;
    int id;
    float homeX, homeY;
  };
  void Open();
  void Die();
  // The chip `c` whose touch this is, or null (the chain: red, yellow, blue).
  const Chip* chipOf(const eng::TouchEvent& e) const;
  void drop(const Chip& c, eng::Point finger);
  void goHome(const Chip& c);
  void judge();
  void whiteSlots();
  const Chip chips_[3] = {{&btn_red, redOn, 460, 290}, {&btn_yellow, yellowOn, 280, 290}, {&btn_blue, blueOn, 370, 290}};
};
