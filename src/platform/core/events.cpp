/*
 * Keeps listeners in registration order and calls those whose type matches a dispatched event.
 * Entries share their slots with any dispatch under way, so a handler may add, remove or clear
 * listeners while it runs without disturbing that loop.
 */
#include "core/events.h"

#include <algorithm>

namespace eng {

void EventDispatcher::addEventListener(EventType type, ListenerKey key, Fn fn) {
  // A repeated registration keeps the first function and its place in the order; the new fn is
  // dropped.
  if (hasEventListener(type, key)) return;
  listeners_.push_back({type, key, std::make_shared<Slot>(Slot{std::move(fn), true})});
}

void EventDispatcher::removeEventListener(EventType type, ListenerKey key) {
  for (auto it = listeners_.begin(); it != listeners_.end(); ++it) {
    if (it->type == type && it->key == key) {
      // A dispatch already under way does not call a dropped handler.
      it->slot->alive = false;
      listeners_.erase(it);
      return;
    }
  }
}

void EventDispatcher::removeEventListeners() {
  // Clearing the vector alone would not stop a running dispatch, whose snapshot still holds these
  // slots.
  for (auto& e : listeners_) e.slot->alive = false;
  listeners_.clear();
}

bool EventDispatcher::hasEventListener(EventType type) const {
  return std::any_of(listeners_.begin(), listeners_.end(), [&](const Entry& e) { return e.type == type; });
}

bool EventDispatcher::hasEventListener(EventType type, ListenerKey key) const {
  return std::any_of(listeners_.begin(), listeners_.end(),
                     [&](const Entry& e) { return e.type == type && e.key == key; });
}

void EventDispatcher::invokeListeners(Event& e) {
  std::vector<std::shared_ptr<Slot>> snapshot;
  for (auto& l : listeners_)
    if (l.type == e.type) snapshot.push_back(l.slot);
  for (auto& s : snapshot) {
    // Tested before each call, so stopPropagation() alone still lets the remaining listeners here
    // run.
    if (e.immediateStopped) break;
    if (s->alive && s->fn) s->fn(e);  // the snapshot keeps the slot alive while it runs
  }
}

}  // namespace eng
