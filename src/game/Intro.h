#pragma once
// Placeholder until this screen is built.

class Intro {
 public:
  void create_intro() {}
  void init_intro() {}
  void remove_intro() {}
};
