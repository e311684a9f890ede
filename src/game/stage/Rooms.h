#pragma once
// How the shell reaches the rooms: by screen id, through the room interface only.

namespace Rooms {
// Makes the 29 room objects, in order.
void createAll();
// True when the room with this screen id exists in the game.
bool built(int id);
// Create_stage followed by the entry method (the room-5 object: init_stage5 or init_stage11).
void startFresh(int id);
void create(int id);
void enter(int id);
void remove_stage(int id);
void open_hint(int id);
// The root's stage tap on a touch begin: closes the dialogue box of rooms 7, 14 and 26 and
// hands room 30 over to the ending.
void rootTap(int id);
}  // namespace Rooms
