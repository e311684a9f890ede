#pragma once
// The boot screen: the maker's brand, a loading caption with three decorations and the loading
// bar, shown while every registry picture and frame list loads; then it fades out and hands over
// to the root state.
#include "com/ProgressBar.h"
#include "core/engine.h"
#include "core/state.h"

class Logo : public eng::State {
 public:
  Logo();
  ~Logo() override;
  void initialize() override;
  void init_logo();
  void remove_logo();
  void load_event(double ratio);
  // The fade from this state: opacity to 0 over 0.5 s with the default easing.
  eng::TweenHandle randomTransition(eng::State* from, eng::State* to, std::function<void()> done);
  // The back-key handler of the whole run.
  static void keyPressed(eng::KeyEvent& e);

  std::shared_ptr<eng::Image> _bland, _loading, _rose1, _rose2, _rose3;
  std::shared_ptr<ProgressBar> progress;
  eng::TimerId u_set1 = 0, u_set2 = 0, u_set3 = 0;

 private:
  bool gameMade_ = false;
  eng::TweenHandle fade_;
};
