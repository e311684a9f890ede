/*
 * Shows the credit pages by reusing one heading and four line fields. Init_credit brings in page 1
 * and sets six one-shot timers, all counted from entry, which alternately move the fields out and
 * refill them for the next page. remove_credit cancels whatever is still pending and restores the
 * rest positions, so that the next Init_credit starts from the same state.
 */
#include "credit.h"

#include "Game.h"
#include "Global.h"
#include "Global_STATUS.h"
#include "Title.h"
#include "language/FixedTexts.h"

// Every line is ours to stand behind: the code, the pictures and the sounds were made for this
// game; the one outside work is the font, credited as its licence asks.
// The texts come from the fixed-text table, which the start-up font check draws.
namespace text = FixedTexts;
const std::array<credit::Page, 4> credit::PAGES = {{
    {text::CREDITS_PROGRAMMING, {text::CREDITS_MAKER, text::CREDITS_CODE, "", ""}},
    {text::CREDITS_DESIGN,
     {text::CREDITS_PICTURES, text::CREDITS_SVG, text::CREDITS_FONT, text::CREDITS_FONT_COPYRIGHT}},
    {nullptr, {text::CREDITS_LICENCE, text::CREDITS_RESERVED_NAMES, text::CREDITS_LICENCE_TEXT, ""}},
    {text::CREDITS_SOUND, {text::CREDITS_SOUND_MAKER, text::CREDITS_SOUND_MADE, text::CREDITS_SOUND_ENCODED, ""}},
}};

namespace {
eng::TextFieldPtr line(float x, float y, float w, float h, float size, uint32_t rgb) {
  auto t = eng::TextField::make(w, h, "", Global::headerFont, size, rgb, false);
  t->x = x;
  t->y = y;
  return t;
}

// An empty handle is skipped, so this can be called whether or not a tween was ever started.
void stopTween(eng::TweenHandle& t) {
  if (t) eng::engine().kill(t);
  t.reset();
}

void stopTimer(eng::TimerId& id) {
  eng::clearTimeout(id);
  id = 0;
}
}  // namespace

credit::credit() {
  if (Global::_game) Global::_game->on<&credit::MOUSE_CLICK_EVENT>(eng::EventType::Triggered, this);
}

credit::~credit() {
  if (Global::_game) Global::_game->off<&credit::MOUSE_CLICK_EVENT>(eng::EventType::Triggered, this);
}

// Index i pairs with lineTweens: 0 is f1_text2 with c_tween2, 3 is f1_text5 with c_tween5.
// Pointers are returned so that callers can replace the handles themselves.
std::array<eng::TextFieldPtr*, 4> credit::lineFields() { return {&f1_text2, &f1_text3, &f1_text4, &f1_text5}; }

std::array<eng::TweenHandle*, 4> credit::lineTweens() { return {&c_tween2, &c_tween3, &c_tween4, &c_tween5}; }

void credit::Create_credit() {
  _quad = eng::Quad::make(800, 480, 0xFFFFFF);
  btn_main = eng::Button::make(Global::tex("btn_main"));
  btn_main->x = 700, btn_main->y = 10;
  f1_text1 = line(100, 50, 600, 60, 40, 0x000000);
  f1_text1->alpha = 0;
  f1_text2 = line(REST_RIGHT, 120, 600, 60, 20, 0x747474);
  f1_text3 = line(REST_LEFT, 190, 600, 60, 20, 0x747474);
  f1_text4 = line(REST_RIGHT, 260, 600, 60, 20, 0x747474);
  f1_text5 = line(REST_LEFT, 330, 600, 60, 20, 0x747474);
}

// Ends a fade still running first, so that two tweens never pull on the same alpha; the other
// three moves do likewise.
void credit::headingIn() {
  stopTween(c_tween1);
  c_tween1 = eng::engine().tween(f1_text1, 1.0, {.alpha = 1.0f});
}

void credit::headingOut() {
  stopTween(c_tween1);
  c_tween1 = eng::engine().tween(f1_text1, 0.5, {.alpha = 0.0f});
}

void credit::linesIn() {
  auto fields = lineFields();
  auto tweens = lineTweens();
  // The fields are 600 wide, so each one heads for x = (800 - 600) / 2 = 100, from 800 or from
  // -800.
  for (size_t i = 0; i < fields.size(); ++i) {
    auto& f = *fields[i];
    stopTween(*tweens[i]);
    *tweens[i] = eng::engine().tween(f, 0.5, {.x = (800 - f->width()) / 2});
  }
}

// Even indexes go right to 800 and odd ones left to -800, the same sides Create_credit placed them
// on.
void credit::linesOut() {
  auto fields = lineFields();
  auto tweens = lineTweens();
  for (size_t i = 0; i < fields.size(); ++i) {
    stopTween(*tweens[i]);
    *tweens[i] = eng::engine().tween(*fields[i], 0.5, {.x = i % 2 == 0 ? REST_RIGHT : REST_LEFT});
  }
}

// Every line is overwritten, so an empty string clears the text of the page before; only the
// heading can be kept.
void credit::fill(const Page& page) {
  if (page.heading) f1_text1->setText(page.heading);
  auto fields = lineFields();
  for (size_t i = 0; i < fields.size(); ++i) (*fields[i])->setText(page.lines[i]);
}

void credit::Init_credit() {
  Global_STATUS::STATUS = Global_STATUS::STATUS_CREDIT;
  auto& root = Global::root();
  root.addChild(_quad);
  root.addChild(btn_main);

  // Page 1: the heading and two lines; lines 3 and 4 join on page 2.
  fill(PAGES[0]);
  root.addChild(f1_text1);
  root.addChild(f1_text2);
  root.addChild(f1_text3);
  headingIn();
  linesIn();

  // Each move out takes 0.5 s and the refill follows 500 ms later (3000 and 3500, 6500 and 7000,
  // 10000 and 10500), so a text changes while its line is off screen.
  c_set1 = eng::setTimeout(
      [this] {
        headingOut();
        linesOut();
      },
      3000);
  c_set2 = eng::setTimeout(
      [this] {
        fill(PAGES[1]);
        Global::root().addChild(f1_text4);
        Global::root().addChild(f1_text5);
        headingIn();
        linesIn();
      },
      3500);
  c_set3 = eng::setTimeout([this] { linesOut(); }, 6500);  // the heading stays for page 3
  c_set4 = eng::setTimeout(
      [this] {
        fill(PAGES[2]);
        linesIn();
      },
      7000);
  c_set5 = eng::setTimeout(
      [this] {
        headingOut();
        linesOut();
      },
      10000);
  // No timer follows, which is why the last page stays.
  c_set6 = eng::setTimeout(
      [this] {
        fill(PAGES[3]);
        headingIn();
        linesIn();
      },
      10500);
}

void credit::remove_credit() {
  stopTween(c_tween1);
  for (auto* t : lineTweens()) stopTween(*t);
  for (auto* id : {&c_set1, &c_set2, &c_set3, &c_set4, &c_set5, &c_set6}) stopTimer(*id);

  // Done after the tweens are stopped, since a killed tween leaves its field partway and a live
  // one would move it again.
  f1_text1->alpha = 0;
  f1_text2->x = REST_RIGHT;
  f1_text3->x = REST_LEFT;
  f1_text4->x = REST_RIGHT;
  f1_text5->x = REST_LEFT;

  auto& root = Global::root();
  for (const eng::DisplayObjectPtr& o :
       {eng::DisplayObjectPtr(_quad), eng::DisplayObjectPtr(btn_main), eng::DisplayObjectPtr(f1_text1),
        eng::DisplayObjectPtr(f1_text2), eng::DisplayObjectPtr(f1_text3), eng::DisplayObjectPtr(f1_text4),
        eng::DisplayObjectPtr(f1_text5)})
    root.removeChild(o);
}

void credit::MOUSE_CLICK_EVENT(eng::Event& e) {
  if (!btn_main || e.target != btn_main.get()) return;
  remove_credit();
  Global::_title->init_title();
}
