#pragma once
// Two popups that rooms fill and drive: the dialogue box (up to three white lines on a black box
// over a dimmed screen, with the buttons of the current room) and the paper note (up to three
// black lines on a large paper, with a close button). Rooms act on the buttons in their own
// touch handlers; this class has no handler and plays no sound.
#include <memory>
#include <string>

#include "core/display.h"

class Talk {
 public:
  void Create_Talk();
  // Lines 1 ... 3; other numbers do nothing.
  void set_text(int line, const std::string& text);
  void clear_text();
  void init_Talk();
  void remove_Talk();
  void init_paper();
  void remove_paper();

  std::shared_ptr<eng::TextField> text1, text2, text3;
  eng::ButtonPtr btn_select, btn_cancel, btn_o, btn_x;
  std::shared_ptr<eng::Image> img_enter;
  std::shared_ptr<eng::Image> big_paper;
  eng::ButtonPtr btn_close2;
  std::shared_ptr<eng::Quad> _quad;  // room 22's white backdrop

 private:
  std::shared_ptr<eng::TextField> line(int n) const;
  void styleLines(float x, const float (&ys)[3], float height, float size, uint32_t rgb);
};
