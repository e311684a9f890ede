#pragma once
// Placeholder until this room is built.

class STAGE5 {
 public:
  static constexpr bool kBuilt = false;
  void Create_stage() {}
  void init_stage5() {}
  void init_stage11() {}
  void remove_stage() {}
  void open_hint() {}
};
