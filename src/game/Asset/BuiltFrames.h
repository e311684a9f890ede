#pragma once
// The frames each texture atlas was built with, by the name of its frame list ("xml_stage28"):
// a table generated at configure time from the atlas frame folders the content is built from
// (tools/content/plan.py). The start-up check holds every shipped frame list to it, so a list
// that lost a frame the game draws stops the game at once instead of breaking a room later.
#include <vector>

struct BuiltFrames {
  struct List {
    const char* frameList;
    std::vector<const char*> frames;  // in name order
  };
  static const std::vector<List>& lists();
};
