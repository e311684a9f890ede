#include "stage/STAGE13.h"

#include "stage/RoomTemplate.h"

namespace {
constexpr int kPreviewSeconds = 3;
bool bananaCard(int k) { return k == 4 || k == 7; }
}  // namespace

void STAGE13::Create_stage() {
  Global::count_hint = 0;
  Global::turn_hint = 0;
  img_frame3 = eng::Image::make(Global::tex("img_frame3"));
  cards::make();
  // One free preview per fresh entry.
  Global::btn_view->i_position2 = 1;
  if (!text_sub2) text_sub2 = eng::TextField::make(250, 200, "3", Global::headerFont, 100, 0xFFFFFF, false);
}

void STAGE13::init_stage() {
  room::beginEntry(STAGE_NUMBER, "img_back2");
  room::setDoor("img_door1", 370, 90);
  room::setCaption("title_013");
  room::add({Global::text_title, Global::img_door});

  text_sub2->x = 430, text_sub2->y = 5;
  text_sub2->setHAlign(eng::HAlign::Left);
  text_sub2->setText("");
  room::add({text_sub2, Global::btn_hint});

  resetPicks();
  cards::place();
  for (int k = 1; k <= cards::kCards; ++k) cards::card(k)->i_position = k;
  cards::showBacks();

  // The view button keeps its enabled state and allowance across a replay: a used free preview
  // stays used until the next fresh entry or an opened hint.
  Global::btn_view->x = 50, Global::btn_view->y = 60;
  room::add(Global::btn_view);
  // The frame draws over the countdown: its inside is open, so the digit shows through.
  img_frame3->x = 250, img_frame3->y = 40;
  room::add(img_frame3);

  cards::setEnabled(true);
  cards::add();

  room::setHintLabel();
  addTouchHandler();
}

void STAGE13::resetPicks() {
  i_count = 0;
  _arr[0] = _arr[1] = 0;
}

void STAGE13::touch_event(eng::TouchEvent& e) {
  if (room::commonBegan(e, [this] { open_hint(); })) return;
  if (cards::touch(e, kFaces, [this](CButton& card) { view_picture(card); }, [this] { resetPicks(); },
                  [this] { Set_Button(); }))
    return;
  room::commonEnded(e, STAGE_NUMBER, [this] { remove_stage(); }, [this] { init_stage(); });
}

void STAGE13::view_picture(const CButton& card) {
  const int t = card.i_position;
  if (i_count == 0) {
    _arr[0] = t;
    i_count = 1;
    if (!bananaCard(t)) Die();
    return;
  }
  // Every later pick is judged against the first; a right card picked again changes nothing.
  _arr[1] = t;
  if (!bananaCard(t)) {
    Die();
    return;
  }
  if (bananaCard(_arr[0]) && _arr[0] != _arr[1]) Open();
}

// Every face for three seconds. The cards turn back, the countdown empties and the view button
// comes back (while the allowance holds) together, at the end.
void STAGE13::Set_Button() { preview.start(text_sub2, kPreviewSeconds, kFaces); }

void STAGE13::Open() { room::open(STAGE_NUMBER); }

void STAGE13::Die() { room::die(); }

void STAGE13::open_hint() {
  // A fresh board first: a running preview stops where it stands, the picks are forgotten and
  // the view button may be used again.
  preview.stop();
  resetPicks();
  text_sub2->setText("");
  cards::setEnabled(true);
  cards::showBacks();
  Global::btn_view->i_position2 = 1;
  Global::btn_view->enabled = true;
  room::openHint(STAGE_NUMBER, 1, 1);
}

void STAGE13::remove_stage() {
  room::leave();
  removeTouchHandler();
  preview.stop();
  room::remove(img_frame3);
  // Leaving always leaves the view button usable for the next card room.
  Global::btn_view->enabled = true;
  room::remove(Global::btn_view);
  cards::remove();
  room::remove(text_sub2);
  img_frame3.reset();
  text_sub2.reset();
}
