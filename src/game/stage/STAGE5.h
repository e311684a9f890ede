#pragma once
// Rooms 5 and 11: the tile pictures. Fifteen tiles of a picture lie scrambled on a board of five
// columns and three rows; tapping two tiles swaps them, and the room opens when every tile is
// home. Hint 1 is the whole picture; hint 2 adds a finish button that puts it together at once.
// There is no failing move. One object plays both rooms: init_stage5 for room 5 (night village,
// leads to room 6) and init_stage11 for room 11 (seaside, leads to room 12).
#include <array>

#include "Global.h"
#include "Global_STATUS.h"
#include "stage/Room.h"

class STAGE5 : public Room {
 public:
  STAGE5() : Room(5) {}
  void Create_stage() override;
  void init_stage5();
  void init_stage11();
  // The plain entry plays room 5; the table enters room 11 through enter(11).
  void init_stage() override { init_stage5(); }
  void enter(int id) override;
  void remove_stage() override;
  void open_hint() override;
  void touch_event(eng::TouchEvent& e) override;
  // A tap on a tile: selects it, or swaps it with the selected one (the selected one again only
  // drops the selection); then opens the room when the picture is whole.
  void set_change(const CButtonPtr& tile);

  // The slot points: slot s (1 ... 15) at x 110 + 100 * ((s - 1) % 5), y 130 + 100 * ((s - 1) / 5).
  static float slotX(int slot) { return 110.0f + 100.0f * static_cast<float>((slot - 1) % 5); }
  static float slotY(int slot) { return 130.0f + 100.0f * static_cast<float>((slot - 1) / 5); }
  // The tile that starts on each slot, the same in both rooms: twelve swaps from the picture.
  static constexpr std::array<int, 15> kStartLayout = {9, 3, 11, 15, 13, 10, 4, 7, 14, 8, 6, 2, 5, 1, 12};
  static constexpr uint32_t kSelectedTint = 0x6BEC62;

  CButtonPtr btn_block[16];  // btn_block[1] ... btn_block[15]: tile k, home slot k; i_position = its slot now
  ButtonPtr btn_finish;
  int c_count = 0;  // 1 while a tile is selected
  CButtonPtr _btn2;  // the selected tile
  int empty_position = 0;
  float empty_x = 0, empty_y = 0;
  std::array<int, 15> _arr = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};  // tile k's home is _arr[k - 1]

 private:
  bool onScreen() const override { return Global_STATUS::STATUS == 5 || Global_STATUS::STATUS == 11; }
  void finish();
  bool solved() const;
  void Open();
  // The prefix of this room's tile pictures: "btn_block2_" in room 5, "btn_block1_" in room 11.
  const char* piecePrefix() const;
};
