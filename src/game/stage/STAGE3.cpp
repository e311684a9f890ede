#include "stage/STAGE3.h"

#include "stage/Drag.h"
#include "stage/RoomTemplate.h"

namespace {
constexpr float kSlotY = 340;
constexpr float kSlotX[3] = {250, 370, 490};

void centreOn(eng::DisplayObject& o, eng::Point p) {
  o.x = p.x - o.width() / 2;
  o.y = p.y - o.height() / 2;
}
}  // namespace

bool STAGE3::inWindow(const eng::DisplayObject& chip, const eng::DisplayObject& slot) {
  const float right = chip.x + chip.width(), bottom = chip.y + chip.height();
  return right >= slot.x + 20 && right <= slot.x + slot.width() + 40 && bottom >= slot.y + 10 &&
         bottom <= slot.y + slot.height() + 30;
}

void STAGE3::Create_stage() {
  Global::count_hint = 0;
  Global::turn_hint = 0;
  img_white1 = eng::Image::make(Global::tex("img_white"));
  img_white2 = eng::Image::make(Global::tex("img_white"));
  img_white3 = eng::Image::make(Global::tex("img_white"));
  btn_yellow = eng::Button::make(Global::tex("btn_chip_yellow"));
  btn_blue = eng::Button::make(Global::tex("btn_chip_blue"));
  btn_red = eng::Button::make(Global::tex("btn_chip_red"));
}

void STAGE3::init_stage() {
  room::beginEntry(STAGE_NUMBER, "img_back3");
  order1 = order2 = order3 = 0;
  room::setDoor("img_door2", 325, 90);
  room::setCaption("title_003");
  room::add({Global::text_title, Global::img_door, Global::btn_hint});

  // The sockets keep their pictures: new ones are white, and a failure whitened them before a replay.
  const ImagePtr slots[3] = {img_white1, img_white2, img_white3};
  for (int i = 0; i < 3; ++i) slots[i]->x = kSlotX[i], slots[i]->y = kSlotY;
  for (const Chip& c : chips_) (*c.button)->x = c.homeX, (*c.button)->y = c.homeY;
  room::add({img_white1, img_white2, img_white3, btn_red, btn_blue, btn_yellow});

  room::setHintLabel();
  addTouchHandler();
}

const STAGE3::Chip* STAGE3::chipOf(const eng::TouchEvent& e) const {
  for (const Chip& c : chips_)
    if (*c.button && e.target == c.button->get()) return &c;
  return nullptr;
}

void STAGE3::touch_event(eng::TouchEvent& e) {
  if (room::commonBegan(e, [this] { open_hint(); })) return;  // the chips do nothing on a touch begin

  if (const Chip* c = chipOf(e)) {
    drag::route(e, {
                       .move =
                           [this, c](eng::Point finger) {
                             const ButtonPtr chip = *c->button;
                             centreOn(*chip, finger);
                             Set_Move(chip, img_white1, order1, c->id);
                             Set_Move(chip, img_white2, order2, c->id);
                             Set_Move(chip, img_white3, order3, c->id);
                           },
                       .drop = [this, c](eng::Point finger) { drop(*c, finger); },
                       .dropOutside = [this, c] { goHome(*c); },
                   });
  } else {
    room::commonEnded(e, STAGE_NUMBER, [this] { remove_stage(); }, [this] { init_stage(); });
  }
  // Every touch end is judged, whatever its target. The success or the replay branch above may
  // have left the room or entered it again; the judgement reads only the three socket values,
  // which both left empty. A cancelled drag sends its chip home and fills nothing.
  if (e.phase == eng::TouchPhase::Ended) judge();
}

void STAGE3::Set_Move(const ButtonPtr& chip, const ImagePtr& slot, int& order, int id) {
  if (inWindow(*chip, *slot)) {
    if (order == 0 || order == id) slot->setTexture(Global::tex("img_green"));
    return;
  }
  if (order == id) order = 0;  // dragged out of its socket
  slot->setTexture(Global::tex("img_white"));
}

void STAGE3::drop(const Chip& c, eng::Point finger) {
  const ButtonPtr chip = *c.button;
  centreOn(*chip, finger);
  const ImagePtr slots[3] = {img_white1, img_white2, img_white3};
  int* orders[3] = {&order1, &order2, &order3};
  // The left socket decides where a drop point lies in two windows.
  for (int i = 0; i < 3; ++i) {
    if (!inWindow(*chip, *slots[i])) continue;
    if (*orders[i] != 0 && *orders[i] != c.id) {
      goHome(c);  // taken by another chip, which stays
      return;
    }
    *orders[i] = c.id;
    chip->x = slots[i]->x, chip->y = slots[i]->y;
    return;
  }
  goHome(c);
}

void STAGE3::goHome(const Chip& c) {
  for (int* o : {&order1, &order2, &order3})
    if (*o == c.id) *o = 0;
  whiteSlots();
  (*c.button)->x = c.homeX, (*c.button)->y = c.homeY;
}

void STAGE3::whiteSlots() {
  for (const ImagePtr& s : {img_white1, img_white2, img_white3})
    if (s) s->setTexture(Global::tex("img_white"));
}

void STAGE3::judge() {
  if (order1 == 0 || order2 == 0 || order3 == 0) return;
  if (order1 == redOn && order2 == yellowOn && order3 == blueOn) {
    Open();
    order1 = order2 = order3 = 0;  // the chips stay where they lie, under the success sequence
  } else {
    Die();
    order1 = order2 = order3 = 0;  // the chips stay in the sockets until the replay sends them home
    whiteSlots();
  }
}

void STAGE3::Open() { room::open(STAGE_NUMBER); }

void STAGE3::Die() { room::die(); }

void STAGE3::open_hint() { room::openHint(STAGE_NUMBER, 1, 1); }

void STAGE3::remove_stage() {
  room::leave();
  removeTouchHandler();
  for (const Chip& c : chips_)
    if (*c.button) (*c.button)->x = c.homeX, (*c.button)->y = c.homeY;
  whiteSlots();
  room::remove({img_white1, img_white2, img_white3, btn_red, btn_blue, btn_yellow});
  img_white1.reset(), img_white2.reset(), img_white3.reset();
  btn_yellow.reset(), btn_blue.reset(), btn_red.reset();
}
