/*
 * Runs a two-step question room on the shared dialogue box. Tapping a person marks them and shows
 * their lines; select() then either fails the room or turns the same box into the final question
 * and brings out four answer buttons. The mark is i_position on the person's button, so it has to
 * be cleared on cancel and on every entry. Both endings close the dialogue before their sequence
 * starts.
 */
#include "stage/STAGE22.h"

#include <string>

#include "Popup/Talk.h"
#include "stage/RoomTemplate.h"

namespace {
// Each person's statement, line by line (an empty key leaves the line empty).
constexpr const char* kLines[5][3] = {
    {"", "", ""},
    {"talk22_001", "talk22_002", "talk22_003"},
    {"talk22_004", "talk22_005", ""},
    {"talk22_006", "talk22_007", "talk22_008"},
    {"talk22_009", "talk22_010", ""},
};
}  // namespace

eng::TextureAtlas& STAGE22::getAtlas() { return room::atlas(stageTextureAtlas, STAGE_NUMBER); }

void STAGE22::Create_stage() {
  Global::count_hint = 0;
  Global::turn_hint = 0;
  auto& atlas = getAtlas();
  if (!_quad) _quad = eng::Quad::make(800, 130, 0x000000);
  if (!frame) frame = eng::Image::make(atlas.getTexture("frame.png"));
  // Each object is made only if it is absent, so calling this again keeps what already exists.
  for (int i = 1; i <= 4; ++i) {
    if (!human.count(i)) human[i] = CButton::make(atlas.getTexture("human" + std::to_string(i) + ".png"));
    if (!btn_null.count(i)) btn_null[i] = CButton::make(Global::tex("btn_null"));
  }
}

void STAGE22::init_stage() {
  room::beginEntry(STAGE_NUMBER, "img_back1");
  room::setDoor("img_door2", 590, 120, 0.55f, 1.2f);
  room::showTalkChoices();
  _quad->alpha = 0.5f;
  room::add(_quad);
  room::setCaption("title_022", "title_022_1", "title_022_2");
  room::add({Global::text_title, Global::text_sub1, Global::text_sub2, Global::img_door});
  frame->x = 335, frame->y = 115;
  frame->setScale(0.8f);
  room::add(frame);
  for (int i = 1; i <= 4; ++i) {
    human[i]->x = kPeople[i - 1].x, human[i]->y = kPeople[i - 1].y;
    auto& b = *btn_null[i];
    b.x = kButtons[i - 1].x, b.y = kButtons[i - 1].y;
    b.setText(kAnswers[i - 1]);
  }
  for (int i = 1; i <= 4; ++i) {
    human[i]->setScale(0.8f);
    // Clears the mark left by an earlier attempt; otherwise person 2, once chosen, would still
    // count as selected after a replay.
    human[i]->i_position = 0;
    room::add(human[i]);
  }
  // The answer buttons are prepared here but not added to the screen; select() adds them once the
  // right person is chosen.
  for (int i = 1; i <= 4; ++i) {
    auto& b = *btn_null[i];
    b.setFontName(Global::headerFont);
    b.setFontColor(0xFFFFFF);
    b.setFontSize(30);
  }
  room::add(Global::btn_hint);
  room::setHintLabel();
  addTouchHandler();
}

void STAGE22::touch_event(eng::TouchEvent& e) {
  if (room::commonBegan(e, [this] { open_hint(); })) return;
  auto& talk = *Global::_talk;
  if (e.phase == eng::TouchPhase::Began) {
    if (e.target == talk.btn_select.get()) {
      select();
      return;
    }
    if (e.target == talk.btn_cancel.get()) {
      Global::playEffect("sound_btn");
      // Without this, choosing person 2, cancelling and then selecting person 3 would still find
      // person 2 marked and pass.
      for (auto& [i, p] : human) p->i_position = 0;
      talk.remove_Talk();
      return;
    }
  }
  if (e.phase == eng::TouchPhase::Ended) {
    for (int i = 1; i <= 4; ++i) {
      if (e.target == human[i].get()) {
        choose(i);
        return;
      }
      if (e.target == btn_null[i].get()) {
        answer(i);
        return;
      }
    }
  }
  room::commonEnded(e, STAGE_NUMBER, [this] { remove_stage(); }, [this] { init_stage(); });
}

void STAGE22::choose(int person) {
  Global::playEffect("sound_btn");
  auto& talk = *Global::_talk;
  for (int line = 1; line <= 3; ++line) {
    // Row 0 of kLines is blank so that the person's number is the row. Person 2 gets talk22_004,
    // talk22_005 and an empty third line, which also wipes a third line left by person 1 or 3.
    const char* key = kLines[person][line - 1];
    talk.set_text(line, *key ? Global::text(key) : "");
  }
  human[person]->i_position = 1;
  talk.init_Talk();
}

void STAGE22::select() {
  Global::playEffect("sound_btn");
  // Looks only at the truthful person's mark, so a selection without it fails the room.
  if (human[kTruthful]->i_position != 1) return Die();
  auto& talk = *Global::_talk;
  talk.clear_text();
  // From here the question is answered with the four word buttons, so the dialogue's own two
  // choices are hidden.
  talk.btn_select->visible = false;
  talk.btn_cancel->visible = false;
  talk.set_text(1, Global::text("talk22_011"));
  talk.init_Talk();
  for (int j = 1; j <= 4; ++j) room::add(btn_null[j]);
}

void STAGE22::answer(int j) {
  Global::playEffect("sound_btn");
  if (j == kAnswer) Open();
  else Die();
}

void STAGE22::closeQuestion() {
  // The buttons leave the screen but stay in the map for a replay. Die() can also come from
  // select() before they were ever added.
  for (auto& [j, b] : btn_null) room::remove(b);
  Global::_talk->remove_Talk();
}

void STAGE22::Open() {
  closeQuestion();
  room::open(STAGE_NUMBER);
}

void STAGE22::Die() {
  closeQuestion();
  room::die();
}

// Hint 1 is two lines of text; hint 2 the picture "hint1.png" of this room's atlas.
void STAGE22::open_hint() { room::openHint(STAGE_NUMBER, 2, 0, 2); }

void STAGE22::remove_stage() {
  room::leave(true);
  removeTouchHandler();
  // The subtitle labels are shared through Global, so their text is emptied before they go and
  // cannot show up in another room.
  for (auto* sub : {&Global::text_sub1, &Global::text_sub2}) {
    (*sub)->setText("");
    room::remove(*sub);
  }
  room::remove(_quad);
  _quad.reset();
  room::remove(frame);
  for (auto& [i, p] : human) room::remove(p);
  for (auto& [j, b] : btn_null) room::remove(b);
  human.clear();
  btn_null.clear();
  frame.reset();
  // The dialogue box is shared too, and select() may have left its choice buttons hidden.
  room::showTalkChoices();
  Global::_talk->remove_Talk();
}
