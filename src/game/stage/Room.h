#pragma once
// The room interface: all the shell asks of a room. Each room derives from it, names its number
// and implements its own building, entry, leaving, hints and touches; the shell finds rooms only
// through the table in Rooms.
#include "Global.h"
#include "Global_STATUS.h"
#include "core/engine.h"

class Room {
 public:
  explicit Room(int number) : STAGE_NUMBER(number) {}
  virtual ~Room() = default;
  Room(const Room&) = delete;
  Room& operator=(const Room&) = delete;

  // Builds the room's pieces and sets the hint counters; runs before every fresh entry, not
  // before a replay after failure.
  virtual void Create_stage() = 0;
  // The entry: also the replay after failure, on the same pieces.
  virtual void init_stage() = 0;
  // Leaves the room: closes what it opened, drops its handler and its timers.
  virtual void remove_stage() = 0;
  // Fills and shows the hint memo with the hint the counters choose.
  virtual void open_hint() = 0;
  // The entry as screen `id`. Only the tile-picture room plays two screens (5 and 11).
  virtual void enter(int id) { init_stage(); }
  // The root's tap, on the begin of any touch while this room is on screen (closing a dialogue
  // box that waits for a tap anywhere, the last room's exit).
  virtual void rootTap() {}
  // The hint memo's picture for the rooms whose picture hint is a frame of their own atlas (its
  // "hint1.png"); null for every other room.
  virtual eng::TexturePtr hintFrame() { return nullptr; }

  // The room's touch handler on the root, registered on entry and dropped on leaving.
  void addTouchHandler();
  void removeTouchHandler();
  bool hasTouchHandler() const;

  // The room number this object has on screen now (its own number; 5 or 11 for the tile room).
  int number() const { return STAGE_NUMBER; }

 protected:
  // The room's own handling of a touch; called only while one of its screens is current.
  virtual void touch_event(eng::TouchEvent& e) = 0;
  // True while a screen of this room is current.
  virtual bool onScreen() const { return Global_STATUS::STATUS == STAGE_NUMBER; }

  int STAGE_NUMBER;

 private:
  void MOUSE_CLICK_EVENT(eng::TouchEvent& e);
};

// What every room declares of the interface, in one line of its class.
#define ROOM_INTERFACE(Class, number)  \
  Class() : Room(number) {}            \
  void Create_stage() override;        \
  void init_stage() override;          \
  void remove_stage() override;        \
  void open_hint() override;           \
  void touch_event(eng::TouchEvent& e) override
