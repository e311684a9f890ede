#pragma once
// Every object and flag that more than one screen, popup or room needs. Never instantiated:
// each object field is filled once during start-up (or on the first entry of the rooms that
// make the shared card and letter buttons) and lives for the whole run.
#include <algorithm>
#include <memory>
#include <string>

#include "assets/assets.h"
#include "com/CButton.h"
#include "com/CImage.h"
#include "core/display.h"
#include "media/sound.h"
#include "services/services.h"

class Game;
class Title;
class credit;
class Intro;
class Load;
class StageNotice;
class Common;
class Intro_end;
class TextContent;
class PopUp;
class Hint;
class Talk;
class Ads_reward;
class ResourceApplication;
class STAGE1;
class STAGE2;
class STAGE3;
class STAGE4;
class STAGE5;
class STAGE6;
class STAGE7;
class STAGE8;
class STAGE9;
class STAGE10;
class STAGE12;
class STAGE13;
class STAGE14;
class STAGE15;
class STAGE16;
class STAGE17;
class STAGE18;
class STAGE19;
class STAGE20;
class STAGE21;
class STAGE22;
class STAGE23;
class STAGE24;
class STAGE25;
class STAGE26;
class STAGE27;
class STAGE28;
class STAGE29;
class STAGE30;

using eng::ButtonPtr;
using eng::TextFieldPtr;
using ImagePtr = std::shared_ptr<eng::Image>;
using QuadPtr = std::shared_ptr<eng::Quad>;

// The save record "info": stage, ads, sound, effect. Each assignment is written out at once.
class SaveInfo {
 public:
  // The record's name in its folder.
  static constexpr const char* NAME = "info";
  // The exit code of a start on a save folder that another game already runs on (the desktop
  // game and the replay tool alike); such a start leaves the record alone.
  static constexpr int IN_USE_EXIT = 4;
  // What such a start says: the save folder, and that the game already runs on it.
  static std::string inUseMessage(const eng::SaveClaim& claim);

  explicit SaveInfo(std::string dir);
  // A stage outside 0 to 31 (a hand-edited or damaged record) reads as the nearest bound, and
  // an ads counter below 0 as 0, so progress is never locked for good.
  int stage() const { return std::clamp(rec_.getInt("stage", 0), 0, 31); }
  int ads() const { return std::max(rec_.getInt("ads", 0), 0); }
  bool sound() const { return rec_.getBool("sound", true); }
  bool effect() const { return rec_.getBool("effect", true); }
  void setStage(int v) { rec_.setInt("stage", v); }
  void setAds(int v) { rec_.setInt("ads", v); }
  void setSound(bool v) { rec_.setBool("sound", v); }
  void setEffect(bool v) { rec_.setBool("effect", v); }
  // Fills in each of stage, ads, sound and effect, in this order, only where it holds no value.
  void fillDefaults();
  eng::SaveRecord& record() { return rec_; }

 private:
  eng::SaveRecord rec_;
};

struct Global {
  // Starts the holder afresh: a new asset manager, save record (in saveDir) and shared quads, and
  // every other field empty. The application root calls it first; tests call it per game.
  static void reset(const std::string& saveDir);

  // Objects that exist as soon as the holder is used.
  static inline std::shared_ptr<eng::AssetManager> _asset;
  static inline std::shared_ptr<SaveInfo> so;
  static inline std::string headerFont = "NanumGothicBold";
  static inline QuadPtr _textBox;  // black 600 x 250
  static inline QuadPtr _quad2;    // black 800 x 480, opacity 0.4 (set by the hint memo)
  static inline QuadPtr _eye2;     // black 800 x 480

  // Screens, popups, rooms and services.
  static inline std::shared_ptr<ResourceApplication> language;
  static inline std::shared_ptr<Game> _game;
  static inline std::shared_ptr<Title> _title;
  static inline std::shared_ptr<credit> _credit;
  static inline std::shared_ptr<Intro> _intro;
  static inline std::shared_ptr<Load> _load;
  static inline std::shared_ptr<StageNotice> _notice;
  static inline std::shared_ptr<Common> _common;
  static inline std::shared_ptr<STAGE1> _stage1;
  static inline std::shared_ptr<STAGE2> _stage2;
  static inline std::shared_ptr<STAGE3> _stage3;
  static inline std::shared_ptr<STAGE4> _stage4;
  static inline std::shared_ptr<STAGE5> _stage5;
  static inline std::shared_ptr<STAGE6> _stage6;
  static inline std::shared_ptr<STAGE7> _stage7;
  static inline std::shared_ptr<STAGE8> _stage8;
  static inline std::shared_ptr<STAGE9> _stage9;
  static inline std::shared_ptr<STAGE10> _stage10;
  static inline std::shared_ptr<STAGE12> _stage12;
  static inline std::shared_ptr<STAGE13> _stage13;
  static inline std::shared_ptr<STAGE14> _stage14;
  static inline std::shared_ptr<STAGE15> _stage15;
  static inline std::shared_ptr<STAGE16> _stage16;
  static inline std::shared_ptr<STAGE17> _stage17;
  static inline std::shared_ptr<STAGE18> _stage18;
  static inline std::shared_ptr<STAGE19> _stage19;
  static inline std::shared_ptr<STAGE20> _stage20;
  static inline std::shared_ptr<STAGE21> _stage21;
  static inline std::shared_ptr<STAGE22> _stage22;
  static inline std::shared_ptr<STAGE23> _stage23;
  static inline std::shared_ptr<STAGE24> _stage24;
  static inline std::shared_ptr<STAGE25> _stage25;
  static inline std::shared_ptr<STAGE26> _stage26;
  static inline std::shared_ptr<STAGE27> _stage27;
  static inline std::shared_ptr<STAGE28> _stage28;
  static inline std::shared_ptr<STAGE29> _stage29;
  static inline std::shared_ptr<STAGE30> _stage30;
  static inline std::shared_ptr<Intro_end> _end;
  static inline std::shared_ptr<TextContent> _textContent;
  static inline std::shared_ptr<PopUp> _popUp;
  static inline std::shared_ptr<Hint> _hint;
  static inline std::shared_ptr<Talk> _talk;
  static inline std::shared_ptr<Ads_reward> ads_reward;

  // Shared on-screen pieces made by the root state.
  static inline ImagePtr img_back;
  static inline ImagePtr char_devil;
  static inline ImagePtr img_door;
  static inline QuadPtr _quad;  // black 800 x 480, opacity 0.8
  static inline ImagePtr text_die;
  static inline CImagePtr img_top;
  static inline ButtonPtr btn_hint;
  static inline TextFieldPtr text_title, text_sub1, text_sub2;
  static inline ButtonPtr btn_doorLock;
  static inline ImagePtr img_frame;
  static inline ImagePtr img_frame2;
  static inline TextFieldPtr text1;
  static inline CButtonPtr btn1, btn2, btn3, btn4, btn5, btn6, btn7, btn8, btn9;
  static inline ButtonPtr btn_confirm, btn_clear, btn_close;

  // Shared pieces made by other screens and rooms.
  static inline CButtonPtr btn_result;   // the success sequence's next button
  static inline CButtonPtr btn_result2;  // the failure sequence's replay button
  static inline ImagePtr next_back, next_door, next_arrow;
  static inline ImagePtr _eye;
  static inline ButtonPtr btn_skip;
  static inline CButtonPtr btn_view;
  static inline CButtonPtr btn_card[11];   // btn_card[1] ... btn_card[10]
  static inline ButtonPtr btn_black[17];   // btn_black[1] ... btn_black[16]

  // Flags and counters.
  static inline int count_hint = 0;
  static inline int turn_hint = 0;
  static inline bool stageFlag = false;
  static inline bool text_ing = true;
  static inline int text_line = 0;
  static inline bool nextStageOn = true;

  // The digit keys by number (1 ... 9).
  static CButtonPtr padKey(int digit);
  // The texture of a registry picture by name (null and a log line when absent).
  static eng::TexturePtr tex(const std::string& name) { return _asset->getTexture(name); }
  // The text of a string-table key (empty while the table is unread or when the key is absent).
  static std::string text(const std::string& key);
  // The root state as a display container.
  static eng::Container& root();
  // Plays a sound effect when effects are on.
  static void playEffect(const std::string& id);
  static eng::SoundManager& sounds();
};
