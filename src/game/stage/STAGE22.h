#pragma once
// Room 22: the statements. Four people stand under a framed portrait; exactly one of them tells
// the truth and the other three say nothing true. Tapping a person shows what they say in the
// dialogue box with select and cancel; selecting the truthful one asks who the portrait is to
// them, with four kinship words to choose from. Any other person or word fails the room.
#include <map>
#include <memory>

#include "core/texture.h"
#include "language/FixedTexts.h"
#include "stage/Room.h"

class STAGE22 : public Room {
 public:
  ROOM_INTERFACE(STAGE22, 22);
  // The memo's picture hint: the frame "hint1.png" of the room's atlas.
  eng::TexturePtr hintFrame() override { return getAtlas().getTexture("hint1.png"); }
  eng::TextureAtlas& getAtlas();

  static constexpr int kTruthful = 2;  // the person to select
  static constexpr int kAnswer = 4;    // "할아버지"
  static constexpr const auto& kAnswers = FixedTexts::ROOM22_ANSWERS;
  struct Place {
    float x, y;
  };
  static constexpr Place kPeople[4] = {{10, 200}, {230, 208}, {600, 200}, {400, 220}};
  static constexpr Place kButtons[4] = {{220, 220}, {420, 220}, {220, 290}, {420, 290}};

  QuadPtr _quad;  // the half-dark band behind the three caption lines
  ImagePtr frame;
  std::map<int, CButtonPtr> human;     // people 1 ... 4; i_position 1 = chosen
  std::map<int, CButtonPtr> btn_null;  // the answer buttons 1 ... 4

 private:
  void choose(int person);
  void select();
  void answer(int j);
  void Open();
  void Die();
  // Takes the answer buttons away and closes the dialogue box.
  void closeQuestion();
  std::unique_ptr<eng::TextureAtlas> stageTextureAtlas;
};
