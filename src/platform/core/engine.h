#pragma once
// The virtual clock and everything that runs on it: one-shot and repeating timers, tweens and the
// frame clock (juggler) for frame-animated clips. Time only moves when the main loop (or a test)
// calls advance(); nothing reads a real clock.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "core/display.h"

namespace eng {

enum class Ease { QuadOut, Linear, QuadIn, QuadInOut };
double applyEase(Ease e, double t);

struct TweenProps {
  std::optional<float> x, y, alpha, scaleX, scaleY, rotation;
};

class Tween {
 public:
  bool ended() const { return ended_; }
  bool killed() const { return killed_; }
  std::shared_ptr<DisplayObject> target() const { return target_; }

 private:
  friend class Engine;
  std::shared_ptr<DisplayObject> target_;
  double duration_ = 0, delay_ = 0, elapsed_ = 0;
  Ease ease_ = Ease::QuadOut;
  TweenProps to_;
  struct Start {
    float x, y, alpha, scaleX, scaleY, rotation;
  } from_{};
  bool started_ = false, ended_ = false, killed_ = false;
  std::function<void(double)> onUpdate_;
  std::function<void()> onComplete_;
  uint64_t seq_ = 0;
};
using TweenHandle = std::shared_ptr<Tween>;

using TimerId = uint64_t;

class Engine {
 public:
  static Engine& instance();
  // Forgets every timer, tween and clip and sets the clock to 0 (tests start from here).
  void reset();

  double now() const { return nowMs_; }  // milliseconds since start
  // Moves the clock on: timers due in this step fire in time order, then tweens and clips advance.
  void advance(double ms);

  TimerId setTimeout(std::function<void()> fn, double ms);
  TimerId setInterval(std::function<void()> fn, double ms);
  // Clearing a timer that already fired, was cleared, or is 0 does nothing.
  void clearTimer(TimerId id);
  bool timerPending(TimerId id) const { return timers_.count(id) != 0; }
  size_t pendingTimers() const { return timers_.size(); }

  TweenHandle tween(std::shared_ptr<DisplayObject> target, double seconds, TweenProps to,
                    std::function<void()> onComplete = {}, Ease ease = Ease::QuadOut, double delaySeconds = 0);
  // A tween of no property: onUpdate gets the eased progress 0..1 every step.
  TweenHandle tweenValue(double seconds, std::function<void(double)> onUpdate, std::function<void()> onComplete = {},
                         Ease ease = Ease::QuadOut, double delaySeconds = 0);
  // Killing a null, ended or killed tween does nothing.
  void kill(const TweenHandle& t);
  void killTweensOf(const DisplayObject* target);
  size_t runningTweens() const;
  // The tweens now moving this object (neither ended nor killed).
  size_t runningTweensOf(const DisplayObject* target) const;
  // True when two of them drive the same property, so that they fight over it.
  bool tweensCollide(const DisplayObject* target) const;

  // The frame clock: clips advance only while added.
  void addClip(const std::shared_ptr<MovieClip>& clip);
  void removeClip(const MovieClip* clip);
  bool hasClip(const MovieClip* clip) const;

  // Work the platform wants done once per step (asset loading, display-ready hooks).
  uint64_t addStepHook(std::function<void()> fn) {
    hooks_[nextId_] = std::move(fn);
    return nextId_++;
  }
  void removeStepHook(uint64_t id) { hooks_.erase(id); }

  // Something moves on every step: a tween, a playing clip or step work (loading). While nothing
  // does, only a timer (or input) can change what the stage shows.
  bool animating() const;
  // Milliseconds from now until the next timer is due (0 when one is overdue); infinity when no
  // timer is pending.
  double msUntilNextTimer() const;

 private:
  struct Timer {
    std::function<void()> fn;
    double due, period;  // period 0 = one-shot
    uint64_t created;    // step in which it was made
  };
  double nowMs_ = 0;
  uint64_t step_ = 0;
  uint64_t nextId_ = 1;
  std::map<TimerId, Timer> timers_;
  std::vector<TweenHandle> tweens_;
  std::vector<std::shared_ptr<MovieClip>> clips_;
  std::map<uint64_t, std::function<void()>> hooks_;
};

// Shorthands for the one engine of the run.
inline Engine& engine() { return Engine::instance(); }
inline TimerId setTimeout(std::function<void()> fn, double ms) { return engine().setTimeout(std::move(fn), ms); }
inline TimerId setInterval(std::function<void()> fn, double ms) { return engine().setInterval(std::move(fn), ms); }
inline void clearTimeout(TimerId id) { engine().clearTimer(id); }
inline void clearInterval(TimerId id) { engine().clearTimer(id); }

}  // namespace eng
