#pragma once
// How the shell reaches the rooms: one table from screen id to room, through the room interface
// only. A room that is not in the game has no entry.
#include <vector>

class Room;

namespace Rooms {
// Makes every room object and fills the table.
void createAll();
// The room that plays this screen id, or null.
Room* room(int id);
// True when the room with this screen id is in the game.
bool built(int id);
// Create_stage followed by the entry as this screen id.
void startFresh(int id);
void create(int id);
void enter(int id);
void remove_stage(int id);
void open_hint(int id);
// The root's stage tap on a touch begin, for the room on screen.
void rootTap(int id);
// The screen ids of the rooms whose touch handler is registered now (the tile room by the
// screen it plays).
std::vector<int> listeningRooms();
}  // namespace Rooms
