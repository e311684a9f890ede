#pragma once
// Room 30: the exit. Five notes on the wall, read together, give the three digits of the safe's
// code; a tap on the closed safe opens the safe-dial panel. The right code opens the safe and
// shows a key, and the key opens the exit: the room then stands still under the opened exit, and
// the root's next tap anywhere leaves it for the ending. A wrong code fails the room as usual;
// the room never shows the shared success sequence.
#include <map>
#include <memory>

#include "Global.h"
#include "core/texture.h"
#include "stage/Room.h"
#include "stage/SafeDial.h"

class STAGE30 : public Room {
 public:
  ROOM_INTERFACE(STAGE30, 30);
  // With the exit open (stageNum 3): leaves the room and starts the ending.
  void rootTap() override;
  eng::TextureAtlas& getAtlas();
  void Show_Bank() { bank.Show_Bank(); }
  void Hide_Bank() { bank.Hide_Bank(); }

  // The code dialled on the panel, compared as text: "0468" or "4680" are wrong.
  static constexpr const char* kCode = "468";

  int stageNum = 1;  // 1 while the room is played, 3 once the exit is open

  QuadPtr _quad2;                      // the room's own band behind the three caption lines
  CImagePtr img_bank;                  // the safe; i_position 1 once open
  CButtonPtr img_key;                  // the key in the open safe
  std::map<int, CButtonPtr> dic_paper;  // notes 1 ... 5
  SafeDial bank;

 private:
  void Open();
  void Die();
  std::unique_ptr<eng::TextureAtlas> stageTextureAtlas;
};
