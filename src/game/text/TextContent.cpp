#include "text/TextContent.h"

#include <algorithm>
#include <cmath>

#include "core/fonts.h"

namespace {
Custom_TextFieldPtr makeLine(float x, float y) {
  auto t = Custom_TextField::make(TextContent::LINE_W, TextContent::LINE_H, "", Global::headerFont,
                                  TextContent::FONT_SIZE, TextContent::WHITE, false);
  t->setHAlign(eng::HAlign::Left);
  t->x = x;
  t->y = y;
  return t;
}

// Shares font, size and weight with makeLine, so the measured width fits the line it stands for.
TextFieldPtr makeMeasure() {
  auto t = eng::TextField::make(0, TextContent::LINE_H, "", Global::headerFont, TextContent::FONT_SIZE,
                                TextContent::WHITE, false);
  t->setHAlign(eng::HAlign::Left);
  t->setAutoSize(eng::AutoSize::Horizontal);
  return t;
}
}  // namespace

void TextContent::Create_text() {
  _quad = eng::Quad::make(BOX_W, BOX_H, 0x000000);
  _quad->x = BOX_X;
  _quad->y = BOX_Y;
  text1 = makeLine(BOX_X + 20, BOX_Y + 30);
  text2 = makeLine(BOX_X + 20, BOX_Y + 80);
  size1 = makeMeasure();
  size2 = makeMeasure();
  img_enter = eng::Image::make(Global::tex("img_enter1"));
  img_enter->x = BOX_X + BOX_W - 65;
  img_enter->y = BOX_Y + BOX_H - 40;
  img_enter->visible = false;
}

void TextContent::init_text() {
  _quad->alpha = 0.7f;
  auto& root = Global::root();
  root.addChild(_quad);
  root.addChild(text1);
  root.addChild(text2);
  root.addChild(img_enter);
}

void TextContent::remove_text() {
  clear_text();
  auto& root = Global::root();
  root.removeChild(_quad);
  root.removeChild(text1);
  root.removeChild(text2);
  root.removeChild(img_enter);
}

void TextContent::clear_text() {
  text1->setText("");
  text1->setFieldWidth(0);
  text2->setText("");
  text2->setFieldWidth(0);
  size1->setText("");
  size2->setText("");
  img_enter->visible = false;
}

void TextContent::set_textColor(const std::string& color) {
  uint32_t rgb;
  if (color == "white") rgb = WHITE;
  else if (color == "yellow") rgb = YELLOW;
  else return;
  text1->setColor(rgb);
  text2->setColor(rgb);
}

void TextContent::set_text(int line, const std::string& text) {
  if (line != 1 && line != 2) return;
  auto& field = line == 1 ? text1 : text2;
  auto& measure = line == 1 ? size1 : size2;
  // reveal starts from the field's current width, so without this a new text would begin partly
  // shown.
  field->setFieldWidth(0);
  field->setText(text);
  measure->setText(text);
}

float TextContent::revealWidth(int line) const {
  const auto& measure = line == 1 ? size1 : size2;
  if (measure->text().empty()) return 0;
  // The result is rounded up so the last fraction of a pixel is not cut: 512.3 becomes 513, while
  // 900 is limited to 760.
  float w = eng::fonts().measure(measure->fontName(), measure->fontSize(), measure->bold(), measure->text());
  // A line longer than the box is cut at the box, as when it is shown whole at once.
  return std::min(LINE_W, std::ceil(w));
}

eng::TweenHandle TextContent::reveal(const Custom_TextFieldPtr& line, float to, std::function<void()> done) {
  float from = line->fieldWidth();
  // Time follows distance, which keeps the pace even: 0 to 760 at speed 400 takes 1.9 seconds. A
  // line already at or past its target gets 0 seconds, not a negative time.
  double seconds = std::max(0.0f, to - from) / speed;
  // A weak pointer keeps the running tween from holding the line alive; once the line is gone, its
  // steps do nothing.
  std::weak_ptr<Custom_TextField> weak = line;
  return eng::engine().tweenValue(
      seconds,
      [weak, from, to](double k) {
        if (auto l = weak.lock()) l->setFieldWidth(from + (to - from) * static_cast<float>(k));
      },
      std::move(done), eng::Ease::Linear);
}

void TextContent::finished() {
  img_enter->visible = true;
  Global::stageFlag = false;
}

void TextContent::set_textAnimation(int lines) {
  img_enter->visible = false;
  Global::stageFlag = true;
  Global::text_line = lines;

  if (Global::text_ing) {
    // A new reveal replaces any that is still running (one left behind by remove_text), so two
    // reveals never widen the same line.
    eng::engine().kill(t_tween1);
    eng::engine().kill(t_tween2);
    t_tween2.reset();
    if (lines == 2) {
      t_tween1 = reveal(text1, revealWidth(1), [this] {
        t_tween2 = reveal(text2, revealWidth(2), [this] { finished(); });
      });
    } else {
      t_tween1 = reveal(text1, revealWidth(1), [this] { finished(); });
    }
    return;
  }

  // Complete at once. Killing line 1's reveal before it ended means line 2's never starts.
  text1->setFieldWidth(LINE_W);
  eng::engine().kill(t_tween1);
  if (lines == 2) {
    text2->setFieldWidth(LINE_W);
    eng::engine().kill(t_tween2);
  }
  // Called directly, because the killed reveals will not get to their own call of it.
  finished();
  Global::text_ing = true;
}
