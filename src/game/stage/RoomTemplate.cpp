/*
 * Supplies the steps that rooms have in common, working on the door, caption, hint button and memo
 * held in Global. A room's entry calls beginEntry and the setters, then adds its pieces; its touch
 * handler offers a touch to commonBegan and commonEnded, which call back into the room to fill the
 * memo, leave or enter again. A solved or lost puzzle goes through open or die, whose result
 * button commonEnded later answers. The pair count_hint and turn_hint carries the hint choice from
 * the buttons to openHint.
 */
#include "stage/RoomTemplate.h"

#include "Common.h"
#include "Global_STATUS.h"
#include "Popup/Hint.h"
#include "Popup/Talk.h"
#include "Title.h"
#include "ads/Ads_reward.h"
#include "media/sound.h"
#include "stage/Rooms.h"

namespace room {

void beginEntry(int screenId, const std::string& background) {
  roomEntryPacing();
  Global_STATUS::STATUS = screenId;
  Global::img_back->setTexture(Global::tex(background));
  musicRule();
}

void musicRule() {
  if (Global_STATUS::SOUND_STATUS == Global_STATUS::SOUND_STAGE) return;
  // Recorded before the sound check, so the state also changes to room music when sound is off and
  // nothing is played.
  Global_STATUS::SOUND_STATUS = Global_STATUS::SOUND_STAGE;
  if (!Global::so->sound()) return;
  Global::sounds().stop("bgm_title");
  Global::sounds().play("bgm_stage");
}

void setDoor(const std::string& texture, float x, float y, float scaleX, float scaleY) {
  auto& d = Global::img_door;
  d->setTexture(Global::tex(texture));
  d->x = x;
  d->y = y;
  d->scaleX = scaleX;
  d->scaleY = scaleY;
}

void setCaption(const std::string& titleKey, const std::string& sub1Key, const std::string& sub2Key) {
  if (!titleKey.empty()) Global::text_title->setText(Global::text(titleKey));
  if (!sub1Key.empty()) Global::text_sub1->setText(Global::text(sub1Key));
  if (!sub2Key.empty()) Global::text_sub2->setText(Global::text(sub2Key));
}

// Null pieces are skipped, so a list may name pieces that do not exist. Later pieces in a list are
// drawn over earlier ones.
void add(const eng::DisplayObjectPtr& o) {
  if (o) Global::root().addChild(o);
}

void add(std::initializer_list<eng::DisplayObjectPtr> objects) {
  for (auto& o : objects) add(o);
}

void remove(const eng::DisplayObjectPtr& o) {
  if (o) Global::root().removeChild(o);
}

void remove(std::initializer_list<eng::DisplayObjectPtr> objects) {
  for (auto& o : objects) remove(o);
}

void setHintLabel() { Global::btn_hint->setText("\n" + std::to_string(Global::count_hint)); }

bool commonBegan(const eng::TouchEvent& e, const std::function<void()>& openHint) {
  if (e.phase != eng::TouchPhase::Began) return false;
  auto* t = e.target;
  auto& hint = *Global::_hint;
  if (t == Global::btn_hint.get()) {
    Global::playEffect("sound_btn");
    // With no open hint there is nothing to show, so the touch goes to the reward button instead
    // of the memo.
    if (Global::count_hint == 0) {
      Global::ads_reward->btn_click();
    } else {
      Global::turn_hint = 1;
      openHint();
    }
    return true;
  }
  if (t == hint.btn_other.get()) {
    Global::playEffect("sound_btn");
    Global::turn_hint = 2;
    Global::ads_reward->btn_click();
    return true;
  }
  if (t == hint.btn_back.get()) {
    hint.set_clear();
    hint.btn_back->visible = false;
    hint.btn_next->visible = true;
    // Set before openHint runs, because that call reads turn_hint to pick between the two hints.
    Global::turn_hint = 1;
    openHint();
    return true;
  }
  if (t == hint.btn_next.get()) {
    hint.set_clear();
    hint.btn_back->visible = true;
    hint.btn_next->visible = false;
    Global::turn_hint = 2;
    openHint();
    return true;
  }
  return false;
}

int successor(int screenId) {
  if (screenId >= 1 && screenId < 30) return screenId + 1;  // 4 -> 5, 10 -> 11 and 11 -> 12 included
  return 0;
}

bool commonEnded(const eng::TouchEvent& e, int screenId, const std::function<void()>& removeStage,
                 const std::function<void()>& reenter) {
  if (e.phase != eng::TouchPhase::Ended) return false;
  // If the button does not exist and the target is null, the two pointers are equal; the second
  // test keeps that from counting as a touch.
  if (e.target == Global::btn_result.get() && Global::btn_result) {
    Global::playEffect("sound_btn");
    Global::playEffect("sound_next");
    // Leaving comes before the next entry because both use the same door, caption and hint button;
    // done afterwards, it would remove what the new room had just added.
    removeStage();
    int next = successor(screenId);
    if (next && Rooms::built(next)) {
      Rooms::startFresh(next);
    } else {
      // The rooms after this one are not in the game yet: back to the title rather than an empty
      // screen.
      Global::_title->init_title();
    }
    return true;
  }
  if (e.target == Global::btn_result2.get() && Global::btn_result2) {
    Global::playEffect("sound_btn");
    Global::_common->remove_Die();
    // A replay skips Create_stage, so the room must still hold its pieces here.
    reenter();
    return true;
  }
  return false;
}

void open(int stageNumber) {
  // Progress moves only when the newest room is solved: with save stage 7, solving room 7 gives 8,
  // while solving room 3 again leaves 7.
  if (Global::so->stage() == stageNumber) Global::so->setStage(stageNumber + 1);
  Global::_common->Open();
}

void die() { Global::_common->Die(); }

void leave(bool resetDoorScale, bool emptyTitle) {
  remove(Global::btn_hint);
  if (resetDoorScale) Global::img_door->scaleX = Global::img_door->scaleY = 1;
  remove(Global::img_door);
  if (emptyTitle) {
    Global::text_title->setText("");
    remove(Global::text_title);
  }
  // An i_position of 1 on a result button marks its sequence as showing, so only a sequence that
  // is up gets closed.
  if (Global::btn_result && Global::btn_result->i_position == 1) Global::_common->remove_Open();
  if (Global::btn_result2 && Global::btn_result2->i_position == 1) Global::_common->remove_Die();
}

void openHint(int roomNumber, int lines1, int lines2, int pictureHint) {
  auto& hint = *Global::_hint;
  hint.set_clear();
  const std::string prefix = "hint" + std::to_string(roomNumber) + "_";
  auto key = [&](int n) {
    std::string num = std::to_string(n);
    // Pads to three digits, so room 1 and n = 2 give "hint1_002". Capping the size at 3 keeps the
    // unsigned subtraction from wrapping on longer numbers.
    return prefix + std::string(3 - std::min<size_t>(3, num.size()), '0') + num;
  };
  hint.set_text(0, Global::text(key(0)));
  int which = 0;
  // With one open hint turn_hint is ignored; with two it decides. Any other count leaves 0, and
  // the memo is not shown.
  if (Global::count_hint == 1 || (Global::count_hint == 2 && Global::turn_hint == 1)) which = 1;
  else if (Global::count_hint == 2 && Global::turn_hint == 2) which = 2;
  if (which == 0) return;
  if (which == pictureHint) {
    hint.init_image();
    return;
  }
  // Text hints take consecutive keys from 001: hint 1 first, hint 2 after it; a picture hint takes none.
  int first = 1;
  // With lines1 = 2 and lines2 = 3, hint 2 starts at 3 and reads keys 003 to 005.
  if (which == 2 && pictureHint != 1) first += lines1;
  int count = which == 1 ? lines1 : lines2;
  // Slot 0 holds the heading, so lines go to slots 1 to 5 and further ones are dropped.
  for (int i = 0; i < count && i < 5; ++i) hint.set_text(i + 1, Global::text(key(first + i)));
  hint.init_hint();
}

eng::TextureAtlas& atlas(std::unique_ptr<eng::TextureAtlas>& held, int roomNumber) {
  if (!held) {
    const std::string n = std::to_string(roomNumber);
    held = std::make_unique<eng::TextureAtlas>(Global::tex("img_stage" + n),
                                               Global::_asset->getXml("xml_stage" + n).value_or(""), "xml_stage" + n);
  }
  return *held;
}

void showTalkChoices() {
  Global::_talk->btn_select->visible = true;
  Global::_talk->btn_cancel->visible = true;
}

// stageNum is the room's own variable, passed by reference so that the change from 4 to 1 reaches
// the room.
void closeTalkOnTap(int& stageNum) {
  if (stageNum != 4) return;
  Global::_talk->remove_Talk();
  stageNum = 1;
}

}  // namespace room
