#pragma once
// Placeholder until this room is built.

class STAGE30 {
 public:
  static constexpr bool kBuilt = false;
  void Create_stage() {}
  void init_stage() {}
  void remove_stage() {}
  void open_hint() {}
  int stageNum = 1;
};
