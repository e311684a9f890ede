#pragma once
// Room 26: the lamps and keys. Five animals sit in a dark study, each under an unlit lamp that
// throws a pool of shadow on the floor. A tap lights a lamp (or puts it out): its shadow goes and,
// under four of the lamps, a key shows where the shadow was. The player drags the four keys into
// the key case; the fourth key in opens the room. Four animals talk (the dialogue box closes at
// the next tap anywhere, the root does that while stageNum is 4); animal 2 sits on a small safe
// whose dial panel is a trap: its select button fails the room whatever was dialled.
#include <map>
#include <memory>

#include "core/events.h"
#include "core/texture.h"
#include "stage/Room.h"
#include "stage/SafeDial.h"

class STAGE26 : public Room {
 public:
  ROOM_INTERFACE(STAGE26, 26);
  void rootTap() override;
  eng::TextureAtlas& getAtlas();

  // The safe-dial panel, opened by animal 2.
  void Show_Bank();
  void Hide_Bank();
  // The drop of key `n` (1 ... 4): into the case when its top-left corner lies in the case's
  // window, else home; then the win test.
  void check_answer(int n);

  struct Place {
    float x, y;
  };
  static constexpr float kPieceScale = 1.3f;
  // Lamps, shadows and animals by number 1 ... 5 (index 0 unused); top-left corners.
  static constexpr Place kLamp[6] = {{}, {83, 136}, {245, 125}, {383, 28}, {528, 92}, {635, 139}};
  static constexpr Place kShadow[6] = {{}, {20, 350}, {140, 295}, {300, 315}, {470, 360}, {650, 350}};
  static constexpr Place kAnimal[6] = {{}, {20, 220}, {160, 220}, {330, 250}, {540, 270}, {650, 250}};
  // The key each lamp reveals; lamp 2 reveals none.
  static constexpr int kLampKey[6] = {0, 1, 0, 2, 3, 4};
  // Keys by number 1 ... 4: home (at kPieceScale) and their place and scale in the case.
  static constexpr Place kKeyHome[5] = {{}, {40, 405}, {370, 380}, {520, 385}, {710, 390}};
  static constexpr Place kKeyInCase[5] = {{}, {528, 283}, {537, 221}, {524, 219}, {532.8f, 242}};
  static constexpr float kKeyCaseScale[5] = {0, 0.65f, 0.62f, 0.62f, 0.65f};
  static constexpr Place kKeyCase = {470, 213};
  // A key dropped with its top-left corner in here goes into the case (edges included).
  static constexpr float kWindowLeft = 469, kWindowRight = 604, kWindowTop = 208, kWindowBottom = 308;
  static bool inWindow(float x, float y) {
    return x >= kWindowLeft && x <= kWindowRight && y >= kWindowTop && y <= kWindowBottom;
  }

  int stageNum = 1;  // 1 while playing, 4 while an animal's dialogue box is open

  std::map<int, CButtonPtr> dic_lamp;   // i_position 0 unlit, 1 lit
  std::map<int, CImagePtr> dic_shadow;
  std::map<int, CButtonPtr> dic_animal;
  std::map<int, CImagePtr> dic_key;     // i_position 0 not yet in the case, 1 in the case
  CImagePtr img_key_case;
  SafeDial bank;

 private:
  void switchLamp(int i);
  void dragKey(int n, eng::Point finger);
  void sendHome(int n);
  void talk(int animal);
  int keyOf(const eng::DisplayObject* target) const;
  void Open();
  void Die();
  std::unique_ptr<eng::TextureAtlas> stageTextureAtlas;
};
