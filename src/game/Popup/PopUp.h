#pragma once
// Placeholder until the confirm popup is built.
#include "core/events.h"

class PopUp {
 public:
  void Create_popUp() {}
  // The back-key handler: always consumed.
  static void keyPressed(eng::KeyEvent& e) {
    if (e.keyCode == eng::KEY_BACK) {
      e.preventDefault();
      e.stopImmediatePropagation();
    }
  }
};
