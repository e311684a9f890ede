#include "stage/STAGE21.h"

#include <string>

#include "Popup/Talk.h"
#include "stage/RoomTemplate.h"

eng::TextureAtlas& STAGE21::getAtlas() {
  // A missing frame list builds an empty atlas (logged by the atlas) rather than stopping the game.
  if (!stageTextureAtlas)
    stageTextureAtlas = std::make_unique<eng::TextureAtlas>(
        Global::tex("img_stage21"), Global::_asset->getXml("xml_stage21").value_or(""), "xml_stage21");
  return *stageTextureAtlas;
}

void STAGE21::Create_stage() {
  Global::count_hint = 0;
  Global::turn_hint = 0;
  auto& atlas = getAtlas();
  for (int k = 1; k <= 3; ++k)
    if (!paper[k]) paper[k] = CButton::make(atlas.getTexture("paper.png"));
  if (!safe) safe = eng::Image::make(atlas.getTexture("safe2.png"));
  if (!img_touch) {
    img_touch = CImage::make(Global::tex("img_touch"));
    img_touch->name = "img_touch";
  }
}

void STAGE21::init_stage() {
  room::beginEntry(STAGE_NUMBER, "img_back2");
  room::setDoor("img_door2", 370, 90, 1.1f, 1.1f);
  room::setCaption("title_021");
  room::add({Global::text_title, Global::img_door});
  safe->x = 105, safe->y = 185;
  room::add(safe);
  for (int k = 1; k <= 3; ++k) {
    auto& note = paper[k];
    note->i_position = k;
    note->x = 131, note->y = 245 + 52.0f * static_cast<float>(k - 1);
    room::add(note);
  }
  lock.addLock();
  Set_Touch();
  room::add(Global::btn_hint);
  room::setHintLabel();
  addTouchHandler();
}

// One motion at most drives the hand: a new one first kills the leg still running from before
// (a replay after failure), whose completion would otherwise start a second chain.
void STAGE21::Set_Touch() {
  eng::engine().kill(tween1);
  tween1.reset();
  room::add(img_touch);
  img_touch->setScale(0.7f);
  img_touch->x = kHandX, img_touch->y = kHandY;
  img_touch->i_position = 0;
  tween1 = eng::engine().tween(img_touch, 1.0,
                               {.x = img_touch->x + kHandStep, .y = img_touch->y + kHandStep},
                               [this] { nextLeg(); });
}

// At the end of each leg the next one starts from where the hand stands: back up-left on odd
// counts, down-right again on even ones.
void STAGE21::nextLeg() {
  if (!img_touch) return;
  if (img_touch->i_position >= 2) img_touch->i_position = 0;
  img_touch->i_position += 1;
  const float d = img_touch->i_position == 1 ? -kHandStep : kHandStep;
  tween1 = eng::engine().tween(img_touch, 1.0, {.x = img_touch->x + d, .y = img_touch->y + d},
                               [this] { nextLeg(); });
}

void STAGE21::Remove_Touch() {
  eng::engine().kill(tween1);
  tween1.reset();
  if (!img_touch) return;
  room::remove(img_touch);
  img_touch->i_position = 0;
}

void STAGE21::touch_event(eng::TouchEvent& e) {
  if (room::commonBegan(e, [this] { open_hint(); })) return;
  auto& talk = *Global::_talk;
  if (e.phase == eng::TouchPhase::Began && e.target == talk.btn_close2.get()) {
    Global::playEffect("sound_btn");
    talk.remove_paper();
    return;
  }
  if (lock.touch(e, [this] { Open(); }, [this] { Die(); })) return;
  if (e.phase == eng::TouchPhase::Began) {
    for (int k = 1; k <= 3; ++k) {
      if (e.target == paper[k].get()) {
        Global::playEffect("sound_btn");
        talk.set_text(1, Global::text("talk21_00" + std::to_string(k)));
        talk.init_paper();
        return;
      }
    }
  }
  room::commonEnded(e, STAGE_NUMBER, [this] { remove_stage(); }, [this] { init_stage(); });
}

void STAGE21::Open() {
  lock.hide_Number_Panel();
  Remove_Touch();
  room::open(STAGE_NUMBER);
}

// The hand goes on bobbing under the failure sequence; the replay restarts it.
void STAGE21::Die() {
  lock.hide_Number_Panel();
  room::die();
}

void STAGE21::open_hint() { room::openHint(STAGE_NUMBER, 0, 2, /*pictureHint=*/1); }

void STAGE21::remove_stage() {
  room::leave();
  removeTouchHandler();
  lock.removeLock();
  room::remove(safe);
  for (auto& [k, note] : paper) room::remove(note);
  paper.clear();
  safe.reset();
  Remove_Touch();
  img_touch.reset();
  Global::_talk->remove_paper();
}
