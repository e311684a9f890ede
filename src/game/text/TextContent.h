#pragma once
// The typewriter box of the intro and the ending: a translucent black box across the bottom of
// the stage with two lines that are revealed from left to right at 400 pixels per second, and a
// continue mark that shows once the reveal is over. The screens that drive it share three flags
// with it on Global: stageFlag (a reveal runs), text_ing (the next reveal is gradual) and
// text_line (the lines of the last reveal).
#include <string>

#include "Global.h"
#include "core/engine.h"
#include "text/Custom_TextField.h"

class TextContent {
 public:
  static constexpr float BOX_X = 10, BOX_Y = 320, BOX_W = 780, BOX_H = 150;
  static constexpr float LINE_W = 760, LINE_H = 35, FONT_SIZE = 28;
  static constexpr uint32_t WHITE = 0xFFFFFF, YELLOW = 0xFAED7D;

  // Builds the box, the two lines, their measuring fields and the mark; called once.
  void Create_text();
  // Shows the box (opacity 0.7) with its lines and mark on the root.
  void init_text();
  // Empties the box and takes it off the screen. A reveal that is still running goes on to its
  // end on the emptied lines.
  void remove_text();
  // Empties both lines (width 0) and both measuring fields, and hides the mark.
  void clear_text();
  // "white" or "yellow" recolours both lines; any other name changes nothing.
  void set_textColor(const std::string& color);
  // Line 1 or 2: width 0, the text set on the line and its measuring field. Other numbers do nothing.
  void set_text(int line, const std::string& text);
  // Reveals line 1 (n = 1) or line 1 then line 2 (n = 2): gradually while Global::text_ing is
  // true, else at once (and text_ing becomes true again).
  void set_textAnimation(int lines);

  // The width a line is revealed to: its measured width, cut at the line's width of 760.
  float revealWidth(int line) const;

  QuadPtr _quad;
  Custom_TextFieldPtr text1, text2;
  TextFieldPtr size1, size2;
  ImagePtr img_enter;
  float speed = 400;
  eng::TweenHandle t_tween1, t_tween2;

 private:
  eng::TweenHandle reveal(const Custom_TextFieldPtr& line, float to, std::function<void()> done);
  void finished();
};
