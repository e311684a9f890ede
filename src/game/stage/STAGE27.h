#pragma once
// Room 27: the wall picture. Somebody has hung a picture upside down: sky below, the tree
// hanging, its wire at the bottom. Read the right way up, the number on its house gives the two
// digits that open the door-lock panel.
#include <memory>

#include "core/texture.h"
#include "stage/DoorLock.h"
#include "stage/Room.h"

class STAGE27 : public Room {
 public:
  ROOM_INTERFACE(STAGE27, 27);
  // The room's atlas, built on the first call (the hint memo may be first) and kept for the run.
  eng::TextureAtlas& getAtlas();
  eng::TexturePtr hintFrame() override { return getAtlas().getTexture("hint1.png"); }

  CImagePtr img_wall;
  DoorLock lock{{0.8f, 705, 240, "66"}};

 private:
  void Open();
  void Die();
  std::unique_ptr<eng::TextureAtlas> stageTextureAtlas;
};
