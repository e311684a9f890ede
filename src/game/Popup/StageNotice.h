#pragma once
// The notice popup: a dark layer, one line of text and a back button. The level select opens it
// when a locked room is touched; while it is open the input gate nextStageOn is false.
#include <memory>

#include "core/display.h"
#include "core/events.h"

class StageNotice {
 public:
  // Registers the back button's handler on the root state, for the whole run.
  StageNotice();
  ~StageNotice();
  StageNotice(const StageNotice&) = delete;
  StageNotice& operator=(const StageNotice&) = delete;

  void Create_notice();
  // Opens the notice "clear the previous room first".
  void init_notice_back();
  // Removes the three objects (the confirm popup's home button calls it too).
  void remove_notice();
  // Closes the notice as its back button does, without the click: the objects go, the input
  // gate opens and room 17's lock is released. The back key uses it on the level select.
  void close_notice();
  // True while the notice is on screen.
  bool shown() const;
  // The back button (a trigger on btn_back, whatever screen is current).
  void MOUSE_CLICK_EVENT(eng::Event& e);

  std::shared_ptr<eng::Quad> _quad;
  eng::TextFieldPtr p_text;
  eng::ButtonPtr btn_back;
};
