#pragma once

#include <algorithm>
#include <vector>

namespace Morvane::Library::ListenerList {

// `beforeChange(listeners)` runs once, just before the list is first changed, so that a
// delivery walking the list can set its pending calls aside first.

// Listeners whose owner has died are dropped before any comparison: a new object built
// at a dead one's address would otherwise compare equal to the stale entry and never be
// added.
template <class Listener, class BeforeChange>
void DropDead(std::vector<Listener>& listeners, BeforeChange&& beforeChange) {
  auto dead = [](const Listener& l) { return !l.IsAlive(); };
  if (std::none_of(listeners.begin(), listeners.end(), dead)) return;
  beforeChange(listeners);
  std::erase_if(listeners, dead);
}

// Appends the listener unless an equal one (same operation on the same object) is held.
// An empty listener could never be called, so it is not kept.
template <class Listener, class BeforeChange>
void AddUnique(std::vector<Listener>& listeners, const Listener& listener, BeforeChange&& beforeChange) {
  if (!listener) return;
  DropDead(listeners, beforeChange);
  if (std::find(listeners.begin(), listeners.end(), listener) != listeners.end()) return;
  beforeChange(listeners);
  listeners.push_back(listener);
}

// Removes the equal listener; returns whether one was held.
template <class Listener, class BeforeChange>
bool RemoveEqual(std::vector<Listener>& listeners, const Listener& listener, BeforeChange&& beforeChange) {
  DropDead(listeners, beforeChange);
  if (std::find(listeners.begin(), listeners.end(), listener) == listeners.end()) return false;
  beforeChange(listeners);  // may hand the list new storage: look the listener up again
  listeners.erase(std::find(listeners.begin(), listeners.end(), listener));
  return true;
}

}  // namespace Morvane::Library::ListenerList
