#include "stage/STAGE30.h"

#include <string>

#include "Intro_end.h"
#include "Popup/Talk.h"
#include "stage/RoomTemplate.h"

namespace {
struct NotePlace {
  float x, y;
};
// Where the five notes hang, by note number: apart from each other and left of the door.
constexpr NotePlace kNotes[5] = {{310, 127}, {405, 180}, {480, 140}, {340, 240}, {460, 270}};

std::string noteLine(int note, int line) {
  const int n = (note - 1) * 3 + line;
  return Global::text("talk30_0" + std::string(n < 10 ? "0" : "") + std::to_string(n));
}
}  // namespace

eng::TextureAtlas& STAGE30::getAtlas() { return room::atlas(stageTextureAtlas, STAGE_NUMBER); }

void STAGE30::Create_stage() {
  Global::count_hint = 0;
  Global::turn_hint = 0;
  if (!_quad2) _quad2 = eng::Quad::make(800, 100, 0x000000);
  auto& atlas = getAtlas();
  img_bank = CImage::make(atlas.getTexture("bank1.png"));
  img_key = CButton::make(atlas.getTexture("key.png"));
  dic_paper.clear();
  for (int k = 1; k <= 5; ++k) dic_paper[k] = CButton::make(atlas.getTexture("paper2.png"));
  bank.build(atlas);
}

void STAGE30::init_stage() {
  room::beginEntry(STAGE_NUMBER, "img_back1");
  stageNum = 1;
  room::setDoor("img_door2", 590, 120, 0.55f, 1.2f);
  room::showTalkChoices();
  room::setCaption("title_030", "title_030_1", "title_030_2");

  _quad2->x = 0, _quad2->y = 0;
  _quad2->alpha = 0.5f;
  room::add(_quad2);
  room::add({Global::text_title, Global::text_sub1, Global::text_sub2, Global::img_door});

  img_bank->x = -20, img_bank->y = 160;
  img_bank->i_position = 0;
  room::add(img_bank);
  img_bank->setTexture(getAtlas().getTexture("bank1.png"));

  img_key->x = 100, img_key->y = 298;
  img_key->visible = false;
  room::add(img_key);

  for (int k = 1; k <= 5; ++k) {
    auto& note = dic_paper[k];
    note->i_position = k;
    note->x = kNotes[k - 1].x, note->y = kNotes[k - 1].y;
    room::add(note);
  }

  room::add(Global::btn_hint);
  room::setHintLabel();
  addTouchHandler();
  // Last, so that while it is up the panel lies over everything the room shows.
  bank.addHidden();
}

void STAGE30::touch_event(eng::TouchEvent& e) {
  if (room::commonBegan(e, [this] { open_hint(); })) return;
  auto& talk = *Global::_talk;
  auto* t = e.target;
  if (e.phase == eng::TouchPhase::Began) {
    if (t == talk.btn_close2.get()) {
      Global::playEffect("sound_btn");
      talk.remove_paper();
      return;
    }
    if (bank.built() && t == bank.btn_cancel.get()) {
      Global::playEffect("sound_btn");
      bank.clearEntry();
      return;
    }
    if (bank.touch(e)) return;  // the digits and close
    if (img_bank && t == img_bank.get()) {
      if (img_bank->i_position == 0) {
        Global::playEffect("sound_btn");
        Show_Bank();
      }
      return;
    }
    return;
  }
  if (e.phase != eng::TouchPhase::Ended) return;
  for (auto& [k, note] : dic_paper) {
    if (note && t == note.get()) {
      Global::playEffect("sound_btn");
      for (int line = 1; line <= 3; ++line) talk.set_text(line, noteLine(k, line));
      talk.init_paper();
      return;
    }
  }
  if (bank.built() && t == bank.btn_select.get()) {
    Global::playEffect("sound_btn");
    if (bank.entry() == kCode) {
      Global::playEffect("sound_door2");
      Hide_Bank();
      img_bank->setTexture(getAtlas().getTexture("bank2.png"));
      img_bank->i_position = 1;
      img_key->visible = true;
    } else {
      Die();
    }
    return;
  }
  if (img_key && t == img_key.get()) {
    Global::playEffect("sound_btn");
    Open();
    return;
  }
  // The room never shows the success sequence: only the failure button is the template's.
  if (t == Global::btn_result.get()) return;
  room::commonEnded(e, STAGE_NUMBER, [this] { remove_stage(); }, [this] { init_stage(); });
}

// The exit: the room goes still under the opened exit and waits for the root's next tap.
void STAGE30::Open() {
  Global::_talk->remove_paper();
  Hide_Bank();
  removeTouchHandler();
  room::remove(Global::img_door);
  Global::playEffect("sound_btn");
  Global::playEffect("sound_door");
  stageNum = 3;
  if (Global::so->stage() == STAGE_NUMBER) Global::so->setStage(STAGE_NUMBER + 1);
  Global::img_top->x = 580, Global::img_top->y = 200;
  room::add(Global::img_top);
}

void STAGE30::Die() {
  Global::_talk->remove_paper();
  Hide_Bank();
  room::die();
}

void STAGE30::rootTap() {
  if (stageNum != 3) return;
  stageNum = 1;
  remove_stage();
  Global::_end->Create_intro();
  Global::_end->init_intro();
}

void STAGE30::open_hint() { room::openHint(STAGE_NUMBER, 5, 2); }

// Also the root's hand-over to the ending and the confirm popup's way home; safe to run on a
// room whose pieces are gone already.
void STAGE30::remove_stage() {
  room::leave(/*resetDoorScale=*/true);
  removeTouchHandler();
  room::remove(Global::img_top);
  for (auto* sub : {&Global::text_sub1, &Global::text_sub2}) {
    (*sub)->setText("");
    room::remove(*sub);
  }
  Global::_talk->remove_paper();
  Hide_Bank();
  room::remove(_quad2);
  room::remove(img_bank);
  room::remove(img_key);
  for (auto& [k, note] : dic_paper) room::remove(note);
  _quad2.reset();
  img_bank.reset();
  img_key.reset();
  dic_paper.clear();
  bank.drop();
}
