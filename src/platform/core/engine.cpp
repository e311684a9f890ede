/*
 * Drives timers, tweens, movie clips and frame hooks from one clock that moves only when advance
 * is called. One step runs them in that order. Callbacks may add or cancel work while a step runs,
 * so timers are searched afresh after each call and the other lists are walked as copies. Timers
 * and tweens carry the number of the step they were made in, and one made during a step waits for
 * the next.
 */
#include "core/engine.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace eng {

double applyEase(Ease e, double t) {
  t = std::clamp(t, 0.0, 1.0);
  switch (e) {
    case Ease::Linear:
      return t;
    case Ease::QuadIn:
      return t * t;
    case Ease::QuadInOut:
      // The halves meet at 0.5 and mirror each other: 0.25 gives 0.125 and 0.75 gives 0.875.
      return t < 0.5 ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
    case Ease::QuadOut:
    default:
      return 1 - (1 - t) * (1 - t);
  }
}

Engine& Engine::instance() {
  static Engine e;
  return e;
}

void Engine::reset() {
  nowMs_ = 0;
  step_ = 0;
  timers_.clear();
  for (auto& t : tweens_) {
    // Handles may outlive the list. The flag makes a running advance skip them in its copy, and
    // dropping target and callbacks means an old handle keeps nothing else alive.
    t->killed_ = true;
    t->target_.reset();
    t->onComplete_ = nullptr;
    t->onUpdate_ = nullptr;
  }
  tweens_.clear();
  clips_.clear();
  hooks_.clear();
}

TimerId Engine::setTimeout(std::function<void()> fn, double ms) {
  // advance uses 0 for no timer found, so an id must never be 0. reset leaves the counter alone,
  // so old ids do not match new timers.
  TimerId id = nextId_++;
  timers_[id] = Timer{std::move(fn), nowMs_ + std::max(0.0, ms), 0, step_};
  return id;
}

TimerId Engine::setInterval(std::function<void()> fn, double ms) {
  TimerId id = nextId_++;
  // A period of 0 marks a one-shot timer, so intervals get at least 1 ms; this also limits how
  // often one can fire in a step.
  double period = std::max(1.0, ms);
  timers_[id] = Timer{std::move(fn), nowMs_ + period, period, step_};
  return id;
}

void Engine::clearTimer(TimerId id) { timers_.erase(id); }

TweenHandle Engine::tween(std::shared_ptr<DisplayObject> target, double seconds, TweenProps to,
                          std::function<void()> onComplete, Ease ease, double delaySeconds) {
  auto t = std::make_shared<Tween>();
  t->target_ = std::move(target);
  t->duration_ = std::max(0.0, seconds);
  t->delay_ = std::max(0.0, delaySeconds);
  t->ease_ = ease;
  t->to_ = to;
  t->onComplete_ = std::move(onComplete);
  t->seq_ = step_;
  tweens_.push_back(t);
  return t;
}

TweenHandle Engine::tweenValue(double seconds, std::function<void(double)> onUpdate, std::function<void()> onComplete,
                               Ease ease, double delaySeconds) {
  // With no target, advance changes no properties and only reports progress to onUpdate_.
  auto t = tween(nullptr, seconds, {}, std::move(onComplete), ease, delaySeconds);
  t->onUpdate_ = std::move(onUpdate);
  return t;
}

void Engine::kill(const TweenHandle& t) {
  if (!t || t->ended_ || t->killed_) return;
  // Erasing alone is not enough: advance may be walking a copy, where this flag stops the tween.
  // onComplete_ is not called, and properties stay where they had got to.
  t->killed_ = true;
  t->target_.reset();
  tweens_.erase(std::remove(tweens_.begin(), tweens_.end(), t), tweens_.end());
}

void Engine::killTweensOf(const DisplayObject* target) {
  for (auto& t : tweens_)
    if (t->target_.get() == target) {
      t->killed_ = true;
      t->target_.reset();
    }
  tweens_.erase(std::remove_if(tweens_.begin(), tweens_.end(), [](const TweenHandle& t) { return t->killed_; }),
                tweens_.end());
}

size_t Engine::runningTweens() const { return tweens_.size(); }

bool Engine::tweensCollide(const DisplayObject* target) const {
  int x = 0, y = 0, alpha = 0, scaleX = 0, scaleY = 0, rotation = 0;
  for (const auto& t : tweens_) {
    if (t->target_.get() != target || t->ended_ || t->killed_ || !target) continue;
    const TweenProps& p = t->to_;
    // Counts how many live tweens set each property, including those still in their delay. One
    // tween on x and another on y do not collide; two on x do.
    x += p.x.has_value(), y += p.y.has_value(), alpha += p.alpha.has_value();
    scaleX += p.scaleX.has_value(), scaleY += p.scaleY.has_value(), rotation += p.rotation.has_value();
  }
  return x > 1 || y > 1 || alpha > 1 || scaleX > 1 || scaleY > 1 || rotation > 1;
}

size_t Engine::runningTweensOf(const DisplayObject* target) const {
  return static_cast<size_t>(std::count_if(tweens_.begin(), tweens_.end(), [&](const TweenHandle& t) {
    return t->target_.get() == target && !t->ended_ && !t->killed_;
  }));
}

void Engine::addClip(const std::shared_ptr<MovieClip>& clip) {
  // A clip listed twice would advance twice per step.
  if (clip && !hasClip(clip.get())) clips_.push_back(clip);
}

void Engine::removeClip(const MovieClip* clip) {
  clips_.erase(std::remove_if(clips_.begin(), clips_.end(), [&](auto& c) { return c.get() == clip; }), clips_.end());
}

bool Engine::hasClip(const MovieClip* clip) const {
  return std::any_of(clips_.begin(), clips_.end(), [&](auto& c) { return c.get() == clip; });
}

bool Engine::animating() const {
  if (!tweens_.empty() || !hooks_.empty()) return true;
  return std::any_of(clips_.begin(), clips_.end(), [](auto& c) { return c->isPlaying(); });
}

double Engine::msUntilNextTimer() const {
  double next = std::numeric_limits<double>::infinity();
  for (auto& [id, t] : timers_) next = std::min(next, t.due);
  // Infinity means no timers; an overdue timer gives 0.
  return std::isinf(next) ? next : std::max(0.0, next - nowMs_);
}

void Engine::advance(double ms) {
  const uint64_t thisStep = ++step_;
  const double end = nowMs_ + std::max(0.0, ms);

  // Timers: those made before this step fire in time order (then in order of making);
  // an interval may fire more than once in a long step.
  for (;;) {
    TimerId best = 0;
    double bestDue = std::numeric_limits<double>::infinity();
    for (auto& [id, t] : timers_) {
      // Without this, a callback that sets a new zero-delay timeout each time would keep this loop
      // running forever.
      if (t.created >= thisStep) continue;
      if (t.due <= end && t.due < bestDue) {
        best = id;
        bestDue = t.due;
      }
    }
    if (!best) break;
    // Callbacks see the time their timer was due. A timer due at 1030 in a step from 1000 to 1100
    // that sets a 50 ms timeout makes it due at 1080. An overdue timer does not turn the clock
    // back.
    nowMs_ = std::max(nowMs_, bestDue);
    auto it = timers_.find(best);
    // Copied, and the timer rescheduled or erased, before the call, because the callback may clear
    // this very timer.
    std::function<void()> fn = it->second.fn;
    if (it->second.period > 0) {
      // Counts from the due time, not from now, so intervals do not drift: period 10 in a step
      // from 0 to 35 fires at 10, 20 and 30.
      it->second.due += it->second.period;
    } else {
      timers_.erase(it);
    }
    if (fn) fn();
  }
  nowMs_ = end;

  // Tweens that existed before this step.
  const double dt = ms / 1000.0;
  auto running = tweens_;
  for (auto& t : running) {
    if (t->killed_ || t->ended_ || t->seq_ >= thisStep) continue;
    t->elapsed_ += dt;
    if (t->elapsed_ < t->delay_) continue;
    DisplayObject* o = t->target_.get();
    if (!t->started_) {
      t->started_ = true;
      // Start values are read when the delay is over, so changes made to the object during the
      // delay are respected.
      if (o) t->from_ = {o->x, o->y, o->alpha, o->scaleX, o->scaleY, o->rotation};
    }
    // Elapsed time includes the delay: 0.75 s with delay 0.5 and duration 1 gives 0.25. A zero
    // duration finishes at once.
    double p = t->duration_ <= 0 ? 1.0 : std::min(1.0, (t->elapsed_ - t->delay_) / t->duration_);
    double k = applyEase(t->ease_, p);
    auto lerp = [&](float a, const std::optional<float>& b) { return static_cast<float>(a + (*b - a) * k); };
    if (o) {
      auto& f = t->from_;
      auto& to = t->to_;
      // The last step assigns the exact end value, so no rounding error remains.
      if (to.x) o->x = p >= 1 ? *to.x : lerp(f.x, to.x);
      if (to.y) o->y = p >= 1 ? *to.y : lerp(f.y, to.y);
      if (to.alpha) o->alpha = p >= 1 ? *to.alpha : lerp(f.alpha, to.alpha);
      if (to.scaleX) o->scaleX = p >= 1 ? *to.scaleX : lerp(f.scaleX, to.scaleX);
      if (to.scaleY) o->scaleY = p >= 1 ? *to.scaleY : lerp(f.scaleY, to.scaleY);
      if (to.rotation) o->rotation = p >= 1 ? *to.rotation : lerp(f.rotation, to.rotation);
    }
    if (t->onUpdate_) t->onUpdate_(p >= 1 ? 1.0 : k);
    // onUpdate_ may have killed this tween, and then it must not complete.
    if (p >= 1 && !t->killed_) {
      t->ended_ = true;
      tweens_.erase(std::remove(tweens_.begin(), tweens_.end(), t), tweens_.end());
      t->target_.reset();  // a handle kept by the target itself must not keep it alive
      if (t->onComplete_) {
        // Moved out so the callback's captures are freed after it runs, even if someone keeps the
        // handle. The tween has already left the list, so the callback can start a new one.
        auto cb = std::move(t->onComplete_);
        cb();
      }
    }
  }

  // The frame clock.
  auto clips = clips_;
  for (auto& c : clips)
    if (hasClip(c.get())) c->advanceTime(dt);

  auto hooks = hooks_;
  for (auto& [id, h] : hooks)
    if (hooks_.count(id)) h();
}

}  // namespace eng
