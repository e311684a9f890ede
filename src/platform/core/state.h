#pragma once
// The state engine: an application root with one current state shown on the stage.
#include <functional>
#include <memory>

#include "core/stage.h"

namespace eng {

class SoundManager;

// A screen-sized container made current by the application; initialize() runs when it becomes current.
class State : public Container {
 public:
  virtual void initialize() {}
};
using StatePtr = std::shared_ptr<State>;

class Application {
 public:
  Application(float stageWidth, float stageHeight);
  virtual ~Application();
  static Application* current() { return current_; }

  Stage& stage() { return *stage_; }
  const std::shared_ptr<Stage>& stagePtr() const { return stage_; }
  SoundManager& sounds() { return *sounds_; }

  // The engine's initialisation hook: called once, on the first step after start().
  virtual void initialize() {}
  // Called once the display is ready after setupDisplay().
  virtual void onDisplayReady() {}

  // Starts the application: initialize() runs on the next step.
  void start();
  // Asks the backend for its display; onDisplayReady() follows on the next step.
  void setupDisplay();
  bool displayReady() const { return displayReady_; }

  // Replaces the current state: the old one leaves the stage, the new one goes at the bottom of
  // the stage and its initialize() runs.
  void setCurrentState(StatePtr s);
  const StatePtr& currentState() const { return state_; }

 private:
  static inline Application* current_ = nullptr;
  std::shared_ptr<Stage> stage_;
  std::unique_ptr<SoundManager> sounds_;
  StatePtr state_;
  bool displayReady_ = false;
};

}  // namespace eng
