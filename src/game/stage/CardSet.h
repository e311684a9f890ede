#pragma once
// The shared card set of the two card rooms (13, the monkey pair, and 16, pairs memory): ten card
// buttons in two rows of five and the view button, held on Global and made by whichever of the
// two rooms is entered first, and the timed preview that shows every face with a countdown.
// Each room gives the faces, the tags and the judging of a pick; the set gives the places, the
// backs and the preview.
//
//   Create_stage:      cards::make();
//   init_stage:        cards::place(); cards::showBacks(); cards::setEnabled(true); cards::add();
//   touch began:       if (int k = cards::cardOf(e.target)) { ... }
//   the view button:   preview.start(countdown, seconds, kFaces);
//   open_hint, leave:  preview.stop();
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "Global.h"
#include "core/display.h"
#include "core/engine.h"
#include "core/events.h"
#include "core/geom.h"

namespace cards {

constexpr int kCards = 10;
// The card back, the same in both rooms.
inline const std::string kBack = "btn_card2";

// Face picture of card k at index k (1 ... 10); index 0 is unused.
using Faces = std::array<const char*, kCards + 1>;

// Makes the ten cards (showing the back) and the view button while they are empty. A card's
// disabled look is its enabled look: during a preview the faces must be read at full strength.
void make();
// Card k, 1 ... 10.
const CButtonPtr& card(int k);
// The number of the card that `target` is, 0 when it is none of them.
int cardOf(const eng::DisplayObject* target);
// Where card k's top-left corner sits: two rows of five, 140 apart, at y 150 and 320.
eng::Point place(int k);
// Puts every card in its place.
void place();
void showFaces(const Faces& faces);
void showBacks();
void setEnabled(bool enabled);
// Adds the cards to the root in the order 1 to 10; removes them.
void add();
void remove();

// A touch began on a card or on the view button, the same in both rooms. A card: ignored while
// disabled (a preview runs); else a click, its face shown, then `pick` with it. The view button:
// ignored while disabled; else a click, `forget` (the room drops its picks), the button disabled,
// and `preview` run when the allowance says so: with no hint open the first press uses up the
// allowance (i_position2 1 -> 0), with a hint open every press previews and keeps it at 1.
// True when the touch was one of them.
bool touch(const eng::TouchEvent& e, const Faces& faces, const std::function<void(CButton&)>& pick,
           const std::function<void()>& forget, const std::function<void()>& preview);

// The timed preview: every card disabled and showing its face, a countdown from `seconds` down
// to 1, one step a second. It ends in one step: the countdown emptied, every card back face down
// and enabled, then the view button enabled again while its allowance (i_position2) is 1. All of
// the end happens in one timeout, so nothing can touch the board between its parts.
class Preview {
 public:
  // A preview that is still running is stopped first: its timeouts never act on the new one.
  void start(const TextFieldPtr& countdown, int seconds, const Faces& faces);
  // Stops a running preview where it stands: none of its timeouts act any more. The board and
  // the countdown are left as they are; the room resets them.
  void stop();
  bool running() const { return u_set1 != 0; }

 private:
  std::vector<eng::TimerId> i_timer;  // the countdown steps
  eng::TimerId u_set1 = 0;            // the end
};

}  // namespace cards
