/*
 * Runs the title screen on objects that create_title makes once and that init_title and
 * remove_title put on and take off the root state. The touch handler lives only between those two
 * calls, and each way into another screen calls remove_title before that screen's own init. The
 * switches write to the save record first and then redraw themselves from it through showSwitches.
 */
#include "Title.h"

#include "Game.h"
#include "Global.h"
#include "Global_STATUS.h"
#include "Intro.h"
#include "Load.h"
#include "core/log.h"
#include "credit.h"
#include "services/services.h"

namespace {
eng::ButtonPtr placed(const std::string& picture, float x, float y) {
  auto b = eng::Button::make(Global::tex(picture));
  b->x = x;
  b->y = y;
  return b;
}
}  // namespace

Title::~Title() {
  if (Global::_game) Global::_game->off<&Title::touch_event>(eng::EventType::Touch, this);
}

// Has to run before init_title, which uses every object made here.
void Title::create_title() {
  img_title = eng::Image::make(Global::tex("img_title"));
  img_title->x = (800 - img_title->width()) / 2;
  img_title->y = 20;
  btn_start = placed("btn_start", 550, 180);
  btn_load = placed("btn_load", 550, 270);
  btn_credit = placed("btn_credit", 550, 360);
  btn_face = placed("btn_face", 30, 360);
  btn_star = placed("btn_star", 110, 360);
  btn_share = placed("btn_share", 190, 360);
  btn_speaker = placed("btn_speaker", 695, 20);
  btn_effect = placed("btn_effect", 740, 15);
  // A switch that is off shows its own opaque off picture (crossed out), not the on picture
  // dimmed, so it reads at a glance and the wall behind never shows through it.
  btn_speaker->setDisabledState(Global::tex("btn_speaker_off"));
  btn_effect->setDisabledState(Global::tex("btn_effect_off"));
}

// Called after each change of a setting and on every entry, so a setting changed elsewhere also
// shows correctly here.
void Title::showSwitches() {
  btn_speaker->enabled = Global::so->sound();
  btn_effect->enabled = Global::so->effect();
}

void Title::init_title() {
  using S = Global_STATUS;
  S::STATUS = S::STATUS_TITLE;

  // Coming back from a room or the ending restarts the title music; from the credits or the
  // level select it is still playing and is left alone.
  if (S::SOUND_STATUS != S::SOUND_TITLE) {
    // Recorded even when the music switch is off and nothing plays; the speaker switch starts
    // bgm_title itself when it is turned on.
    S::SOUND_STATUS = S::SOUND_TITLE;
    // Silences what the last screen left playing, so that two tracks don't run together.
    Global::sounds().stopAll();
    if (Global::so->sound()) Global::sounds().play("bgm_title");
  }

  Global::img_back->setTexture(Global::tex("img_back1"));

  auto& root = Global::root();
  for (const eng::DisplayObjectPtr& o : {eng::DisplayObjectPtr(img_title), eng::DisplayObjectPtr(btn_start),
                                         eng::DisplayObjectPtr(btn_load), eng::DisplayObjectPtr(btn_credit),
                                         eng::DisplayObjectPtr(btn_face), eng::DisplayObjectPtr(btn_star),
                                         eng::DisplayObjectPtr(btn_share)})
    root.addChild(o);
  showSwitches();
  root.addChild(btn_speaker);
  root.addChild(btn_effect);

  Global::_game->on<&Title::touch_event>(eng::EventType::Touch, this);
}

void Title::remove_title() {
  auto& root = Global::root();
  for (const eng::DisplayObjectPtr& o :
       {eng::DisplayObjectPtr(img_title), eng::DisplayObjectPtr(btn_start), eng::DisplayObjectPtr(btn_load),
        eng::DisplayObjectPtr(btn_credit), eng::DisplayObjectPtr(btn_face), eng::DisplayObjectPtr(btn_star),
        eng::DisplayObjectPtr(btn_share), eng::DisplayObjectPtr(btn_speaker), eng::DisplayObjectPtr(btn_effect)})
    root.removeChild(o);
  Global::_game->off<&Title::touch_event>(eng::EventType::Touch, this);
}

void Title::touch_event(eng::TouchEvent& e) {
  // The objects are compared by address below, so a touch that began on anything else falls
  // through without effect.
  if (Global_STATUS::STATUS != Global_STATUS::STATUS_TITLE) return;
  auto& so = *Global::so;
  auto& services = eng::Services::get();
  const auto* t = e.target;

  if (e.phase == eng::TouchPhase::Began) {
    // Read from the raw touch rather than a trigger, because a switch that is off is a disabled
    // button and must still be able to turn itself on.
    if (t == btn_speaker.get()) {
      if (so.sound()) {
        so.setSound(false);
        // Stops every sound, not just the music.
        Global::sounds().stopAll();
      } else {
        so.setSound(true);
        // The click that confirms the music coming back plays whatever the effect switch says.
        Global::sounds().play("sound_btn");
        Global::sounds().play("bgm_title");
      }
      showSwitches();
    } else if (t == btn_effect.get()) {
      if (so.effect()) {
        so.setEffect(false);
      } else {
        so.setEffect(true);
        // Played directly, after the setting is on, as the audible sign that effects are back.
        Global::sounds().play("sound_btn");
      }
      showSwitches();
    }
    // A begin ends here, so the buttons below can't act on it.
    return;
  }

  if (e.phase != eng::TouchPhase::Ended) return;
  if (t == btn_credit.get()) {
    remove_title();
    Global::_credit->Init_credit();
  } else if (t == btn_load.get()) {
    // The click comes before the check, so a load button that is still locked sounds but leaves
    // the title in place.
    Global::playEffect("sound_btn");
    if (so.stage() == 0) return;  // the level select opens once room 1 has been entered
    remove_title();
    Global::_load->init_load();
  } else if (t == btn_start.get()) {
    Global::_game->Show_Banner(0);
    remove_title();
    Global::_intro->init_intro();
  } else if (t == btn_face.get()) {
    if (services.device) services.device->openPage(eng::Settings::get().socialPage);
  } else if (t == btn_star.get()) {
    if (services.device) services.device->openPage(eng::Settings::get().storePage);
  } else if (t == btn_share.get()) {
    // Without a share service the && stops early and ok is false, so a missing service and a
    // failed share are logged alike.
    bool ok = services.share && services.share->share("", "Quillbrook Games", eng::Settings::get().storePage);
    if (!ok) eng::log("공유 실패");
  }
}
