#pragma once
// Placeholder until this screen is built.

class StageNotice {
 public:
  void Create_notice() {}
  void init_notice() {}
  void remove_notice() {}
};
