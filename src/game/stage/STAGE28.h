#pragma once
// Room 28: the letters. A girl gives a thumbs-up beside ten letter tiles in two rows of five; a
// touch that ends on a tile removes it, and the sixth removal judges: taking away every E and
// every I leaves G O O D, row by row, and opens the room; any other six fail it.
#include <map>
#include <memory>

#include "core/texture.h"
#include "language/FixedTexts.h"
#include "stage/Room.h"

class STAGE28 : public Room {
 public:
  ROOM_INTERFACE(STAGE28, 28);
  // A touch that ended on letter i (1 ... 10): removes it, and judges on the sixth removal.
  void check_answer(int i);
  eng::TextureAtlas& getAtlas();

  struct Letter {
    const char* label;
    float x, y;
  };
  // The letters, row by row, from the fixed-text table, and where each tile stands.
  static constexpr const auto& kLabels = FixedTexts::ROOM28_LETTERS;
  static constexpr Letter kLetters[10] = {
      {kLabels[0], 300, 280}, {kLabels[1], 390, 280}, {kLabels[2], 480, 280}, {kLabels[3], 570, 280},
      {kLabels[4], 660, 280}, {kLabels[5], 300, 360}, {kLabels[6], 390, 360}, {kLabels[7], 480, 360},
      {kLabels[8], 570, 360}, {kLabels[9], 660, 360}};
  // The letters to take away: every E and every I.
  static constexpr int kRemove[6] = {2, 3, 5, 6, 8, 9};

  CImagePtr img_girl;
  std::map<int, CButtonPtr> dic_button;  // letters 1 ... 10; i_position 1 once removed
  int i_count = 0;

 private:
  void Open();
  void Die();
  std::unique_ptr<eng::TextureAtlas> stageTextureAtlas;
};
