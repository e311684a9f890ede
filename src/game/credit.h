#pragma once
// Placeholder until this screen is built.

class credit {
 public:
  void Create_credit() {}
  void Init_credit() {}
  void remove_credit() {}
};
