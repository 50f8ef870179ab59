#pragma once

#include <string>
#include <vector>

#include "host/scene/component.h"
#include "host/util/delegate.h"

namespace Kovra::Utils::G7782 {

// Hands a scaled time step to its listeners. Listeners may add or remove listeners,
// themselves included, while they are being called: additions are called later in the
// same tick, removals take effect before the removed listener's turn.
class TweenClock : public host::Component {
 public:
  using TickHandler = host::Delegate<void(float)>;

  const std::string& Name() const { return m_name; }
  void SetName(std::string name) { m_name = std::move(name); }
  float TimeScale() const { return m_timeScale; }
  void SetTimeScale(float scale) { m_timeScale = scale; }
  // The sum of the unscaled steps received.
  float CurrentTime() const { return m_currentTime; }

  void AddTicked(TickHandler listener);
  void RemoveTicked(const TickHandler& listener);

  // Called by the concrete clock with the time since its previous call.
  void OnTick(float deltaTime);

 protected:
  TweenClock() = default;

 private:
  std::string m_name;
  float m_timeScale = 1.0f;
  float m_currentTime = 0.0f;
  std::vector<TickHandler> m_tickListeners;
  std::vector<TickHandler> m_tickListenersToRemove;
  std::vector<TickHandler> m_tickListenersToAdd;
  bool iterating = false;
  bool dirtyAddListeners = false;
  bool dirtyRemoveListeners = false;
};

// A clock on the host's frame clock: ticks once per frame with the frame's game time.
class FrameTweenClock : public TweenClock {
 protected:
  void OnUpdate() override;
};

}  // namespace Kovra::Utils::G7782
