#pragma once
// The shared pad: the nine digit keys (or the sixteen syllable keys), confirm, clear, the pad
// frame and the entry line, all held on Global and never rebuilt. Rooms 6, 9, 14, 18 and 19 show
// it inside the room; rooms 21, 23, 25 and 27 show it inside their door-lock panel. A room states
// its answer and its variant, places the pad with its own layout, and hands its touches here:
// the pad types, clears and judges, and calls the room's Open or Die.
//
//   const pad::Variant kPad{pad::Keys::Digits, "456987"};
//   init_stage:        pad::show(pad::roomDigits({250, 45}, {250, 305}));
//   MOUSE_CLICK_EVENT: if (pad::touch(e, kPad, [this] { Open(); }, [this] { Die(); })) return;
//   remove_stage:      pad::hide(pad::Keys::Digits);
#include <array>
#include <cstddef>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "Global.h"
#include "core/events.h"
#include "core/geom.h"

namespace pad {

enum class Keys { Digits, Syllables };

// The longest entry, in characters (code points): digits 1 to 9, or whole syllables.
constexpr size_t kMaxDigits = 8;
constexpr size_t kMaxSyllables = 6;
constexpr size_t maxLength(Keys k) { return k == Keys::Digits ? kMaxDigits : kMaxSyllables; }

// How one room's pad behaves.
struct Variant {
  Keys keys = Keys::Digits;
  std::string answer;          // compared with the entry as plain text, exactly
  bool clickWhenFull = false;  // a digit key touched on a full entry still clicks (room 19); syllable keys always do
  eng::TouchPhase confirmOn = eng::TouchPhase::Began;  // Ended in the door-lock panel
};

// Every layout puts the entry line at the frame's left edge, over the cream strip that the pad
// frame draws for the entry: its cream spans frame + 7 ... frame + 166 across, inside a dark
// border, and the confirm key stands at frame + 170. Centred in the line's full 200 px an entry
// would sit 13 px right of the strip's middle, and eight wide digits (8, 4) would run onto the
// border; the line is the width that centres the entry on the strip (frame + 0 ... + 173).
constexpr float kEntryWidth = 173;
// Eight digits at the line's own size 28 leave about 11 px of cream on either side. Six whole
// syllables are wider: at 28 they would fill the strip up to its border, so the syllable pad
// draws them at 26, which leaves about 6 px.
constexpr float kDigitEntrySize = 28;
constexpr float kSyllableEntrySize = 26;

// Where the pad goes: the frame's top-left corner; the keys at frame + (column, row), columns
// across and rows down (3 x 3 digit keys, 4 x 4 syllable keys); the entry line at its own place;
// confirm and clear at frame + offset. The entry line is `entryWidth` wide, centres its text and
// draws it at `entrySize`.
struct Layout {
  Keys keys = Keys::Digits;
  eng::Point frame;
  std::vector<float> columns, rows;
  eng::Point entry;
  eng::Point confirm{170, 260}, clear{245, 260};
  float entryWidth = kEntryWidth;
  float entrySize = kDigitEntrySize;
};

// The in-room digit pad of rooms 6, 9 and 19.
Layout roomDigits(eng::Point frame, eng::Point entry);
// The in-room syllable pad of rooms 14 and 18.
Layout roomSyllables(eng::Point frame, eng::Point entry);
// The digit pad inside the door-lock panel of rooms 21, 23, 25 and 27.
Layout doorLock();

// The entry (the text of Global::text1) and its length in characters, never bytes.
const std::string& entry();
size_t length();
void clearEntry();
bool matches(const std::string& answer);

// Key k (1 ... 9 digits, 1 ... 16 syllables); null while it does not exist.
eng::Button* key(Keys keys, int k);
// The number of the key that is this touch target (1 ... 9 or 1 ... 16), or 0.
int keyOf(Keys keys, const eng::DisplayObject* target);

// The typing step of a touched key (the rooms' check_value, the panel's check_answer): appends
// its digit (its i_position) or its syllable (its label) while the entry is shorter than the
// limit, clicking as the variant says. True when something was appended.
bool check_value(const eng::Button& k, const Variant& v);

// Places the frame, the keys, the entry line, confirm and clear (nothing is added).
void place(const Layout& l);
// Places the pad, empties the entry, then adds on top: the frame, the entry line, `between`
// (a room's own pieces that lie between them and the keys), the keys, confirm and clear.
void show(const Layout& l, std::initializer_list<eng::DisplayObjectPtr> between = {});
// Empties the entry (and, for the syllable pad, the sixteen labels) and removes every pad piece.
// Harmless while the pad is not shown.
void hide(Keys keys);

// The key chain of a room's touch handler: on touch began the keys (in key order), confirm
// (when it acts on began) and clear; on touch ended confirm (when it acts on ended). Confirm
// clicks and then calls open when the entry equals the answer, else die. True when the touch
// was one of the pad's.
bool touch(const eng::TouchEvent& e, const Variant& v, const std::function<void()>& open,
           const std::function<void()>& die);

// The syllable keys of rooms 14 and 18: made by the first of them to be entered (texture
// "btn_black"), each only while it does not exist; the label style (bold font, size 32, white);
// the sixteen labels, row by row, written by the room on each entry.
void makeSyllableKeys();
void styleSyllableKeys();
void writeLabels(const std::array<const char*, 16>& labels);
void clearLabels();

}  // namespace pad
