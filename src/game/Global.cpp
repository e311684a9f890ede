/*
 * Holds the state that screens and rooms share through static members, and puts it back to its
 * starting values between games. reset() has to run first, since it creates the save record that
 * playEffect() reads and the asset manager. It leaves _game empty, so root() can be used only once
 * a new root state has been stored there. Text lookups go through the current language object, and
 * sounds through the running application.
 */
#include "Global.h"

#include <filesystem>

#include "Game.h"
#include "Global_STATUS.h"
#include "core/state.h"
#include "language/ResourceApplication.h"
#include "language/StringKeys.h"
#include "media/sound.h"

SaveInfo::SaveInfo(std::string dir) : rec_(std::move(dir), NAME) {}

std::string SaveInfo::inUseMessage(const eng::SaveClaim& claim) {
  std::string text = "Thirty Rooms is already running on the save folder\n" + claim.dir() + "\n";
  std::error_code ec;
  // weakly_canonical resolves links even when the last parts of the path do not exist. With the
  // error_code overload a failure does not throw but sets ec, and the record's folder is then
  // named as well.
  const std::string given = std::filesystem::weakly_canonical(claim.dir(), ec).string();
  // A record that is a link: the game that holds it may run on the folder it leads to.
  if (ec || given != claim.folder()) text += "(its record lies in " + claim.folder() + ")\n";
  return text + "Only one game can use a save folder at a time: close the other one first.";
}

// Writes only the keys the record lacks, so a player who turned sound off keeps that choice.
// Neither the constructor nor reset() calls this.
void SaveInfo::fillDefaults() {
  if (!rec_.has("stage")) setStage(0);
  if (!rec_.has("ads")) setAds(0);
  if (!rec_.has("sound")) setSound(true);
  if (!rec_.has("effect")) setEffect(true);
}

void Global::reset(const std::string& saveDir) {
  _asset = std::make_shared<eng::AssetManager>();
  // The new record is constructed before the assignment lets go of the previous one.
  so = std::make_shared<SaveInfo>(saveDir);
  _textBox = eng::Quad::make(600, 250, 0x000000);
  _quad2 = eng::Quad::make(800, 480, 0x000000);
  _eye2 = eng::Quad::make(800, 480, 0x000000);

  // From here until a language is set again, text() returns empty strings.
  language.reset();
  ResourceApplication::resourceArray.clear();
  _game.reset(), _title.reset(), _credit.reset(), _intro.reset(), _load.reset(), _notice.reset(), _common.reset();
  _stage1.reset(), _stage2.reset(), _stage3.reset(), _stage4.reset(), _stage5.reset(), _stage6.reset();
  _stage7.reset(), _stage8.reset(), _stage9.reset(), _stage10.reset(), _stage12.reset(), _stage13.reset();
  _stage14.reset(), _stage15.reset(), _stage16.reset(), _stage17.reset(), _stage18.reset(), _stage19.reset();
  _stage20.reset(), _stage21.reset(), _stage22.reset(), _stage23.reset(), _stage24.reset(), _stage25.reset();
  _stage26.reset(), _stage27.reset(), _stage28.reset(), _stage29.reset(), _stage30.reset();
  _end.reset(), _textContent.reset(), _popUp.reset(), _hint.reset(), _talk.reset(), ads_reward.reset();

  img_back.reset(), char_devil.reset(), img_door.reset(), _quad.reset(), text_die.reset(), img_top.reset();
  btn_hint.reset(), text_title.reset(), text_sub1.reset(), text_sub2.reset(), btn_doorLock.reset();
  img_frame.reset(), img_frame2.reset(), text1.reset();
  btn1.reset(), btn2.reset(), btn3.reset(), btn4.reset(), btn5.reset(), btn6.reset(), btn7.reset(), btn8.reset();
  btn9.reset(), btn_confirm.reset(), btn_clear.reset(), btn_close.reset();
  btn_result.reset(), btn_result2.reset(), next_back.reset(), next_door.reset(), next_arrow.reset();
  _eye.reset(), btn_skip.reset(), btn_view.reset();
  for (auto& b : btn_card) b.reset();
  for (auto& b : btn_black) b.reset();

  Global_STATUS::STATUS = 0;
  Global_STATUS::SOUND_STATUS = 0;
  count_hint = 0, turn_hint = 0;
  stageFlag = false, text_ing = true, text_line = 0;
  nextStageOn = true;
}

// Takes 1 to 9; 0 or any other number gives null, so check the result before using it.
CButtonPtr Global::padKey(int digit) {
  switch (digit) {
    case 1: return btn1;
    case 2: return btn2;
    case 3: return btn3;
    case 4: return btn4;
    case 5: return btn5;
    case 6: return btn6;
    case 7: return btn7;
    case 8: return btn8;
    case 9: return btn9;
    default: return nullptr;
  }
}

std::string Global::text(const std::string& key) {
  // Noted before the language test, so a key counts as looked up even when no language is loaded.
  StringKeys::noteLookup(key);  // held to the keys the start-up check asks the file for
  return language ? language->get(key) : std::string();
}

eng::Container& Global::root() { return *_game; }

eng::SoundManager& Global::sounds() { return eng::Application::current()->sounds(); }

void Global::playEffect(const std::string& id) {
  if (so->effect()) sounds().play(id);
}
