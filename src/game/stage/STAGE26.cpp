/*
 * Keeps the state of the puzzle in i_position flags: a lamp's flag follows whether its shadow or
 * its key shows, and a key's flag records that it lies in the case. Once a touch on a key is past
 * Began, drag::route takes it, moving the key and handing the drop to check_answer. Other touches
 * pass the shared handling, the safe panel, the lamps and the animals in that order. The room
 * opens from check_answer when the four keys are flagged, and fails through the panel's select
 * button.
 */
#include "stage/STAGE26.h"

#include <string>

#include "Popup/Talk.h"
#include "stage/Drag.h"
#include "stage/RoomTemplate.h"

namespace {
// The dialogue lines of the animals that talk (animal 2 opens the safe instead).
constexpr const char* kTalk[6][2] = {
    {"", ""},
    {"talk26_001", "talk26_002"},
    {"", ""},
    {"talk26_003", "talk26_004"},
    {"talk26_005", "talk26_006"},
    {"talk26_007", "talk26_008"},
};

std::string frame(const char* stem, int i) { return stem + std::to_string(i) + ".png"; }
}  // namespace

eng::TextureAtlas& STAGE26::getAtlas() { return room::atlas(stageTextureAtlas, STAGE_NUMBER); }

void STAGE26::Create_stage() {
  Global::count_hint = 0;
  Global::turn_hint = 0;
  auto& atlas = getAtlas();
  for (int i = 1; i <= 5; ++i) {
    dic_lamp[i] = CButton::make(atlas.getTexture("lamp.png"));
    dic_shadow[i] = CImage::make(atlas.getTexture(frame("shadow", i)));
    dic_animal[i] = CButton::make(atlas.getTexture(frame("animal", i)));
  }
  for (int n = 1; n <= 4; ++n) dic_key[n] = CImage::make(atlas.getTexture(frame("key", n)));
  img_key_case = CImage::make(atlas.getTexture("key_case.png"));
  bank.build(atlas);
}

// Sets the flags, pictures, places and scales again instead of counting on fresh objects, because
// commonEnded is given this method as a callback and the pieces may still be as an earlier attempt
// left them.
void STAGE26::init_stage() {
  room::beginEntry(STAGE_NUMBER, "img_back5");
  stageNum = 1;
  room::showTalkChoices();
  room::setCaption("title_026", "title_026_1", "title_026_2");
  room::add({Global::text_title, Global::text_sub1, Global::text_sub2});

  // The case is added before the keys, so a key put into it draws on top.
  img_key_case->x = kKeyCase.x, img_key_case->y = kKeyCase.y;
  room::add(img_key_case);

  auto& atlas = getAtlas();
  for (int i = 1; i <= 5; ++i) {
    dic_lamp[i]->x = kLamp[i].x, dic_lamp[i]->y = kLamp[i].y;
    dic_shadow[i]->x = kShadow[i].x, dic_shadow[i]->y = kShadow[i].y;
    dic_animal[i]->x = kAnimal[i].x, dic_animal[i]->y = kAnimal[i].y;
  }
  for (int i = 1; i <= 5; ++i) {
    // An earlier attempt may have lit this lamp and hidden the shadow.
    dic_shadow[i]->visible = true;
    room::add(dic_shadow[i]);
    room::add(dic_animal[i]);
    auto& lamp = *dic_lamp[i];
    lamp.setScale(kPieceScale);
    lamp.i_position = 0;
    lamp.setUpState(atlas.getTexture("lamp.png"));
    room::add(dic_lamp[i]);
  }
  for (int n = 1; n <= 4; ++n) {
    sendHome(n);
    dic_key[n]->visible = false;
    dic_key[n]->i_position = 0;
    room::add(dic_key[n]);
  }

  room::add(Global::btn_hint);
  room::setHintLabel();
  addTouchHandler();
  // Last, so that while it is up the panel lies over everything the room shows.
  bank.addHidden();
}

// Finds a key by comparing pointers. Keys count from 1, so 0 can stand for a null target or an
// object that is not a key.
int STAGE26::keyOf(const eng::DisplayObject* target) const {
  if (!target) return 0;
  for (const auto& [n, key] : dic_key)
    if (key.get() == target) return n;
  return 0;
}

void STAGE26::touch_event(eng::TouchEvent& e) {
  // A key's Began falls through to the shared handling; its later phases stop at the return below
  // and so never reach the animals or commonEnded.
  if (const int n = keyOf(e.target); n && e.phase != eng::TouchPhase::Began) {
    drag::route(e, {
                       .move = [this, n](eng::Point finger) { dragKey(n, finger); },
                       // Judged where the key was carried to; a key never moved is home already.
                       .drop = [this, n](eng::Point) { check_answer(n); },
                       // Cut off under the finger: back home, unless it is in the case already.
                       .dropOutside =
                           [this, n] {
                             // Sending a key home while its flag is 1 would leave it counted as
                             // placed though it lies outside the case.
                             if (dic_key[n]->i_position == 0) sendHome(n);
                           },
                   });
    return;
  }
  if (room::commonBegan(e, [this] { open_hint(); })) return;
  if (e.phase == eng::TouchPhase::Began) {
    // The safe is a trap: select fails the room whatever was dialled, without a click.
    if (bank.btn_select && e.target == bank.btn_select.get()) {
      Die();
      return;
    }
    if (bank.btn_cancel && e.target == bank.btn_cancel.get()) {
      bank.clearEntry();
      return;
    }
    // A Began that the panel takes stops here, so the same touch cannot also switch a lamp.
    if (bank.touch(e)) return;
    for (auto& [i, lamp] : dic_lamp) {
      if (e.target != lamp.get()) continue;
      Global::playEffect("sound_btn");
      switchLamp(i);
      return;
    }
  }
  // Animals answer when a touch ends, lamps already when it begins.
  if (e.phase == eng::TouchPhase::Ended) {
    for (auto& [j, animal] : dic_animal) {
      if (e.target != animal.get()) continue;
      Global::playEffect("sound_btn");
      if (j == 2) Show_Bank();
      else talk(j);
      return;
    }
  }
  room::commonEnded(e, STAGE_NUMBER, [this] { remove_stage(); }, [this] { init_stage(); });
}

// Flips the lamp and keeps its shadow, key and picture in step. Lighting lamp 3 hides shadow 3 and
// shows key 2, as kLampKey[3] is 2; lamp 2 maps to 0 and changes no key.
void STAGE26::switchLamp(int i) {
  auto& lamp = *dic_lamp[i];
  const bool light = lamp.i_position == 0;
  dic_shadow[i]->visible = !light;
  // A key already in the case stays shown whatever its lamp does.
  if (const int n = kLampKey[i]; n && dic_key[n]->i_position == 0) dic_key[n]->visible = light;
  lamp.setUpState(getAtlas().getTexture(light ? "lamp2.png" : "lamp.png"));
  lamp.i_position = light ? 1 : 0;
}

// Centres the key under the finger. Its x and y are the top-left corner, so half the drawn size
// comes off: a key drawn 40 by 60 with the finger at 500, 300 goes to 480, 270.
void STAGE26::dragKey(int n, eng::Point finger) {
  auto& key = *dic_key[n];
  // A key in the case no longer follows the finger, so it cannot be pulled out again.
  if (key.i_position == 1) return;
  const eng::Rect drawn = key.getBounds(&Global::root());
  key.x = finger.x - drawn.width / 2;
  key.y = finger.y - drawn.height / 2;
}

void STAGE26::sendHome(int n) {
  auto& key = *dic_key[n];
  key.x = kKeyHome[n].x, key.y = kKeyHome[n].y;
  // The scale has to be restored too, since a key placed in an earlier attempt was shrunk to its
  // kKeyCaseScale.
  key.setScale(kPieceScale);
}

void STAGE26::check_answer(int n) {
  auto& key = *dic_key[n];
  if (key.i_position == 0) {
    // The key's corner decides, not the finger: a corner at 500, 250 is inside, while 468, 250 is
    // one pixel left of the window and sends the key home.
    if (inWindow(key.x, key.y)) {
      key.i_position = 1;
      key.x = kKeyInCase[n].x, key.y = kKeyInCase[n].y;
      key.setScale(kKeyCaseScale[n]);
    } else {
      sendHome(n);
    }
  }
  // One key not yet flagged ends the test, so the order in which the keys were placed does not
  // matter.
  for (const auto& [k, other] : dic_key)
    if (other->i_position != 1) return;
  Open();
}

// The animal's number is the row in kTalk, so animal 3 speaks talk26_003 and talk26_004. Animal 2
// does not come here, as touch_event sends it to Show_Bank.
void STAGE26::talk(int animal) {
  stageNum = 4;
  auto& box = *Global::_talk;
  box.set_text(1, Global::text(kTalk[animal][0]));
  box.set_text(2, Global::text(kTalk[animal][1]));
  box.init_Talk();
}

void STAGE26::Show_Bank() { bank.Show_Bank(); }
void STAGE26::Hide_Bank() { bank.Hide_Bank(); }

// Takes the case and the keys off the stage before the success sequence begins; the objects
// themselves live on until remove_stage releases them.
void STAGE26::Open() {
  room::remove(img_key_case);
  for (auto& [n, key] : dic_key) room::remove(key);
  room::open(STAGE_NUMBER);
}

void STAGE26::Die() {
  Hide_Bank();
  room::die();
}

void STAGE26::open_hint() { room::openHint(STAGE_NUMBER, 2, 2); }

void STAGE26::rootTap() { room::closeTalkOnTap(stageNum); }

// Takes the room apart and releases its pieces, so Create_stage must run before init_stage can be
// called again.
void STAGE26::remove_stage() {
  room::leave();
  removeTouchHandler();
  for (auto* sub : {&Global::text_sub1, &Global::text_sub2}) {
    (*sub)->setText("");
    room::remove(*sub);
  }
  Global::_talk->remove_Talk();
  bank.drop();
  // Buttons and images are held in maps of different types, which one brace list cannot mix, hence
  // two loops.
  for (auto* group : {&dic_lamp, &dic_animal}) {
    for (auto& [i, o] : *group) room::remove(o);
    group->clear();
  }
  for (auto* group : {&dic_shadow, &dic_key}) {
    for (auto& [i, o] : *group) room::remove(o);
    group->clear();
  }
  room::remove(img_key_case);
  img_key_case.reset();
}
