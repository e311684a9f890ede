#pragma once
// What every room shares: the steps of entering, the hint button and the memo's buttons, the
// success and failure buttons, the successor table, leaving, and filling the hint memo. Each room
// calls these in its own order and states only its own pieces and puzzle.
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>

#include "Game.h"
#include "Global.h"
#include "Global_STATUS.h"
#include "core/events.h"
#include "core/texture.h"

namespace room {

// Entry, first steps: room 1 raises save stage from 0 to 1 (the room does that itself before),
// the interstitial pacing, the screen id, the background picture and the room-entry music rule.
void beginEntry(int screenId, const std::string& background);
// Room-entry music: when not already in the room music, switch to it (music only while sound is on).
void musicRule();
// The door picture's texture, place and scale.
void setDoor(const std::string& texture, float x, float y, float scaleX = 1, float scaleY = 1);
// The caption line (and sub-caption lines) from the string table; an empty key leaves a line alone.
void setCaption(const std::string& titleKey, const std::string& sub1Key = "", const std::string& sub2Key = "");
// Adds to the root, on top.
void add(const eng::DisplayObjectPtr& o);
void add(std::initializer_list<eng::DisplayObjectPtr> objects);
void remove(const eng::DisplayObjectPtr& o);
void remove(std::initializer_list<eng::DisplayObjectPtr> objects);
// The hint button's label: a line break and the number of open hints.
void setHintLabel();

// The shared checks of a touch begin: the hint button and the memo's other-hint, back and next
// buttons. openHint is the room's own open_hint. True when the touch was one of them.
bool commonBegan(const eng::TouchEvent& e, const std::function<void()>& openHint);

// The shared checks of a touch end: the success button (leaves the room and starts its
// successor) and the failure button (closes the failure sequence and enters the room again).
// True when the touch was one of them.
bool commonEnded(const eng::TouchEvent& e, int screenId, const std::function<void()>& removeStage,
                 const std::function<void()>& reenter);

// The room that follows this screen id's room (4 -> 5, 5 -> 6, 10 -> 11, 11 -> 12, ...); 0 for none.
int successor(int screenId);

// The solving move, after the room's own tidy-up: raises save stage when it equals the room's
// number, then starts the success sequence.
void open(int stageNumber);
// The losing move, after the room's own tidy-up: starts the failure sequence.
void die();

// Leaving, the shared steps: the hint button, the door (scale reset when asked), the caption
// line (unless the room keeps its own), whichever sequence is up; the room then drops its handler
// and tidies its own pieces.
void leave(bool resetDoorScale = false, bool emptyTitle = true);

// Fills and shows the memo: heading "hint<N>_000", then the hint chosen by the counters. A text
// hint takes `lines1` keys (hint 1) or the `lines2` keys after them (hint 2); a picture hint
// (pictureHint 1 or 2) shows the memo's picture for this screen and takes no keys.
void openHint(int roomNumber, int lines1, int lines2, int pictureHint = 0);

// A room's own atlas, the picture "img_stage<N>" with its frame list "xml_stage<N>": built into
// `held` on the first call and kept there for the run. A missing frame list builds an empty atlas
// (which logs it) rather than stopping the game.
eng::TextureAtlas& atlas(std::unique_ptr<eng::TextureAtlas>& held, int roomNumber);

// The dialogue box's select and cancel buttons shown again, as every room that follows a
// room which hid them wants them.
void showTalkChoices();

// The root's tap while a dialogue box waits for a tap anywhere (stageNum 4): closes the box and
// lets the room play on (stageNum 1). Any other stageNum leaves everything alone.
void closeTalkOnTap(int& stageNum);

}  // namespace room
