/*
 * Removes letter tiles one touch at a time and judges the set when the count reaches six. Each
 * tile's i_position tells whether it is gone, and i_count holds the number gone, so the two must
 * be reset together. Create_stage builds the tiles, init_stage labels and resets them, and
 * touch_event hands a touch that ends on one to check_answer.
 */
#include "stage/STAGE28.h"

#include "stage/RoomTemplate.h"

eng::TextureAtlas& STAGE28::getAtlas() { return room::atlas(stageTextureAtlas, STAGE_NUMBER); }

void STAGE28::Create_stage() {
  Global::count_hint = 0;
  Global::turn_hint = 0;
  auto& atlas = getAtlas();
  img_girl = CImage::make(atlas.getTexture("girl.png"));
  dic_button.clear();
  for (int i = 1; i <= 10; ++i) dic_button[i] = CButton::make(atlas.getTexture("button.png"));
}

void STAGE28::init_stage() {
  room::beginEntry(STAGE_NUMBER, "img_back4");
  room::setDoor("img_door2", 360, 20, 0.8f, 1.5f);
  room::showTalkChoices();
  room::setCaption("title_028", "title_028_1");
  // The door first, so the caption lines draw over it.
  room::add({Global::img_door, Global::text_title, Global::text_sub1});
  i_count = 0;
  img_girl->x = 90, img_girl->y = 220;
  room::add(img_girl);
  for (int i = 1; i <= 10; ++i) {
    auto& b = dic_button[i];
    b->x = kLetters[i - 1].x, b->y = kLetters[i - 1].y;
    b->setText(kLetters[i - 1].label);
    room::add(b);
    // After a failed attempt the same tiles may come back flagged and hidden, so both settings are
    // undone here.
    b->i_position = 0;
    b->visible = true;
    b->setFontSize(35);
  }
  room::add(Global::btn_hint);
  room::setHintLabel();
  addTouchHandler();
}

void STAGE28::touch_event(eng::TouchEvent& e) {
  if (room::commonBegan(e, [this] { open_hint(); })) return;
  if (e.phase == eng::TouchPhase::Ended) {
    for (int i = 1; i <= 10; ++i) {
      if (e.target == dic_button[i].get()) {
        check_answer(i);
        return;
      }
    }
  }
  room::commonEnded(e, STAGE_NUMBER, [this] { remove_stage(); }, [this] { init_stage(); });
}

void STAGE28::check_answer(int i) {
  Global::playEffect("sound_btn");
  auto& b = *dic_button[i];
  // The flag keeps a tile from being counted twice.
  if (b.i_position == 0) {
    ++i_count;
    b.i_position = 1;
    b.visible = false;
  }
  // Nothing is judged before the sixth removal, so a wrong tile goes unnoticed until then. Taking
  // 1, 2, 3, 5, 6 and 8 makes six, but tile 9 is still unflagged and the room fails.
  if (i_count != 6) return;
  for (int k : kRemove)
    if (dic_button[k]->i_position != 1) return Die();
  Open();
}

// The four letters left stay on screen under either sequence.
void STAGE28::Open() { room::open(STAGE_NUMBER); }

void STAGE28::Die() { room::die(); }

void STAGE28::open_hint() { room::openHint(STAGE_NUMBER, 2, 1); }

void STAGE28::remove_stage() {
  room::leave(true);
  removeTouchHandler();
  Global::text_sub1->setText("");
  room::remove(Global::text_sub1);
  room::remove(img_girl);
  img_girl.reset();
  for (auto& [i, b] : dic_button) room::remove(b);
  dic_button.clear();
}
