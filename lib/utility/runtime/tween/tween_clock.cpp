/*
 * Passes a scaled time step to a list of listeners that may change while it is being walked. Edits
 * made during a tick go to side lists with a dirty flag, and OnTick merges them after the current
 * listener returns; outside a tick they apply at once. FrameTweenClock feeds OnTick from the
 * engine's frame time.
 */
#include "lib/utility/runtime/tween/tween_clock.h"

#include <algorithm>

#include "host/engine/engine.h"
#include "host/log/log.h"

namespace Kovra::Utils::G7782 {

void TweenClock::AddTicked(TickHandler listener) {
  if (!iterating) {
    m_tickListeners.push_back(std::move(listener));
    return;
  }
  m_tickListenersToAdd.push_back(std::move(listener));
  dirtyAddListeners = true;
}

void TweenClock::RemoveTicked(const TickHandler& listener) {
  const bool listed = std::find(m_tickListeners.begin(), m_tickListeners.end(), listener) != m_tickListeners.end();
  const bool pending =
      std::find(m_tickListenersToAdd.begin(), m_tickListenersToAdd.end(), listener) != m_tickListenersToAdd.end();
  if (!listed && !pending) {
    host::Log::Warning("Trying to remove a listener that's not in the list.", Object().Name());
    return;
  }
  if (!iterating) {
    if (listed) m_tickListeners.erase(std::find(m_tickListeners.begin(), m_tickListeners.end(), listener));
    return;
  }
  m_tickListenersToRemove.push_back(listener);
  dirtyRemoveListeners = true;
}

void TweenClock::OnTick(float deltaTime) {
  m_currentTime += deltaTime;
  iterating = true;
  const float scaled = m_timeScale * deltaTime;
  const host::LifeHandle life = Life();
  int count = static_cast<int>(m_tickListeners.size());
  for (int index = 0; index < count; ++index) {
    // A copy: the call may grow the list, and the listener may be what keeps its target alive.
    const TickHandler listener = m_tickListeners[static_cast<size_t>(index)];
    listener(scaled);
    // The listener may have destroyed this clock, so no member may be touched past this point, not
    // even to clear iterating.
    if (!life.Alive()) return;
    // Additions are merged before removals, so a listener added and removed within one call is
    // found and erased below.
    if (dirtyAddListeners) {
      count += static_cast<int>(m_tickListenersToAdd.size());
      m_tickListeners.insert(m_tickListeners.end(), m_tickListenersToAdd.begin(), m_tickListenersToAdd.end());
      m_tickListenersToAdd.clear();
      dirtyAddListeners = false;
    }
    if (dirtyRemoveListeners) {
      // Swapped out first: a destroyed listener may remove others while it goes.
      std::vector<TickHandler> removals;
      removals.swap(m_tickListenersToRemove);
      dirtyRemoveListeners = false;
      for (const TickHandler& removal : removals) {
        auto it = std::find(m_tickListeners.begin(), m_tickListeners.end(), removal);
        if (it == m_tickListeners.end()) {
          host::Log::Warning("Trying to remove a listener that's not in the list (while iterating)", Object().Name());
          continue;
        }
        const int removedAt = static_cast<int>(it - m_tickListeners.begin());
        m_tickListeners.erase(it);
        // Erasing at or before index shifts the rest down by one. With index 2 and removedAt 0,
        // index drops to 1 and the loop's increment returns to 2, where the former fourth listener
        // now sits.
        if (removedAt <= index) --index;
        --count;
      }
    }
  }
  iterating = false;
}

void FrameTweenClock::OnUpdate() { OnTick(host::Engine::Current().Time().DeltaTime()); }

}  // namespace Kovra::Utils::G7782
