#pragma once
// The current screen id and the current music id, with their named values.

struct Global_STATUS {
  static inline int STATUS = 0;  // 0 until the title is first shown
  static constexpr int STATUS_STAGE1 = 1;  // rooms are 1 ... 30 (11 is played by the room-5 object)
  static constexpr int STATUS_STAGE30 = 30;
  static constexpr int STATUS_TITLE = 61;
  static constexpr int STATUS_LOAD = 62;
  static constexpr int STATUS_CREDIT = 63;
  static constexpr int STATUS_INTRO = 64;
  static constexpr int STATUS_REPLAY = 65;
  static constexpr int STATUS_END = 66;

  static inline int SOUND_STATUS = 0;  // changes also while music is off, when nothing plays
  static constexpr int SOUND_TITLE = 1;
  static constexpr int SOUND_STAGE = 2;
  static constexpr int SOUND_DIE = 3;

  static bool isRoom(int id) { return id >= 1 && id <= 30; }
};
