#pragma once
// The asset registry: every picture and atlas frame list the game ships, by name.
#include <string>
#include <vector>

#include "assets/assets.h"

struct AssetEmbeds {
  struct Member {
    std::string name;
    std::string path;  // relative to the content folder
    eng::AssetManager::Kind kind;
  };
  static const std::vector<Member>& members();
  // The boot screen's own pictures, shown before the registry is loaded.
  static const std::vector<Member>& bootPictures();
  static void enqueueAll(eng::AssetManager& manager);
};
