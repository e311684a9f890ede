#pragma once
// The safe-dial panel of rooms 26 and 30: ten digit buttons on a ring over the picture of a
// safe's dial, an entry line under it (up to 8 digits), select, cancel and a close button, over
// a dark layer of its own. Each room owns its own panel, built from frames of the room's own
// atlas ("bank3.png", "btn0.png" ... "btn9.png", "btn_select.png", "btn_cancel.png",
// "btn_close.png"), and hands its touches to it; the panel has no handler of its own. The
// digit buttons and close behave the same in both rooms; select and cancel are the room's to
// judge (their phase, click and meaning differ).
//
//   SafeDial bank;
//   Create_stage:  bank.build(getAtlas());
//   init_stage:    ... the room, the hint button, the handler ...; bank.addHidden();   (last)
//   opening:       bank.Show_Bank();
//   touch_event:   if (bank.touch(e)) return;                        (digits and close, on begin)
//                  if (e.target == bank.btn_select.get()) ...        (the room's own rule)
//                  if (e.target == bank.btn_cancel.get()) bank.clearEntry();
//   Die:           bank.Hide_Bank(); ...
//   remove_stage:  bank.drop();
//
// While it is shown the dark layer covers the whole stage, so a touch that misses the panel's
// buttons lands on it and nothing of the room under it (the hint button included) reacts.
// Show_Bank and Hide_Bank do nothing once the panel has been dropped.
#include <map>
#include <memory>
#include <string>

#include "Global.h"
#include "core/events.h"
#include "core/texture.h"

class SafeDial {
 public:
  static constexpr size_t kMaxDigits = 8;

  // A fresh entry: new panel objects from the room's atlas (the old ones, if any, are dropped).
  void build(const eng::TextureAtlas& atlas);
  // Entry and replay, as the room's last step: places every panel object, hides it and adds it
  // on top, in the order layer, dial, entry, select, cancel, close, digits 0 ... 9.
  void addHidden();
  // Shows, or hides, every panel object and empties the entry.
  void Show_Bank();
  void Hide_Bank();
  // Leaving: hides the panel, removes every object and drops it.
  void drop();

  bool built() const { return _quad != nullptr; }
  bool isShown() const;
  const std::string& entry() const;
  void clearEntry();

  // The shared touches, on touch began: a digit button (click, then the digit while the entry
  // is shorter than 8) and close (click, then Hide_Bank). True when the touch was one of them.
  bool touch(const eng::TouchEvent& e);
  // The digit of a touched digit button, or -1.
  int digitOf(const eng::DisplayObject* target) const;

  // Where each digit button sits (top-left corners), by digit.
  static eng::Point place(int digit);

  QuadPtr _quad;             // the panel's own dark layer, black at alpha 0.5
  CImagePtr img_bank_back;   // the dial
  TextFieldPtr text1;        // the entry
  CButtonPtr btn_select, btn_cancel, btn_close;
  std::map<int, CButtonPtr> dic_button;  // digit buttons by digit 0 ... 9

 private:
  template <class F>
  void each(F f) const;
};
