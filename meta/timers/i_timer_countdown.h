#pragma once

#include <cstdint>

#include "foundation/time/date_time.h"
#include "registry/types/id_timers.h"

// A countdown timer that the app-wide ticker advances every frame.
class ITimerCountdown {
 public:
  virtual ~ITimerCountdown() = default;
  virtual IDTimers GetID() const = 0;
  // The remaining whole seconds.
  virtual System::TimeSpan GetTimerState() const = 0;
  virtual bool IsEnabled() const = 0;
  virtual bool HasElapsed() const = 0;
  virtual void Start() = 0;
  virtual void Start(System::TimeSpan initTime) = 0;
  virtual void Start(int32_t initSeconds) = 0;
  virtual void Stop() = 0;
  virtual void Resume() = 0;
  virtual void DecreaseTimer(float deltaTime) = 0;
  virtual void MakeTimerElapse() = 0;
};
