#pragma once
// Room 17: the differences. The background shows a lakeside scene and its reflection; six details
// differ between the two halves. Touches are judged by where they land, not by what they hit:
// a touch on a difference not yet found rings it, a touch on one already found or anywhere else
// on the picture (outside the hint button's corner) fails the room, and the touch that makes the
// sixth find clears it when it is lifted.
#include <array>

#include "Global.h"
#include "Global_STATUS.h"
#include "stage/Room.h"

class STAGE17 : public Room {
 public:
  ROOM_INTERFACE(STAGE17, 17);

  // One difference: an x range and a band in each half; the ring goes to the x start and the top
  // of the band that was touched. Every bound is included.
  struct Zone {
    float x0, x1;
    float upper0, upper1;
    float lower0, lower1;
  };
  static constexpr std::array<Zone, 6> kZones = {{
      {209, 279, 112, 182, 294, 364},  // the lit window
      {225, 295, 47, 117, 369, 439},   // the chimney
      {367, 437, 0, 70, 410, 480},     // the bat
      {497, 567, 173, 243, 244, 314},  // the owl in the trunk
      {490, 550, 50, 110, 365, 435},   // the apple
      {30, 90, 35, 85, 385, 440},      // the full moon and the crescent
  }};
  // The hint button's corner: a touch there that finds nothing is not a miss.
  static bool inExemptCorner(eng::Point p) { return p.x >= 595 && p.x <= 800 && p.y >= 0 && p.y <= 110; }
  // The zone (1 to 6) that takes a touch at p, the lower number first where two overlap; 0 for none.
  // `lowerBand` says which band of it holds p.
  static int zoneAt(eng::Point p, bool* lowerBand = nullptr);

  // Set while the room ignores its board: a hint, a result or a question is open. The shell's
  // popups set and clear it too.
  bool s_flag = false;

  CImagePtr img_circle1, img_circle2, img_circle3, img_circle4, img_circle5, img_circle6;
  int i_count = 0;  // differences found in this attempt
  bool b_flag1 = true, b_flag2 = true, b_flag3 = true, b_flag4 = true, b_flag5 = true, b_flag6 = true;

 protected:
  // The end of a touch is looked at whatever screen is current; the room checks the screen id
  // itself for a touch begin.
  bool onScreen() const override { return true; }

 private:
  void Open();
  void Die();
  void judge(eng::Point p);
  CImagePtr& circle(int zone);
  bool& toFind(int zone);
};
