/*
 * Shows one of two popups built around the same three text fields: a dialogue box and a paper
 * note. Create_Talk makes the objects once; each opening restyles the fields through styleLines
 * and adds everything to the root from back to front. The dialogue's backdrop and buttons are
 * chosen by the current screen id. Removing either popup also empties the lines, so they must be
 * filled again for the next one.
 */
#include "Popup/Talk.h"

#include "Global.h"
#include "Global_STATUS.h"

namespace {
constexpr int kRoomSelect1 = 4, kRoomSelect2 = 22, kRoomAnswer = 10;

// A room in none of these groups gets a box with text alone.
bool continueRoom(int id) { return id == 7 || id == 14 || id == 26; }
bool selectRoom(int id) { return id == kRoomSelect1 || id == kRoomSelect2; }
}  // namespace

void Talk::Create_Talk() {
  using G = Global;
  for (auto* t : {&text1, &text2, &text3}) {
    *t = eng::TextField::make(550, 40, "", G::headerFont, 30, 0xFFFFFF, false);
    (*t)->setHAlign(eng::HAlign::Left);
  }
  btn_select = eng::Button::make(G::tex("btn_select"));
  btn_cancel = eng::Button::make(G::tex("btn_cancel"));
  btn_o = eng::Button::make(G::tex("btn_o"));
  btn_x = eng::Button::make(G::tex("btn_x"));
  img_enter = eng::Image::make(G::tex("img_enter1"));
  big_paper = eng::Image::make(G::tex("big_paper"));
  btn_close2 = eng::Button::make(G::tex("btn_close2"));
  _quad = eng::Quad::make(800, 480, 0xFFFFFF);
}

std::shared_ptr<eng::TextField> Talk::line(int n) const {
  switch (n) {
    case 1: return text1;
    case 2: return text2;
    case 3: return text3;
    default: return nullptr;
  }
}

void Talk::set_text(int n, const std::string& text) {
  if (auto t = line(n)) t->setText(text);
}

void Talk::clear_text() {
  for (int n = 1; n <= 3; ++n) line(n)->setText("");
}

void Talk::styleLines(float x, const float (&ys)[3], float height, float size, uint32_t rgb) {
  auto& root = Global::root();
  for (int n = 1; n <= 3; ++n) {
    auto t = line(n);
    t->setBoxSize(550, height);
    t->setFontSize(size);
    t->setColor(rgb);
    t->x = x, t->y = ys[n - 1];
    root.addChild(t);
  }
}

void Talk::init_Talk() {
  using G = Global;
  auto& root = G::root();
  const int id = Global_STATUS::STATUS;
  if (id == kRoomSelect2) {
    _quad->alpha = 0.5f;
    root.addChild(_quad);
  } else {
    root.addChild(G::_quad2);
  }

  auto& box = *G::_textBox;
  box.x = 100;
  box.y = (480 - box.height()) / 2;
  root.addChild(G::_textBox);

  // The contents hang from the box's top edge: a box 280 high gets y 100, which puts the lines at
  // 140, 180 and 220 and the buttons at 280.
  const float by = box.y;
  styleLines(120, {by + 40, by + 80, by + 120}, 40, 30, 0xFFFFFF);

  img_enter->x = box.x + 525, img_enter->y = by + 200;
  btn_select->x = 230, btn_select->y = by + 180;
  btn_o->x = 230, btn_o->y = by + 180;
  btn_cancel->x = 430, btn_cancel->y = by + 180;
  btn_x->x = 430, btn_x->y = by + 180;

  if (selectRoom(id)) {
    root.addChild(btn_select);
    root.addChild(btn_cancel);
  } else if (continueRoom(id)) {
    root.addChild(img_enter);
  } else if (id == kRoomAnswer) {
    root.addChild(btn_o);
    root.addChild(btn_x);
  }
}

void Talk::remove_Talk() {
  using G = Global;
  auto& root = G::root();
  // The id must still be the one the box was opened under. A box opened in room 22 and removed
  // under id 7 would leave its white layer and both its buttons on screen.
  const int id = Global_STATUS::STATUS;
  if (id == kRoomSelect2) root.removeChild(_quad);
  else root.removeChild(G::_quad2);
  root.removeChild(G::_textBox);
  clear_text();
  for (int n = 1; n <= 3; ++n) root.removeChild(line(n));

  if (selectRoom(id)) {
    root.removeChild(btn_select);
    root.removeChild(btn_cancel);
  } else if (continueRoom(id)) {
    root.removeChild(img_enter);
  } else if (id == kRoomAnswer) {
    root.removeChild(btn_o);
    root.removeChild(btn_x);
  }
}

void Talk::init_paper() {
  auto& root = Global::root();
  root.addChild(Global::_quad2);
  big_paper->x = 150, big_paper->y = 50;
  root.addChild(big_paper);
  styleLines(190, {150, 200, 250}, 45, 35, 0x000000);
  btn_close2->x = 570, btn_close2->y = 70;
  root.addChild(btn_close2);
}

void Talk::remove_paper() {
  auto& root = Global::root();
  root.removeChild(Global::_quad2);
  root.removeChild(big_paper);
  clear_text();
  for (int n = 1; n <= 3; ++n) root.removeChild(line(n));
  root.removeChild(btn_close2);
}
