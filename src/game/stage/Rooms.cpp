/*
 * Maps screen ids 1 to 30 to room objects and forwards the shell's calls to them. createAll makes
 * the objects, stores them in Global's fields, which own them, and records weak references in the
 * table. The other functions look a room up through room(), so an id out of range or without a
 * live object makes the call do nothing.
 */
#include "stage/Rooms.h"

#include <array>
#include <initializer_list>
#include <memory>

#include "Global.h"
#include "stage/Room.h"
#include "stage/STAGE1.h"
#include "stage/STAGE2.h"
#include "stage/STAGE3.h"
#include "stage/STAGE4.h"
#include "stage/STAGE5.h"
#include "stage/STAGE6.h"
#include "stage/STAGE7.h"
#include "stage/STAGE8.h"
#include "stage/STAGE9.h"
#include "stage/STAGE10.h"
#include "stage/STAGE12.h"
#include "stage/STAGE13.h"
#include "stage/STAGE14.h"
#include "stage/STAGE15.h"
#include "stage/STAGE16.h"
#include "stage/STAGE17.h"
#include "stage/STAGE18.h"
#include "stage/STAGE19.h"
#include "stage/STAGE20.h"
#include "stage/STAGE21.h"
#include "stage/STAGE22.h"
#include "stage/STAGE23.h"
#include "stage/STAGE24.h"
#include "stage/STAGE25.h"
#include "stage/STAGE26.h"
#include "stage/STAGE27.h"
#include "stage/STAGE28.h"
#include "stage/STAGE29.h"
#include "stage/STAGE30.h"

namespace Rooms {

namespace {
// Screen id -> room. The objects belong to Global's _stageN fields; the table only looks them up.
std::array<std::weak_ptr<Room>, 31> table;

// Makes the room object for its Global field and enters it under its screen ids.
template <class R>
void add(std::shared_ptr<R>& field, std::initializer_list<int> ids) {
  field = std::make_shared<R>();
  for (int id : ids) table[id] = field;
}
}  // namespace

void createAll() {
  // Emptied first, so an id that no add call below names stays without a room.
  table = {};
  add(Global::_stage1, {1});
  add(Global::_stage2, {2});
  add(Global::_stage3, {3});
  add(Global::_stage4, {4});
  // One object serves both ids; enter passes the id on so that it can tell which screen to play.
  add(Global::_stage5, {5, 11});
  add(Global::_stage6, {6});
  add(Global::_stage7, {7});
  add(Global::_stage8, {8});
  add(Global::_stage9, {9});
  add(Global::_stage10, {10});
  add(Global::_stage12, {12});
  add(Global::_stage13, {13});
  add(Global::_stage14, {14});
  add(Global::_stage15, {15});
  add(Global::_stage16, {16});
  add(Global::_stage17, {17});
  add(Global::_stage18, {18});
  add(Global::_stage19, {19});
  add(Global::_stage20, {20});
  add(Global::_stage21, {21});
  add(Global::_stage22, {22});
  add(Global::_stage23, {23});
  add(Global::_stage24, {24});
  add(Global::_stage25, {25});
  add(Global::_stage26, {26});
  add(Global::_stage27, {27});
  add(Global::_stage28, {28});
  add(Global::_stage29, {29});
  add(Global::_stage30, {30});
}

Room* room(int id) {
  if (id < 1 || id > 30) return nullptr;
  // The temporary shared pointer ends with this statement, so the result is borrowed: it stays
  // valid only while the Global field keeps the room alive.
  return table[id].lock().get();
}

bool built(int id) { return room(id) != nullptr; }

void create(int id) {
  if (auto* r = room(id)) r->Create_stage();
}

void enter(int id) {
  if (auto* r = room(id)) r->enter(id);
}

void startFresh(int id) {
  // Creation comes first because the entry places pieces that Create_stage has made.
  create(id);
  enter(id);
}

void remove_stage(int id) {
  if (auto* r = room(id)) r->remove_stage();
}

void open_hint(int id) {
  if (auto* r = room(id)) r->open_hint();
}

void rootTap(int id) {
  if (auto* r = room(id)) r->rootTap();
}

std::vector<int> listeningRooms() {
  std::vector<int> ids;
  for (int id = 1; id <= 30; ++id) {
    auto* r = room(id);
    // The object under 5 and 11 is met twice in this loop; comparing its current number lists it
    // once, under the screen it plays.
    if (r && r->hasTouchHandler() && r->number() == id) ids.push_back(id);
  }
  return ids;
}

}  // namespace Rooms
