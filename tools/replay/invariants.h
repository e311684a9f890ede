#pragma once
// What must hold after every step of a run, whatever the player did: checked by the replay tool
// with --check-invariants after each script command.
#include <string>

class HeadlessGame;

class Invariants {
 public:
  // The rule broken now, in words, or an empty string when all hold.
  std::string check(HeadlessGame& game);
  // The script set the saved stage itself: the stage may drop there.
  void stageSetByScript() { haveStage_ = false; }

 private:
  bool haveStage_ = false;
  int lastStage_ = 0, lastRaw_ = 0;
};
