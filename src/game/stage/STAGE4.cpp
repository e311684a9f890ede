/*
 * Runs a room with four tappable suspects and one shared dialogue box. A tap on a suspect goes to
 * listen, which stores its number in _order and opens the box; the box's select button then judges
 * _order, 1 opening the room and anything else failing it. The buttons are built and placed in
 * Create_stage, so it must run before init_stage, and again once remove_stage has dropped them.
 */
#include "stage/STAGE4.h"

#include "Popup/Talk.h"
#include "stage/RoomTemplate.h"

namespace {
ButtonPtr suspect(const std::string& picture, float x, float y) {
  auto b = eng::Button::make(Global::tex(picture));
  b->x = x, b->y = y;
  return b;
}
}  // namespace

void STAGE4::Create_stage() {
  Global::count_hint = 0;
  Global::turn_hint = 0;
  btn_coco1 = suspect("btn_coco1", 110, 350);
  btn_coco2 = suspect("btn_coco2", 300, 250);
  btn_coco3 = suspect("btn_coco3", 470, 350);
  btn_coco4 = suspect("btn_coco4", 600, 260);
}

void STAGE4::init_stage() {
  room::beginEntry(STAGE_NUMBER, "img_back4");
  room::setDoor("img_door2", 360, 20, 0.8f, 1.5f);
  _order = 0;
  room::setCaption("title_004");
  room::add({Global::text_title, Global::img_door, Global::btn_hint, btn_coco1, btn_coco2, btn_coco3, btn_coco4});
  room::setHintLabel();
  addTouchHandler();
}

void STAGE4::touch_event(eng::TouchEvent& e) {
  if (room::commonBegan(e, [this] { open_hint(); })) return;
  if (e.phase == eng::TouchPhase::Began) {
    const ButtonPtr* suspects[] = {&btn_coco1, &btn_coco2, &btn_coco3, &btn_coco4};
    for (int k = 1; k <= 4; ++k) {
      if (e.target == suspects[k - 1]->get()) {
        listen(k);
        return;
      }
    }
    auto& talk = *Global::_talk;
    // The judgement names the suspect whose statement is open.
    if (e.target == talk.btn_select.get()) {
      // Cancel leaves _order as it was, but the next listen overwrites it before the box opens, so
      // the judgement follows the latest tap.
      if (_order == 1) Open();
      else Die();
      return;
    }
    if (e.target == talk.btn_cancel.get()) {
      talk.remove_Talk();
      return;
    }
  }
  room::commonEnded(e, STAGE_NUMBER, [this] { remove_stage(); }, [this] { init_stage(); });
}

void STAGE4::listen(int suspect) {
  Global::playEffect("sound_btn");
  _order = suspect;
  // The number completes the text key: suspect 3 gives "talk4_003".
  Global::_talk->set_text(1, Global::text("talk4_00" + std::to_string(suspect)));
  Global::_talk->init_Talk();
}

void STAGE4::Open() {
  Global::_talk->remove_Talk();
  room::open(STAGE_NUMBER);
}

void STAGE4::Die() {
  Global::_talk->remove_Talk();
  room::die();
}

void STAGE4::open_hint() { room::openHint(STAGE_NUMBER, 2, 2); }

void STAGE4::remove_stage() {
  room::leave();
  removeTouchHandler();
  Global::_talk->remove_Talk();  // harmless when the box is closed
  // The buttons leave the display before their pointers are reset; the other way round,
  // room::remove would get only nulls.
  room::remove({btn_coco1, btn_coco2, btn_coco3, btn_coco4});
  btn_coco1.reset(), btn_coco2.reset(), btn_coco3.reset(), btn_coco4.reset();
}
