/*
 * Runs a puzzle of sticks dragged between 25 slots. Each slot owns a stick button and a preview
 * picture, and a stick never really changes slot: a move hides the dragged button, shows the
 * target slot's own and sends the dragged one home. i_position on the button says whether the slot
 * is filled. While dragging, follow and set_move place the stick and light previews; a drop runs
 * set_end, which moves or resets the stick and then lets check_answer judge the fourth move.
 */
#include "stage/STAGE24.h"

#include <cmath>
#include <numbers>

#include "stage/Drag.h"
#include "stage/RoomTemplate.h"

namespace {
constexpr float kQuarterTurns = 3 * std::numbers::pi_v<float> / 2;  // 270 degrees
constexpr int kPlusBar = 8, kMinusBar = 9;

// Slots 8 and 9 share this column and split it by height: cy 220 to 250 belongs to slot 9, and the
// bands above and below to slot 8. So 219 and 251 give slot 8, while 220 and 250 give slot 9.
bool inColumn(float cx) { return cx >= 290 && cx <= 310; }
bool inMinusWindow(float cx, float cy) { return inColumn(cx) && cy >= 220 && cy <= 250; }
bool inPlusWindow(float cx, float cy) {
  return inColumn(cx) && ((cy >= 160 && cy < 220) || (cy > 250 && cy <= 310));
}
// The window is 20 wide and 60 high whether or not the slot is turned: a slot at (200, 100) takes
// x 190 to 210 and y 70 to 130, bounds included.
bool inWindow(const STAGE24::Slot& s, float cx, float cy) {
  return std::abs(cx - s.x) <= 10 && std::abs(cy - s.y) <= 30;
}
// The pivot at the object's own centre, in its own unturned, unscaled space.
void centrePivot(eng::DisplayObject& o) {
  // Bounds in the object's own space do not depend on its pivot, turn or scale, so repeating this
  // on a replay gives the same pivot.
  const eng::Rect own = o.getBounds(&o);
  o.pivotX = own.x + own.width / 2, o.pivotY = own.y + own.height / 2;
}
// Slot 8's upright bar is drawn narrower and longer than the other sticks.
void plusBarScale(eng::DisplayObject& o) { o.scaleX = 0.9f, o.scaleY = 1.5f; }
}  // namespace

eng::TextureAtlas& STAGE24::getAtlas() { return room::atlas(stageTextureAtlas, STAGE_NUMBER); }

// The first match wins where windows overlap: slots 1 to 7, then the shared column, then 10 to 25.
// Returns 0 when no slot holds the point.
int STAGE24::slotAt(float cx, float cy) {
  for (int s = 1; s <= 7; ++s)
    if (inWindow(kSlots[s - 1], cx, cy)) return s;
  if (inPlusWindow(cx, cy)) return kPlusBar;
  if (inMinusWindow(cx, cy)) return kMinusBar;
  for (int s = 10; s <= 25; ++s)
    if (inWindow(kSlots[s - 1], cx, cy)) return s;
  return 0;
}

void STAGE24::Create_stage() {
  Global::count_hint = 0;
  Global::turn_hint = 0;
  auto& atlas = getAtlas();
  if (!img_mark1) img_mark1 = eng::Image::make(atlas.getTexture("img_mark1.png"));
  if (!img_mark2) img_mark2 = eng::Image::make(atlas.getTexture("img_mark2.png"));
  for (int s = 1; s <= 25; ++s) {
    if (!btn_tree.count(s)) btn_tree[s] = CButton::make(Global::tex("btn_tree1"));
    if (!img_tree.count(s)) img_tree[s] = eng::Image::make(Global::tex("btn_tree2"));
  }
}

void STAGE24::init_stage() {
  room::beginEntry(STAGE_NUMBER, "img_back14");
  room::setCaption("title_024");
  room::add(Global::text_title);

  img_mark1->setScale(0.6f);
  img_mark1->x = 100, img_mark1->y = 350;
  img_mark2->setScale(0.6f);
  img_mark2->x = 550, img_mark2->y = 350;
  room::add({img_mark1, img_mark2});

  for (int s = 1; s <= 25; ++s) {
    const Slot& slot = kSlots[s - 1];
    // The two maps hold different types, so base pointers let one loop give a slot's stick and
    // preview the same pose.
    for (eng::DisplayObject* o : {static_cast<eng::DisplayObject*>(btn_tree[s].get()),
                                  static_cast<eng::DisplayObject*>(img_tree[s].get())}) {
      o->rotation = slot.turned ? kQuarterTurns : 0;
      o->x = slot.x, o->y = slot.y;
      if (s == kPlusBar) plusBarScale(*o);
      else o->setScale(1);
    }
  }
  count_num = 0;
  // All 25 sticks join the screen, the empty slots' ones hidden, because move_block only switches
  // visibility. The centred pivot makes x and y the stick's centre, which the slot windows are
  // compared with.
  for (int s = 1; s <= 25; ++s) {
    auto& stick = *btn_tree[s];
    centrePivot(stick);
    stick.i_position = kSlots[s - 1].occupied ? 1 : 0;
    stick.visible = kSlots[s - 1].occupied;
    room::add(btn_tree[s]);
    auto& preview = *img_tree[s];
    centrePivot(preview);
    preview.visible = false;
    room::add(img_tree[s]);
  }

  room::add(Global::btn_hint);
  room::setHintLabel();
  addTouchHandler();
}

int STAGE24::stickOf(const eng::TouchEvent& e) const {
  for (const auto& [s, stick] : btn_tree)
    if (e.target == stick.get()) return s;
  return 0;
}

void STAGE24::touch_event(eng::TouchEvent& e) {
  const int dragged = stickOf(e);
  // Later phases of a touch on a stick go to the drag alone and never reach the common
  // end-of-touch step. The begin passes through the common controls first.
  if (dragged && e.phase != eng::TouchPhase::Began) {
    drag::route(e, {
                       .move =
                           [this, dragged](eng::Point finger) {
                             follow(dragged, finger);
                             // Each call settles one slot's preview, so all slots are visited to
                             // light the one under the stick and darken the one it left.
                             for (int s = 1; s <= 25; ++s) set_move(dragged, s);
                           },
                       .drop =
                           [this, dragged](eng::Point finger) {
                             Global::playEffect("sound_knock");
                             // The stick is moved once more before judging, so the drop counts
                             // where the finger lifted and not where the last move left it.
                             follow(dragged, finger);
                             set_end(dragged);
                           },
                       // Cut off by the back key: home, uncounted, nothing marked.
                       .dropOutside =
                           [this, dragged] {
                             hidePreviews();
                             reset_block(dragged);
                           },
                   });
    return;
  }
  if (room::commonBegan(e, [this] { open_hint(); })) return;
  if (dragged) {
    // Drawn over everything while it is dragged; no sound on the touch.
    Global::root().addChild(btn_tree[dragged]);
    return;
  }
  room::commonEnded(e, STAGE_NUMBER, [this] { remove_stage(); }, [this] { init_stage(); });
}

void STAGE24::follow(int slot, eng::Point finger) {
  auto& stick = *btn_tree[slot];
  // Measured on the root, so a turned stick uses its width and height as seen. With the pivot at
  // the centre, the centre lands half that size left of and above the finger: a 20 by 100 stick
  // under (300, 250) is judged at (290, 200).
  const eng::Rect b = stick.getBounds(&Global::root());
  stick.x = finger.x - b.width / 2;
  stick.y = finger.y - b.height / 2;
}

void STAGE24::set_move(int dragged, int slot) {
  auto& stick = *btn_tree[dragged];
  // Slot 8's stick is dragged at normal scale; move_block or reset_block gives it back its own
  // proportions.
  if (dragged == kPlusBar) stick.setScale(1);
  const float cx = stick.x, cy = stick.y;
  // In the shared column exactly one of previews 8 and 9 is lit, whichever slot this call is for.
  // Outside it, the last line turns both off when their numbers come round.
  if (inPlusWindow(cx, cy) || inMinusWindow(cx, cy)) {
    const bool plus = inPlusWindow(cx, cy);
    img_tree[kPlusBar]->visible = plus;
    img_tree[kMinusBar]->visible = !plus;
    return;
  }
  img_tree[slot]->visible = slot == kPlusBar || slot == kMinusBar ? false : inWindow(kSlots[slot - 1], cx, cy);
}

void STAGE24::set_end(int dragged) {
  hidePreviews();
  const int to = slotAt(btn_tree[dragged]->x, btn_tree[dragged]->y);
  if (to) move_block(dragged, to);
  else reset_block(dragged);
  check_answer();
}

void STAGE24::move_block(int dragged, int to) {
  // Done whichever stick was dragged, since dragging slot 8's stick had reset its scale and its
  // button must be ready to be shown again.
  plusBarScale(*btn_tree[kPlusBar]);
  auto& stick = *btn_tree[dragged];
  // A filled target changes nothing and is not counted. That covers a stick dropped on its own
  // slot, which is still marked filled. A move to an empty slot counts even if it undoes the one
  // before.
  if (btn_tree[to]->i_position == 0) {
    btn_tree[to]->visible = true;
    btn_tree[to]->i_position = 1;
    stick.visible = false;
    stick.i_position = 0;
    ++count_num;
  }
  // The dragged button goes home either way; if now hidden, it waits there until a stick is
  // dropped on its slot.
  stick.x = kSlots[dragged - 1].x, stick.y = kSlots[dragged - 1].y;
}

void STAGE24::reset_block(int dragged) {
  auto& stick = *btn_tree[dragged];
  stick.x = kSlots[dragged - 1].x, stick.y = kSlots[dragged - 1].y;
  if (dragged == kPlusBar) plusBarScale(stick);
}

void STAGE24::hidePreviews() {
  for (auto& [s, p] : img_tree) p->visible = false;
}

void STAGE24::check_answer() {
  // Runs after every drop, but judges only when the fourth counted move is made.
  if (count_num != 4) return;
  auto occupied = [this](int s) { return btn_tree[s]->i_position == 1; };
  // Only eight slots decide: 3, 4, 5 and 7 must be filled and 2, 21, 22 and 23 empty. The order of
  // the moves does not matter.
  const bool right = occupied(3) && occupied(4) && occupied(5) && occupied(7) && !occupied(2) && !occupied(21) &&
                     !occupied(22) && !occupied(23);
  if (right) Open();
  else Die();
}

void STAGE24::Open() {
  Global::img_back->setTexture(Global::tex("img_back9"));
  room::open(STAGE_NUMBER);
}

void STAGE24::Die() { room::die(); }

void STAGE24::open_hint() { room::openHint(STAGE_NUMBER, 1, 1); }

void STAGE24::remove_stage() {
  room::leave();
  removeTouchHandler();
  room::remove({img_mark1, img_mark2});
  img_mark1.reset(), img_mark2.reset();
  for (auto& [s, stick] : btn_tree) room::remove(stick);
  for (auto& [s, p] : img_tree) room::remove(p);
  // Emptying the maps makes the count checks in Create_stage build new sticks and previews next
  // time.
  btn_tree.clear();
  img_tree.clear();
}
