#pragma once
// The credits: four timed pages over a white screen, each a heading that fades in and up to
// four lines that slide in from the sides. The last page stays until the return button or the
// back key, which both lead back to the title. The credits play no sound and leave the music alone.
#include <array>
#include <memory>
#include <string>

#include "core/display.h"
#include "core/engine.h"
#include "core/events.h"

class credit {
 public:
  // Registers the return button's handler on the root state, for the whole run.
  credit();
  ~credit();
  credit(const credit&) = delete;
  credit& operator=(const credit&) = delete;

  void Create_credit();
  // Shows page 1 at once and queues pages 2 to 4.
  void Init_credit();
  // Stops every pending page and move, puts every field back at rest and hides the credits.
  void remove_credit();
  // The return button: matched by the button alone, whatever the screen id.
  void MOUSE_CLICK_EVENT(eng::Event& e);

  // The credit lines, page by page (empty strings leave a line blank). Two lines on page 1,
  // four on page 2, three on page 3 and three on page 4.
  struct Page {
    const char* heading;  // null: the heading of the page before stays
    std::array<const char*, 4> lines;
  };
  static const std::array<Page, 4> PAGES;

  std::shared_ptr<eng::Quad> _quad;
  eng::ButtonPtr btn_main;
  eng::TextFieldPtr f1_text1;                               // the heading
  eng::TextFieldPtr f1_text2, f1_text3, f1_text4, f1_text5;  // lines 1 to 4
  eng::TweenHandle c_tween1, c_tween2, c_tween3, c_tween4, c_tween5;
  eng::TimerId c_set1 = 0, c_set2 = 0, c_set3 = 0, c_set4 = 0, c_set5 = 0, c_set6 = 0;

  // Where the lines wait while they are off screen: lines 1 and 3 beyond the right edge, lines 2
  // and 4 beyond the left edge.
  static constexpr float REST_RIGHT = 800, REST_LEFT = -800;

 private:
  void headingIn();
  void headingOut();
  void linesIn();
  void linesOut();
  void fill(const Page& page);
  std::array<eng::TextFieldPtr*, 4> lineFields();
  std::array<eng::TweenHandle*, 4> lineTweens();
};
