/*
 * Builds the hint memo once, then puts it on the root state and takes it off again, as text or as
 * a picture. A room fills the lines through set_text and calls init_hint, or calls init_image,
 * which looks the picture up in a table by the current screen id and turn_hint. Both finish by
 * choosing a navigation button from the shared counters count_hint and turn_hint. Create_hint must
 * run before the memo is shown or removed, because those methods use its objects without a check.
 */
#include "Popup/Hint.h"

#include "Game.h"
#include "Global.h"
#include "Global_STATUS.h"
#include "stage/Room.h"
#include "stage/Rooms.h"
#include "stage/STAGE17.h"

namespace {
// The frame "hint1.png" of the atlas of room 21, 22 or 27, as the room offers it; none while the
// room is not in the game (the memo then shows the heading alone).
eng::TexturePtr roomHintFrame(int id) {
  Room* r = Rooms::room(id);
  return r ? r->hintFrame() : nullptr;
}

// The id is matched against the screen id and turn against turn_hint; the rest is size and
// position on the 800 x 480 screen. Room 5's picture is 400 wide at x 200, so it spans 200 to 600
// and is centred.
struct PictureHint {
  int id, turn;
  float w, h, x, y;
};
// Which hint of which room is a picture, and where it goes.
constexpr PictureHint kPictures[] = {
    {5, 1, 400, 215, 200, 130},  {6, 2, 335, 270, 240, 80},   {11, 1, 400, 215, 200, 130},
    {21, 1, 500, 90, 150, 150},  {22, 2, 350, 260, 250, 80},  {27, 1, 385, 221, 200, 120},
};

// Rooms 5, 6 and 11 use global textures; for the other ids the texture comes from the live room
// object and can be null, which the caller must handle.
eng::TexturePtr pictureFor(int id) {
  switch (id) {
    case 5:
      return Global::tex("img_picture2");
    case 6:
      return Global::tex("s6_hint1");
    case 11:
      return Global::tex("img_picture1");
    default:
      return roomHintFrame(id);
  }
}

std::shared_ptr<eng::TextField> memoLine(float w, float size, uint32_t rgb) {
  auto t = eng::TextField::make(w, 40, "", Global::headerFont, size, rgb, false);
  t->setHAlign(eng::HAlign::Left);
  t->setVAlign(eng::VAlign::Top);
  return t;
}

eng::ButtonPtr centredButton(const std::string& picture, float y) {
  auto b = eng::Button::make(Global::tex(picture));
  b->x = (800 - b->width()) / 2;
  b->y = y;
  return b;
}
}  // namespace

// The handler is registered only if the root state already exists, so the memo must be made after
// it or the close button will not respond.
Hint::Hint() {
  if (Global::_game) Global::_game->on<&Hint::triggered_event>(eng::EventType::Triggered, this);
}

Hint::~Hint() {
  if (Global::_game) Global::_game->off<&Hint::triggered_event>(eng::EventType::Triggered, this);
}

void Hint::Create_hint() {
  img_memo = eng::Image::make(Global::tex("img_paper1"));
  img_memo->x = (800 - img_memo->width()) / 2;
  img_memo->y = (480 - img_memo->height()) / 2;
  const float mx = img_memo->x, my = img_memo->y;

  text_hint0 = memoLine(500, 35, 0x0054FF);
  text_hint0->x = mx + 40, text_hint0->y = my + 50;
  std::shared_ptr<eng::TextField>* lines[] = {&text_hint1, &text_hint2, &text_hint3, &text_hint4, &text_hint5};
  // Rows are 40 apart, the height of one field, so they touch without overlapping: with my at 40
  // they start at 150, 190, 230, 270 and 310.
  for (int i = 0; i < 5; ++i) {
    *lines[i] = memoLine(600, 30, 0x000000);
    (*lines[i])->x = mx + 40;
    (*lines[i])->y = my + 110 + 40 * i;
  }

  img_picture = eng::Image::make(Global::tex("img_paper1"));
  img_picture->x = mx + 130, img_picture->y = my + 100;

  btn_close = eng::Button::make(Global::tex("btn_close2"));
  btn_close->x = 670, btn_close->y = 60;
  btn_other = centredButton("btn_other", 350);
  btn_back = centredButton("btn_back", 350);
  btn_back->visible = false;
  btn_next = centredButton("btn_next", 350);
  btn_next->visible = false;

  // The dimming layer is shared with the Talk popups, so this alpha applies to them too.
  Global::_quad2->alpha = 0.4f;
}

std::shared_ptr<eng::TextField> Hint::line(int n) const {
  switch (n) {
    case 0: return text_hint0;
    case 1: return text_hint1;
    case 2: return text_hint2;
    case 3: return text_hint3;
    case 4: return text_hint4;
    case 5: return text_hint5;
    default: return nullptr;
  }
}

void Hint::set_text(int n, const std::string& text) {
  if (auto t = line(n)) t->setText(text);
}

void Hint::set_clear() {
  for (int n = 0; n <= 5; ++n) line(n)->setText("");
}

// A count_hint other than 1 or 2 adds no button.
void Hint::addNavigation() {
  auto& root = Global::root();
  if (Global::count_hint == 1) {
    btn_other->visible = true;
    root.addChild(btn_other);
  } else if (Global::count_hint == 2 && Global::turn_hint == 1) {
    btn_next->visible = true;
    btn_back->visible = false;
    root.addChild(btn_next);
  } else if (Global::count_hint == 2 && Global::turn_hint == 2) {
    btn_other->visible = false;
    btn_back->visible = true;
    root.addChild(btn_back);
  }
}

// Takes off all three buttons without asking which was up, so the counters may have changed since
// the memo opened.
void Hint::resetNavigation() {
  auto& root = Global::root();
  btn_other->visible = true;
  btn_back->visible = false;
  btn_next->visible = false;
  root.removeChild(btn_other);
  root.removeChild(btn_back);
  root.removeChild(btn_next);
}

void Hint::init_hint() {
  auto& root = Global::root();
  root.addChild(Global::_quad2);
  root.addChild(img_memo);
  for (int n = 0; n <= 5; ++n) root.addChild(line(n));
  root.addChild(btn_close);
  addNavigation();
}

void Hint::init_image() {
  auto& root = Global::root();
  root.addChild(Global::_quad2);
  root.addChild(img_memo);
  root.addChild(text_hint0);

  const int id = Global_STATUS::STATUS;
  for (const auto& p : kPictures) {
    if (p.id != id || p.turn != Global::turn_hint) continue;
    auto tex = pictureFor(id);
    // Without its picture the memo shows the heading alone rather than a stale picture.
    img_picture->visible = tex != nullptr;
    if (!tex) break;
    img_picture->setTexture(tex);
    img_picture->setWidth(p.w);
    img_picture->setHeight(p.h);
    img_picture->x = p.x, img_picture->y = p.y;
    break;
  }

  root.addChild(img_picture);
  root.addChild(btn_close);
  addNavigation();
}

void Hint::remove_hint() {
  auto& root = Global::root();
  // The lines are emptied here, so they must be filled again before the next opening; remove_image
  // leaves the heading text as it is.
  set_clear();
  root.removeChild(Global::_quad2);
  root.removeChild(img_memo);
  for (int n = 0; n <= 5; ++n) root.removeChild(line(n));
  root.removeChild(btn_close);
  resetNavigation();
}

void Hint::remove_image() {
  auto& root = Global::root();
  root.removeChild(Global::_quad2);
  root.removeChild(img_memo);
  root.removeChild(text_hint0);
  root.removeChild(img_picture);
  root.removeChild(btn_close);
  resetNavigation();
}

void Hint::triggered_event(eng::Event& e) {
  if (!btn_close || e.target != btn_close.get()) return;
  if (Global_STATUS::STATUS == 17 && Global::_stage17) Global::_stage17->s_flag = false;
  // Either kind of memo may be up, so both removals run; the first also clears the heading.
  remove_hint();
  remove_image();
}
