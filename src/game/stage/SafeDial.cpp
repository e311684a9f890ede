/*
 * Builds, shows and hit-tests a keypad whose state lives in its display objects: the typed digits
 * are text1's text, and a non-null _quad means the panel is built. build makes the objects,
 * addHidden puts them on the root unseen, and Show_Bank and Hide_Bank then flip their visibility
 * and empty the entry. One private walk, each, serves adding, showing, hiding and removing, so all
 * four cover the same objects.
 */
#include "stage/SafeDial.h"

#include <array>

#include "core/fonts.h"

namespace {
constexpr std::array<eng::Point, 10> kRing = {{
    {365, 60}, {440, 78}, {485, 152}, {481, 229}, {436, 287},
    {369, 316}, {271, 284}, {232, 216}, {243, 143}, {274, 75},
}};
// entry returns a reference, so its empty answer needs a string that outlives the call.
const std::string kEmpty;
}  // namespace

// Digit 3 sits at (481, 229); a number outside 0 to 9 gets a default Point instead of reading past
// the table.
eng::Point SafeDial::place(int digit) { return digit >= 0 && digit <= 9 ? kRing[static_cast<size_t>(digit)] : eng::Point{}; }

// Visits the objects from back to front, the order in which addHidden adds them. Null ones are
// skipped, so drop can run on a panel that was never built.
template <class F>
void SafeDial::each(F f) const {
  const eng::DisplayObjectPtr fixed[] = {_quad, img_bank_back, text1, btn_select, btn_cancel, btn_close};
  for (const auto& o : fixed)
    if (o) f(o);
  for (int d = 0; d <= 9; ++d) {
    auto it = dic_button.find(d);
    if (it != dic_button.end() && it->second) f(it->second);
  }
}

void SafeDial::build(const eng::TextureAtlas& atlas) {
  drop();
  _quad = eng::Quad::make(800, 480, 0x000000);
  _quad->alpha = 0.5f;
  img_bank_back = CImage::make(atlas.getTexture("bank3.png"));
  text1 = eng::TextField::make(710, 40, "", Global::headerFont, 40, 0xFFFFFF, false);
  text1->setHAlign(eng::HAlign::Left);
  btn_select = CButton::make(atlas.getTexture("btn_select.png"));
  btn_cancel = CButton::make(atlas.getTexture("btn_cancel.png"));
  btn_close = CButton::make(atlas.getTexture("btn_close.png"));
  for (int d = 0; d <= 9; ++d) {
    auto b = CButton::make(atlas.getTexture("btn" + std::to_string(d) + ".png"));
    b->i_position = d;
    dic_button[d] = b;
  }
}

void SafeDial::addHidden() {
  if (!built()) return;
  _quad->x = 0, _quad->y = 0;
  img_bank_back->x = 130, img_bank_back->y = 15;
  img_bank_back->setScale(0.95f);
  text1->x = 250, text1->y = 405;
  btn_select->x = 440, btn_select->y = 405;
  btn_cancel->x = 560, btn_cancel->y = 405;
  btn_close->x = 600, btn_close->y = 45;
  for (auto& [d, b] : dic_button) {
    const auto p = place(d);
    b->x = p.x, b->y = p.y;
  }
  auto& root = Global::root();
  each([&](const eng::DisplayObjectPtr& o) {
    o->visible = false;
    root.addChild(o);
  });
}

void SafeDial::Show_Bank() {
  if (!built()) return;
  each([](const eng::DisplayObjectPtr& o) { o->visible = true; });
  clearEntry();
}

void SafeDial::Hide_Bank() {
  if (!built()) return;
  each([](const eng::DisplayObjectPtr& o) { o->visible = false; });
  clearEntry();
}

void SafeDial::drop() {
  Hide_Bank();
  auto& root = Global::root();
  // Removal must come before the resets: each skips null pointers, so an object reset first would
  // stay on the root.
  each([&](const eng::DisplayObjectPtr& o) { root.removeChild(o); });
  _quad.reset(), img_bank_back.reset(), text1.reset();
  btn_select.reset(), btn_cancel.reset(), btn_close.reset();
  dic_button.clear();
}

bool SafeDial::isShown() const { return built() && _quad->visible && Global::root().hasChild(_quad.get()); }

const std::string& SafeDial::entry() const { return text1 ? text1->text() : kEmpty; }

void SafeDial::clearEntry() {
  if (text1) text1->setText("");
}

int SafeDial::digitOf(const eng::DisplayObject* target) const {
  if (!target) return -1;
  for (const auto& [d, b] : dic_button)
    if (b.get() == target) return d;
  return -1;
}

bool SafeDial::touch(const eng::TouchEvent& e) {
  if (e.phase != eng::TouchPhase::Began || !e.target || !built()) return false;
  if (int d = digitOf(e.target); d >= 0) {
    Global::playEffect("sound_btn");
    // A ninth digit is not added, yet the press still clicks and returns true, so the caller sees
    // it as handled.
    if (eng::utf8Length(entry()) < kMaxDigits) text1->setText(entry() + std::to_string(d));
    return true;
  }
  if (e.target == btn_close.get()) {
    Global::playEffect("sound_btn");
    Hide_Bank();
    return true;
  }
  return false;
}
