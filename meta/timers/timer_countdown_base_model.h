#pragma once

#include <limits>

#include <cstdint>

#include "core/persistence/i_persistent.h"
#include "meta/timers/i_timer_countdown.h"

// A countdown that keeps running while the app is away: it stores its remaining
// milliseconds and, when loaded, takes off the time since the app was last closed.
class TimerCountdownBaseModel : public virtual ITimerCountdown, public virtual IPersistent {
 public:
  IDTimers GetID() const override { return idTimer; }
  System::TimeSpan GetTimerState() const override;
  bool IsEnabled() const override { return t_enabled; }
  bool HasElapsed() const override { return ImElapsed; }
  void Start() override;
  void Start(System::TimeSpan initTime) override;
  void Start(int32_t initSeconds) override;
  void Stop() override { t_enabled = false; }
  void Resume() override { t_enabled = true; }
  void DecreaseTimer(float deltaTime) override;
  void MakeTimerElapse() override;
  void Load() override;
  void Save() override;

  int32_t CurrentTimerSecs() const { return currentTimerSecs; }
  float CurrentTimerMills() const { return currentTimerMills; }

  // Loads take this much more off every count, for the time the save and load themselves take.
  static constexpr float LoadOffsetMills = 300.0f;

 protected:
  // The longest count this timer can hold; a stored count above it is brought down to it.
  virtual float LongestMills() const { return std::numeric_limits<float>::max(); }
  virtual bool _isElapsed() const { return currentTimerSecs == 0; }

  IDTimers idTimer = IDTimers::TimeToNextFreeGift;
  bool t_enabled = false;
  bool ImElapsed = false;
  System::TimeSpan defaultInitTimerState{};
  int32_t currentTimerSecs = 0;
  float currentTimerMills = 0.0f;
  int32_t TimerMills_DSKey = 0;
  int32_t TimerEnabled_DSKey = 0;
  int32_t TimerElapsed_DSKey = 0;
  float millsAppWasClosed = 0.0f;

 private:
  void operationsWhenElapsed();
  void _calculate_MillsAppWasClosed();
  void _calcultate_NewTimerState();
};
