#include "core/state.h"

#include "core/engine.h"
#include "media/sound.h"

namespace eng {

Application::Application(float w, float h)
    : stage_(std::make_shared<Stage>(w, h)), sounds_(std::make_unique<SoundManager>()) {
  current_ = this;
}

Application::~Application() {
  if (current_ == this) current_ = nullptr;
}

void Application::start() {
  // The engine's initialisation hook runs on the first step, as a platform would call it.
  setTimeout([this] { initialize(); }, 0);
}

void Application::setupDisplay() {
  setTimeout(
      [this] {
        if (displayReady_) return;
        displayReady_ = true;
        onDisplayReady();
      },
      0);
}

void Application::setCurrentState(StatePtr s) {
  if (s == state_) return;
  StatePtr old = state_;
  state_ = std::move(s);
  if (old) old->removeFromParent();
  if (state_) {
    stage_->addChildAt(state_, 0);
    state_->initialize();
  }
}

}  // namespace eng
