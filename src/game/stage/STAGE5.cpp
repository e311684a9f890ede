#include "stage/STAGE5.h"

#include <string>

#include "stage/RoomTemplate.h"
#include "stage/Rooms.h"

void STAGE5::Create_stage() {
  Global::count_hint = 0;
  Global::turn_hint = 0;
  for (int k = 1; k <= 15; ++k) btn_block[k] = CButton::make(Global::tex("btn_block1_" + std::to_string(k)));
  btn_finish = eng::Button::make(Global::tex("btn_finish"));
}

void STAGE5::init_stage5() { enter(5); }

void STAGE5::init_stage11() { enter(11); }

const char* STAGE5::piecePrefix() const { return STAGE_NUMBER == 11 ? "btn_block1_" : "btn_block2_"; }

void STAGE5::enter(int id) {
  room::beginEntry(id, "img_back5");
  STAGE_NUMBER = id;
  // The door stands behind the board: the frame and the tiles are added over it.
  room::setDoor("img_door2", id == 11 ? 480 : 495, 210, 0.7f, 0.45f);
  room::setCaption(id == 11 ? "title_011" : "title_005");
  room::add({Global::text_title, Global::img_door, Global::btn_hint});

  btn_finish->x = 660, btn_finish->y = 390;
  btn_finish->setScale(1.2f);  // placed only: it comes on screen with hint 2

  Global::img_frame->x = 70, Global::img_frame->y = 100;
  Global::img_frame->setScale(1);
  room::add(Global::img_frame);

  for (int k = 1; k <= 15; ++k) {
    btn_block[k]->setUpState(Global::tex(piecePrefix() + std::to_string(k)));
    btn_block[k]->color = 0xFFFFFF;
  }
  for (int slot = 1; slot <= 15; ++slot) {
    const CButtonPtr& t = btn_block[kStartLayout[slot - 1]];
    t->x = slotX(slot), t->y = slotY(slot);
    t->i_position = slot;
  }
  for (int k = 1; k <= 15; ++k) room::add(btn_block[k]);

  c_count = 0;
  _btn2.reset();
  empty_position = 0, empty_x = 0, empty_y = 0;

  room::setHintLabel();
  addTouchHandler();
}

void STAGE5::touch_event(eng::TouchEvent& e) {
  const int id = Global_STATUS::STATUS;
  if (room::commonBegan(e, [this] { open_hint(); })) return;
  if (e.phase == eng::TouchPhase::Began) {
    for (int k = 1; k <= 15; ++k) {
      if (btn_block[k] && e.target == btn_block[k].get()) {
        set_change(btn_block[k]);
        return;
      }
    }
    if (btn_finish && e.target == btn_finish.get()) {
      finish();
      return;
    }
  }
  // Never failed, so only the success button comes here; its successor follows the screen id.
  room::commonEnded(e, id, [this] { remove_stage(); }, [id] { Rooms::enter(id); });
}

void STAGE5::set_change(const CButtonPtr& tile) {
  if (c_count == 0) {
    c_count = 1;
    tile->color = kSelectedTint;
    _btn2 = tile;
    empty_position = tile->i_position;
    empty_x = tile->x, empty_y = tile->y;
  } else {
    c_count = 0;
    const CButtonPtr s = _btn2;
    _btn2.reset();
    s->color = 0xFFFFFF;
    tile->color = 0xFFFFFF;
    // A second tap on the selected tile moves nothing: both assignments below keep its place.
    s->i_position = tile->i_position;
    s->x = tile->x, s->y = tile->y;
    tile->i_position = empty_position;
    tile->x = empty_x, tile->y = empty_y;
  }
  if (solved()) Open();
}

bool STAGE5::solved() const {
  for (int k = 1; k <= 15; ++k)
    if (!btn_block[k] || btn_block[k]->i_position != _arr[k - 1]) return false;
  return true;
}

void STAGE5::finish() {
  // The whole picture, wherever the tiles stood; a tile that was selected is simply let go.
  c_count = 0;
  _btn2.reset();
  for (int k = 1; k <= 15; ++k) {
    btn_block[k]->setUpState(Global::tex(piecePrefix() + std::to_string(k)));
    btn_block[k]->color = 0xFFFFFF;
    btn_block[k]->x = slotX(k), btn_block[k]->y = slotY(k);
    btn_block[k]->i_position = k;
  }
  Open();
}

void STAGE5::Open() { room::open(STAGE_NUMBER); }

void STAGE5::open_hint() {
  // Hint 2 brings the finish button onto the board, once; it stays until the room is left.
  if (Global::count_hint == 2 && Global::turn_hint == 2 && btn_finish && !Global::root().hasChild(btn_finish.get()))
    room::add(btn_finish);
  room::openHint(STAGE_NUMBER, 0, 1, 1);
}

void STAGE5::remove_stage() {
  room::leave();
  removeTouchHandler();
  room::remove(Global::img_frame);
  for (int k = 1; k <= 15; ++k) {
    room::remove(btn_block[k]);
    btn_block[k].reset();
  }
  room::remove(btn_finish);
  btn_finish.reset();
  // The selection goes with the tiles: nothing points at a dropped tile.
  c_count = 0;
  _btn2.reset();
}
