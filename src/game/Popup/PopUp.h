#pragma once
// The back key and the confirm popup. The back key is handled by keyPressed, which the boot
// screen installs on the display stage for the whole run: on the title it asks whether to quit,
// on the credits and the level select it goes back to the title, and on the intro, in a room and
// on the ending it asks whether to return to the title. The popup's exit button ends the game,
// its home button tears down whatever is shown and returns to the title, and its continue button
// closes the question.
#include <memory>

#include "core/display.h"
#include "core/events.h"
#include "language/FixedTexts.h"

class PopUp {
 public:
  PopUp() = default;
  ~PopUp();
  PopUp(const PopUp&) = delete;
  PopUp& operator=(const PopUp&) = delete;

  // The back-key handler. Static because the boot screen installs it before the popup exists;
  // it reaches the popup through Global::_popUp and does nothing more while that is still empty.
  // The back key is always consumed; other keys are left alone.
  static void keyPressed(eng::KeyEvent& e);

  // Makes the five objects.
  void Create_popUp();
  // The return-to-title question (intro, rooms, ending).
  void init_popUp();
  // The quit question (title).
  void init_popUp2();
  void remove_popUp();
  // True while either question is on screen.
  bool shown() const;
  // The popup's buttons, by trigger; registered on the root state while the popup is open.
  void MOUSE_CLICK_EVENT(eng::Event& e);

  static constexpr const char* TEXT_HOME = FixedTexts::CONFIRM_HOME;
  static constexpr const char* TEXT_QUIT = FixedTexts::CONFIRM_QUIT;

  std::shared_ptr<eng::Quad> _quad;
  eng::TextFieldPtr p_text;
  eng::ButtonPtr btn_exit, btn_replay, btn_home;

 private:
  void open(const char* text, const eng::ButtonPtr& second);
  void onContinue();
  void onHome();
};
