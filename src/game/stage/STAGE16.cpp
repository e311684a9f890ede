#include "stage/STAGE16.h"

#include "stage/RoomTemplate.h"

void STAGE16::Create_stage() {
  Global::count_hint = 0;
  Global::turn_hint = 0;
  cards::make();
  // A three-second preview, and one free press per fresh entry.
  Global::btn_view->i_position = 3;
  Global::btn_view->i_position2 = 1;
  if (!text_sub2) text_sub2 = eng::TextField::make(250, 200, "3", Global::headerFont, 100, 0xFFFFFF, false);
}

void STAGE16::init_stage() {
  room::beginEntry(STAGE_NUMBER, "img_back5");
  room::setDoor("img_door2", 480, 210, 0.7f, 0.45f);
  room::setCaption("title_016");
  room::add({Global::text_title, Global::img_door});

  text_sub2->x = 430, text_sub2->y = 5;
  text_sub2->setHAlign(eng::HAlign::Left);
  text_sub2->setText("");
  room::add({text_sub2, Global::btn_hint});

  resetBoard();
  cards::place();
  for (int k = 1; k <= cards::kCards; ++k) cards::card(k)->i_position = kValues[k];
  cards::showBacks();
  cards::setEnabled(true);
  cards::add();

  // The view button keeps its tags and enabled state across a replay: the preview length and
  // a used free press stay until the next fresh entry.
  Global::btn_view->x = 50, Global::btn_view->y = 60;
  room::add(Global::btn_view);

  room::setHintLabel();
  addTouchHandler();
}

void STAGE16::resetBoard() {
  i_count = 0;
  _btn2 = 0;
  b_flag = true;
  for (int k = 1; k <= cards::kCards; ++k) cards::card(k)->i_position2 = 0;
}

void STAGE16::touch_event(eng::TouchEvent& e) {
  if (room::commonBegan(e, [this] { open_hint(); })) return;
  // A press of the view button forgets the pairs found so far: after the preview all five are
  // to be found again.
  if (cards::touch(e, kFaces, [this](CButton& card) { view_picture(card); }, [this] { resetBoard(); },
                  [this] { Set_Button(); }))
    return;
  room::commonEnded(e, STAGE_NUMBER, [this] { remove_stage(); }, [this] { init_stage(); });
}

void STAGE16::view_picture(CButton& card) {
  // A card already turned on this board (the open first card, a found pair) changes nothing.
  if (card.i_position2 == 1) return;
  card.i_position2 = 1;
  if (b_flag) {
    _btn2 = card.i_position;
    b_flag = false;
    return;
  }
  b_flag = true;
  if (card.i_position != _btn2) {
    Die();
    return;
  }
  if (++i_count == 5) Open();
}

// Every face for the view button's length; the cards turn back, the countdown empties and the
// view button comes back (while the allowance holds) together, at the end.
void STAGE16::Set_Button() { preview.start(text_sub2, Global::btn_view->i_position, kFaces); }

void STAGE16::Open() { room::open(STAGE_NUMBER); }

void STAGE16::Die() { room::die(); }

void STAGE16::open_hint() {
  // A fresh board first: a running preview stops where it stands and the view button may be
  // used again.
  preview.stop();
  text_sub2->setText("");
  resetBoard();
  cards::setEnabled(true);
  cards::showBacks();
  Global::btn_view->i_position2 = 1;
  Global::btn_view->enabled = true;
  // Reading the second hint earns the longer preview for the rest of this entry.
  if (Global::count_hint == 2 && Global::turn_hint == 2) Global::btn_view->i_position = 6;
  room::openHint(STAGE_NUMBER, 1, 1);
}

void STAGE16::remove_stage() {
  room::leave();
  removeTouchHandler();
  preview.stop();
  // Leaving always leaves the view button usable for the next card room.
  Global::btn_view->enabled = true;
  room::remove(Global::btn_view);
  cards::remove();
  room::remove(text_sub2);
  text_sub2.reset();
}
