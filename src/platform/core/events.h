#pragma once
// Events and listener registration. Listeners are keyed by (object, member function), so
// registering the same handler twice leaves one registration.
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "core/geom.h"

namespace eng {

class DisplayObject;

enum class EventType { Touch, Triggered, KeyDown, Added, Removed, Complete };

struct Event {
  explicit Event(EventType t, bool bubbles = true) : type(t), bubbles(bubbles) {}
  virtual ~Event() = default;
  EventType type;
  bool bubbles;
  DisplayObject* target = nullptr;         // the object the event was dispatched on
  DisplayObject* currentTarget = nullptr;  // the object whose listeners run now
  bool propagationStopped = false;
  bool immediateStopped = false;
  bool defaultPrevented = false;
  void stopPropagation() { propagationStopped = true; }
  void stopImmediatePropagation() { propagationStopped = immediateStopped = true; }
  void preventDefault() { defaultPrevented = true; }
};

// Cancelled: the touch was cut off before it ended (the confirm popup opened under the finger).
// Its target hears the cancel in place of the end; nothing more of that touch is reported.
enum class TouchPhase { Began, Moved, Ended, Cancelled };

struct TouchEvent : Event {
  TouchEvent(TouchPhase p, Point global) : Event(EventType::Touch), phase(p), global(global) {}
  TouchPhase phase;
  Point global;  // stage coordinates of the finger
  // True when this event carries a touch in phase p whose target is obj (or any target when obj is null).
  bool is(TouchPhase p, const DisplayObject* obj = nullptr) const {
    return phase == p && (obj == nullptr || target == obj);
  }
};

// Key codes: the device's back key arrives as KEY_BACK (Escape on the desktop).
constexpr int KEY_BACK = 0x01000016;

struct KeyEvent : Event {
  explicit KeyEvent(int code) : Event(EventType::KeyDown, false), keyCode(code) {}
  int keyCode;
};

namespace detail {
template <auto M>
struct ListenerTag {
  static inline const char id = 0;
};
template <class M>
struct MethodTraits;
template <class C, class A>
struct MethodTraits<void (C::*)(A&)> {
  using Class = C;
  using Arg = A;
};
}  // namespace detail

using ListenerKey = std::pair<const void*, const void*>;

class EventDispatcher {
 public:
  virtual ~EventDispatcher() = default;
  using Fn = std::function<void(Event&)>;

  // Adds a listener unless one with the same key is registered for the type already.
  void addEventListener(EventType type, ListenerKey key, Fn fn);
  void removeEventListener(EventType type, ListenerKey key);
  void removeEventListeners();
  bool hasEventListener(EventType type) const;
  bool hasEventListener(EventType type, ListenerKey key) const;

  // Registration by member function: obj->on<&Title::touch_event>(EventType::Touch, this).
  template <auto M, class T>
  void on(EventType type, T* self) {
    using Arg = typename detail::MethodTraits<decltype(M)>::Arg;
    addEventListener(type, key<M>(self), [self](Event& e) { (self->*M)(static_cast<Arg&>(e)); });
  }
  template <auto M, class T>
  void off(EventType type, T* self) {
    removeEventListener(type, key<M>(self));
  }
  template <auto M, class T>
  bool has(EventType type, T* self) const {
    return hasEventListener(type, key<M>(self));
  }
  template <auto M, class T>
  static ListenerKey key(T* self) {
    return {static_cast<const void*>(self), &detail::ListenerTag<M>::id};
  }

  // Runs this object's listeners for e, from a snapshot taken now: a listener added while they run
  // is first called on the next event.
  void invokeListeners(Event& e);

 private:
  struct Slot {
    Fn fn;
    bool alive = true;  // false once removed: a dispatch under way skips it
  };
  struct Entry {
    EventType type;
    ListenerKey key;
    std::shared_ptr<Slot> slot;
  };
  std::vector<Entry> listeners_;
};

}  // namespace eng
