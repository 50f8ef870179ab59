#pragma once

#include <optional>
#include <vector>

#include "core/singletons/mono_strange.h"
#include "foundation/time/date_time.h"
#include "meta/timers/i_timer_countdown.h"

// Advances every enabled timer once per frame, and saves the timers with the trusted
// "now" when the app goes away and reloads them when it comes back.
class AppTimerCounterMonom : public MonoStrange {
 public:
  void AddTimers(std::vector<ITimerCountdown*> timerModels) { appTimers = std::move(timerModels); }
  const std::vector<ITimerCountdown*>& Timers() const { return appTimers; }
  void MakeTimerElapse(IDTimers id);

  void SaveData();
  // A return from the app is often reported twice (resume and focus); the time away is
  // taken off once per save, so the second report changes nothing.
  void LoadData();

 protected:
  void OnCreate() override;
  void OnUpdate() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationFocus(bool focused) override;
  void OnApplicationQuit() override;

 private:
  // Does the deed to every timer listed; false when the ticker did not survive it.
  template <class Deed>
  bool EachTimer(Deed&& deed);
  std::vector<ITimerCountdown*> appTimers;
  bool savedSinceLoad = false;
};
