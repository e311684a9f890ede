#pragma once
// Room 24: the matchsticks. A matchstick equation reads 1 - 1 = 3; the player drags sticks from
// place to place, a glowing preview marking the place under a dragged stick, and the fourth move
// that lands on an empty place is judged at once: only 2 - 1 = 1 opens the room, any other
// shape fails it.
#include <array>
#include <map>
#include <memory>

#include "core/texture.h"
#include "stage/Room.h"

class STAGE24 : public Room {
 public:
  ROOM_INTERFACE(STAGE24, 24);
  eng::TextureAtlas& getAtlas();

  struct Slot {
    float x, y;     // the stick's centre
    bool turned;    // lies horizontal (a quarter turn)
    bool occupied;  // at the start: 1 - 1 = 3
  };
  // Digit A (1 ... 7), the operator (8 the plus sign's upright bar, 9 the minus bar), digit B
  // (10 ... 16), the equals sign (17, 18), digit C (19 ... 25). Each digit's segments in the
  // order upper right, lower right, top, middle, bottom, upper left, lower left.
  static constexpr std::array<Slot, 25> kSlots{{
      {230, 195, false, true},  {230, 275, false, true},  {200, 170, true, false}, {200, 235, true, false},
      {200, 300, true, false},  {175, 195, false, false}, {175, 275, false, false}, {300, 235, false, false},
      {300, 235, true, true},   {430, 195, false, true},  {430, 275, false, true},  {400, 170, true, false},
      {400, 235, true, false},  {400, 300, true, false},  {375, 195, false, false}, {375, 275, false, false},
      {500, 210, true, true},   {500, 260, true, true},   {630, 195, false, true},  {630, 275, false, true},
      {600, 170, true, true},   {600, 235, true, true},   {600, 300, true, true},   {575, 195, false, false},
      {575, 275, false, false},
  }};
  // The slot whose window holds a stick centre, tried 1 ... 7, 8, 9, 10 ... 25; 0 for none.
  static int slotAt(float cx, float cy);

  int count_num = 0;  // counted moves of this attempt
  std::map<int, CButtonPtr> btn_tree;  // slot -> its stick; i_position 1 while the slot is occupied
  std::map<int, ImagePtr> img_tree;    // slot -> its preview
  ImagePtr img_mark1, img_mark2;

 private:
  // The slot whose stick this touch is on, or 0.
  int stickOf(const eng::TouchEvent& e) const;
  // The stick's centre where a finger at `finger` holds it: at the lower-right corner of its
  // bounds on the stage.
  void follow(int slot, eng::Point finger);
  void set_move(int dragged, int slot);
  void set_end(int dragged);
  void move_block(int dragged, int to);
  void reset_block(int dragged);
  void hidePreviews();
  void check_answer();
  void Open();
  void Die();
  std::unique_ptr<eng::TextureAtlas> stageTextureAtlas;
};
