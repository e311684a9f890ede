#pragma once
// Room 21: the safe notes. Three notes lie on a safe; a tap on one shows its line on the paper
// note. Read together, the lines fix the four digits of the door's code one after another; the
// player types the code on the door-lock panel that the lock on the door opens. Beside the lock
// a hand bobs back and forth to point at it.
#include <map>
#include <memory>

#include "Global.h"
#include "core/engine.h"
#include "core/texture.h"
#include "stage/DoorLock.h"
#include "stage/Room.h"

class STAGE21 : public Room {
 public:
  ROOM_INTERFACE(STAGE21, 21);
  // The memo's picture hint: the frame "hint1.png" of the room's atlas.
  eng::TexturePtr hintFrame() override { return getAtlas().getTexture("hint1.png"); }
  // The room's atlas, built on the first call (the hint memo may be first) and kept for the run.
  eng::TextureAtlas& getAtlas();

  ImagePtr safe;
  std::map<int, CButtonPtr> paper;  // notes 1 ... 3, top to bottom
  CImagePtr img_touch;              // the bobbing hand; its tag counts the legs of its motion
  eng::TweenHandle tween1;          // the hand's running leg

  DoorLock lock{{0.8f, 535, 200, "2163"}};

  // The hand's resting place and how far one leg takes it.
  static constexpr float kHandX = 580, kHandY = 220, kHandStep = 10;

 private:
  void Open();
  void Die();
  void Set_Touch();
  void Remove_Touch();
  void nextLeg();
  std::unique_ptr<eng::TextureAtlas> stageTextureAtlas;
};
