#pragma once
// Placeholder until this screen is built.

class Load {
 public:
  void Create_load() {}
  void init_load() {}
  void remove_load() {}
};
