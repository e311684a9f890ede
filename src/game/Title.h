#pragma once
// Placeholder until this screen is built.

class Title {
 public:
  void create_title() {}
  void init_title() {}
  void remove_title() {}
};
