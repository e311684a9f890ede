#pragma once
// The hint memo: a paper over a dimmed screen with a blue heading and up to five text lines, or
// the heading and a picture; a close button; and one navigation button (watch a video for the
// other hint, or switch between the two open hints). Rooms fill it from their open_hint and act
// on the navigation buttons in their own touch handlers; the memo handles only its close button.
#include <memory>
#include <string>

#include "core/display.h"
#include "core/events.h"

class Hint {
 public:
  Hint();
  ~Hint();
  Hint(const Hint&) = delete;
  Hint& operator=(const Hint&) = delete;

  void Create_hint();
  // Line 0 is the heading, 1 ... 5 the text lines; other numbers do nothing.
  void set_text(int line, const std::string& text);
  void set_clear();
  // Shows the text memo, or redraws it over the memo that is up.
  void init_hint();
  // Shows the picture memo: the picture is chosen by the screen id and the hint shown.
  void init_image();
  void remove_hint();
  void remove_image();
  // The close button (a trigger on btn_close, whatever screen is current).
  void triggered_event(eng::Event& e);

  std::shared_ptr<eng::Image> img_memo;
  std::shared_ptr<eng::TextField> text_hint0, text_hint1, text_hint2, text_hint3, text_hint4, text_hint5;
  std::shared_ptr<eng::Image> img_picture;
  eng::ButtonPtr btn_close, btn_other, btn_back, btn_next;

 private:
  std::shared_ptr<eng::TextField> line(int n) const;
  void addNavigation();
  void resetNavigation();
};
