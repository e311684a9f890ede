#pragma once
// Placeholder until this screen is built.

class Intro_end {
 public:
  void Create_intro() {}
  void init_intro() {}
  void remove_intro() {}
};
