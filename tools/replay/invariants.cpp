/*
 * Checks the running game against rules that tie the screen id to what is drawn, listened to,
 * played and saved. The checks run in a fixed order and the first broken rule is returned as text,
 * so later ones are not looked at in that call. Most read the global state as it stands; the saved
 * stage is also compared with the previous call, so one object should follow a game through its
 * whole run.
 */
#include "invariants.h"

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Common.h"
#include "Game.h"
#include "Global.h"
#include "Global_STATUS.h"
#include "Popup/Hint.h"
#include "Popup/PopUp.h"
#include "Popup/StageNotice.h"
#include "Popup/Talk.h"
#include "Title.h"
#include "harness.h"
#include "language/StringKeys.h"
#include "stage/Rooms.h"
#include "text/TextContent.h"

namespace {

using S = Global_STATUS;

bool isRoom(int id) { return id >= 1 && id <= 30; }

std::string ids(const std::set<int>& s) {
  std::string out;
  for (int v : s) out += (out.empty() ? "" : ", ") + std::to_string(v);
  return out;
}

// A set of pieces and the screens that may show them.
struct Owned {
  const char* what;
  std::vector<eng::DisplayObjectPtr> pieces;
  std::set<int> owners;  // empty: any room
};

std::set<int> allRooms() {
  std::set<int> s;
  for (int i = 1; i <= 30; ++i) s.insert(i);
  return s;
}

// Casts pointers of different display types to their common base so they fit one list. A null
// pointer stays null and is passed over by the check.
template <class... T>
std::vector<eng::DisplayObjectPtr> pieces(const T&... p) {
  return {std::static_pointer_cast<eng::DisplayObject>(p)...};
}

// The table is rebuilt on every call, so it holds the pieces that exist now; groups whose owner
// object has not been created are left out.
std::string misplacedPiece() {
  using G = Global;
  std::vector<Owned> table;
  const std::set<int> rooms = allRooms();
  const std::set<int> digitRooms = {6, 9, 19, 21, 23, 25, 27};
  // Rooms 14 and 18 are here but not in digitRooms: there the confirm and clear buttons may
  // appear, while a digit key such as btn1 is reported.
  const std::set<int> padRooms = {6, 9, 14, 18, 19, 21, 23, 25, 27};
  const std::set<int> lockRooms = {21, 23, 25, 27};
  table.push_back({"a piece of the success or failure sequence",
                   pieces(G::btn_result, G::btn_result2, G::next_back, G::next_door, G::next_arrow, G::text_die, G::_quad),
                   rooms});
  if (G::_common) table.push_back({"the failure sequence's whirlwind", pieces(G::_common->tornado), rooms});
  if (auto& h = G::_hint)
    table.push_back({"a piece of the hint memo",
                     pieces(h->img_memo, h->text_hint0, h->text_hint1, h->text_hint2, h->text_hint3, h->text_hint4,
                            h->text_hint5, h->btn_close, h->btn_other, h->btn_back, h->btn_next),
                     rooms});
  // Kept apart from the memo's other pieces because it has fewer owners: the memo may open in any
  // room, its picture only in these.
  if (auto& h = G::_hint) table.push_back({"the hint memo's picture", pieces(h->img_picture), {5, 6, 11, 21, 22, 27}});
  if (auto& t = G::_talk) {
    table.push_back({"a piece of the dialogue box", pieces(G::_textBox, t->text1, t->text2, t->text3), rooms});
    table.push_back({"the dialogue box's select or cancel button", pieces(t->btn_select, t->btn_cancel), {4, 22}});
    table.push_back({"the dialogue box's O or X button", pieces(t->btn_o, t->btn_x), {10}});
    table.push_back({"the dialogue box's continue mark", pieces(t->img_enter), {7, 14, 26}});
    table.push_back({"the dialogue box's white backdrop", pieces(t->_quad), {22}});
    table.push_back({"a piece of the paper note", pieces(t->big_paper, t->btn_close2), rooms});
  }
  table.push_back({"the dimming layer of the memo, dialogue box and panels", pieces(G::_quad2), rooms});
  if (auto& tc = G::_textContent)
    table.push_back({"a piece of the typewriter box", pieces(tc->_quad, tc->text1, tc->text2, tc->img_enter),
                     {S::STATUS_INTRO, S::STATUS_END}});
  table.push_back({"a digit key of the number pad",
                   pieces(G::btn1, G::btn2, G::btn3, G::btn4, G::btn5, G::btn6, G::btn7, G::btn8, G::btn9), digitRooms});
  table.push_back({"a piece of the number or syllable pad", pieces(G::btn_confirm, G::btn_clear, G::img_frame2, G::text1),
                   padRooms});
  table.push_back({"a piece of the door-lock panel", pieces(G::btn_doorLock, G::btn_close), lockRooms});

  for (const Owned& o : table) {
    for (const auto& p : o.pieces) {
      // Being on the display list is what counts, not being visible: a hidden piece left behind on
      // the wrong screen is reported too.
      if (!p || !p->onStage()) continue;
      // A screen that is not listed is a violation, so a piece used in a new room needs that room
      // added to its row above.
      if (!o.owners.count(S::STATUS))
        return o.what + std::string(" (") + (p->name.empty() ? "unnamed" : p->name) + ") is on screen " +
               std::to_string(S::STATUS) + ", which does not own it (owners: " + ids(o.owners) + ")";
    }
  }
  return "";
}

const char* musicOf(int soundStatus) {
  switch (soundStatus) {
    case S::SOUND_TITLE: return "bgm_title";
    case S::SOUND_STAGE: return "bgm_stage";
    case S::SOUND_DIE: return "bgm_die";
    default: return "";
  }
}

}  // namespace

std::string Invariants::check(HeadlessGame& game) {
  using G = Global;
  const int status = S::STATUS;
  if (!G::_game) return "";  // still on the boot screen: nothing of the game exists yet

  // Room touch handlers: at most one, the room on screen's.
  std::vector<int> listening = Rooms::listeningRooms();
  if (listening.size() > 1) {
    std::set<int> s(listening.begin(), listening.end());
    return "more than one room touch handler is registered (rooms " + ids(s) + ")";
  }
  // One-sided: a handler left over from another screen is reported, but a room with no handler
  // registered passes.
  if (listening.size() == 1 && listening.front() != status)
    return "room " + std::to_string(listening.front()) + "'s touch handler is registered on screen " +
           std::to_string(status);

  if (G::_title && G::_game->has<&Title::touch_event>(eng::EventType::Touch, G::_title.get()) &&
      status != S::STATUS_TITLE)
    return "the title's touch handler is registered on screen " + std::to_string(status);

  if (std::string why = misplacedPiece(); !why.empty()) return why;

  // No two tweens drive the same property of a piece on screen at once: a second one means a
  // chain of motion was started again without the old one being stopped.
  for (const auto& child : G::root().children()) {
    if (!child || !eng::engine().tweensCollide(child.get())) continue;
    return "a piece on screen (" + (child->name.empty() ? std::string("unnamed") : child->name) + ") is moved by " +
           std::to_string(eng::engine().runningTweensOf(child.get())) + " tweens at once on screen " +
           std::to_string(status);
  }

  const bool question = G::_popUp && G::_popUp->shown();
  const bool notice = G::_notice && G::_notice->shown();
  // Also one-sided: the flag may be false while the popup or the notice is up, but it need not be.
  if (!question && !notice && !G::nextStageOn) return "nextStageOn is false with neither the confirm popup nor the notice up";

  // Position 1 of either result button is the sign that a success or failure sequence is up, the
  // same test the game fixture uses.
  const bool sequence = (G::btn_result && G::btn_result->i_position == 1) || (G::btn_result2 && G::btn_result2->i_position == 1);
  const bool banner = game.fakes().second->bannerShown();
  // The confirm popup takes precedence: with a sequence up and the popup over it, the banner must
  // be hidden, and it must be back once the popup closes.
  const bool wanted = sequence && !question;
  if (banner != wanted)
    return std::string("the banner is ") + (banner ? "shown" : "hidden") + " while " +
           (sequence ? "a sequence is up" : "no sequence is up") + (question ? " under the confirm popup" : "");

  // With sound turned off in the save, or on screen 0, the music rules do not apply.
  if (G::so->sound() && status != 0) {
    // The music follows the screen: the title music on the title, the level select, the credits
    // and the intro; the room music in the rooms; the ending starts silent on the room music's id
    // and turns to the dark music.
    std::set<int> allowed;
    if (isRoom(status)) allowed = {S::SOUND_STAGE};
    else if (status == S::STATUS_END) allowed = {S::SOUND_STAGE, S::SOUND_DIE};
    else allowed = {S::SOUND_TITLE};
    // The id is checked before the tracks, because the expected track is worked out from it below.
    if (!allowed.count(S::SOUND_STATUS))
      return "the music id is " + std::to_string(S::SOUND_STATUS) + " on screen " + std::to_string(status);
    const auto& playing = game.sounds().playing;
    // The ending stops every sound on entry and keeps the room music's id until it turns to the
    // dark music: silence is its music until then.
    const bool endingSilence = status == S::STATUS_END && S::SOUND_STATUS == S::SOUND_STAGE;
    const std::string want = endingSilence ? "" : musicOf(S::SOUND_STATUS);
    // Exactly one track may play. In a room, [bgm_title, bgm_stage] fails even though the right
    // one is among them, which catches an old track that was not stopped; so does an empty list.
    if (endingSilence ? !playing.empty() : (playing.size() != 1 || playing.front() != want)) {
      std::string now;
      for (auto& id : playing) now += (now.empty() ? "" : ", ") + id;
      return "the music playing is [" + now + "] where exactly " + want + " belongs (screen " + std::to_string(status) + ")";
    }
  }

  // Every string key the game read is one the start-up check asks the string file for.
  if (!StringKeys::unlisted().empty())
    return "the game read the string key '" + *StringKeys::unlisted().begin() +
           "', which the start-up check does not ask the string file for";

  const int stage = G::so->stage();
  if (stage < 0 || stage > 31) return "the saved stage is " + std::to_string(stage) + ", outside 0 to 31";
  // The record's own value is read beside so->stage(). It is judged only when it has changed since
  // the last check, so an odd value already in the record at the start passes, while one written
  // during play is reported.
  const int raw = G::so->record().getInt("stage", 0);
  if (haveStage_ && raw != lastRaw_ && (raw < 0 || raw > 31))
    return "the game saved the stage " + std::to_string(raw) + ", outside 0 to 31";
  // The saved stage may stay or rise between checks, never fall. The first check, and the first
  // after stageSetByScript(), has nothing to compare with and just sets the starting point.
  if (haveStage_ && stage < lastStage_)
    return "the saved stage dropped from " + std::to_string(lastStage_) + " to " + std::to_string(stage);
  // Reached only when every rule held. After a failure the earlier values stay, so a drop from 7
  // to 5 is reported again on the next call until the stage is back at 7 or the script resets the
  // comparison.
  haveStage_ = true;
  lastStage_ = stage;
  lastRaw_ = raw;
  return "";
}
