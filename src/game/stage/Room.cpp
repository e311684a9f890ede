/*
 * Connects a room to the game object's touch events and passes a touch on only while one of that
 * room's screens is current.
 */
#include "stage/Room.h"

#include "Game.h"

void Room::addTouchHandler() { Global::_game->on<&Room::MOUSE_CLICK_EVENT>(eng::EventType::Touch, this); }

void Room::removeTouchHandler() {
  if (Global::_game) Global::_game->off<&Room::MOUSE_CLICK_EVENT>(eng::EventType::Touch, this);
}

bool Room::hasTouchHandler() const {
  return Global::_game && Global::_game->has<&Room::MOUSE_CLICK_EVENT>(eng::EventType::Touch, const_cast<Room*>(this));
}

void Room::MOUSE_CLICK_EVENT(eng::TouchEvent& e) {
  if (onScreen()) touch_event(e);
}
