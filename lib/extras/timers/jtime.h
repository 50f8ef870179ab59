#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "foundation/time/date_time.h"
#include "host/scene/component.h"
#include "host/scene/ref.h"
#include "host/util/event.h"
#include "lib/extras/timers/timer_model.h"
#include "lib/extras/timers/timers_storer.h"

namespace Morvane::Library::Time {

// Counts the named timers down in the fixed step and keeps them across pauses and
// restarts. The state is saved whenever the application may be about to die (pause,
// focus loss, quit), with the moment in universal time so that a time-zone or
// daylight-saving change never moves a timer.
class JTimeManager : public host::Component {
 public:
  using ValueChangeEvent = host::Event<int32_t, System::TimeSpan>;
  using ElapsedEvent = host::Event<int32_t>;

  static std::function<System::DateTime()> TimeOrigin;
  static bool IsInited() { return isInited_; }
  static ValueChangeEvent& TimerValueChange();
  static ElapsedEvent& TimerElapsed();
  // The default time origin: the host's wall clock, in universal time.
  static System::DateTime UtcNow();

  void Create(int32_t id, const TimerOption& option);
  bool Exists(int32_t id) const;
  void Play(int32_t id);
  void Play(int32_t id, const TimerOption& option);
  void Pause(int32_t id);
  void Resume(int32_t id);
  void Kill(int32_t id);
  TimerState GetState(int32_t id) const;
  System::TimeSpan GetTimeToGo(int32_t id) const;
  float GetTimePercToGo(int32_t id) const;

  // One fixed step of this many seconds.
  void Step(float seconds);
  size_t Count() const { return _appTimers != nullptr ? _appTimers->size() : 0; }

  ~JTimeManager() override;

 protected:
  void OnCreate() override;
  void OnFixedStep() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationFocus(bool focused) override;
  void OnApplicationQuit() override;

 private:
  int Find(int32_t id) const;
  int FindOrWarn(int32_t id) const;
  void ApplyPauseCompensation();
  void SaveNow();

  static inline bool isInited_ = false;

  std::vector<TimerModel>* _appTimers = nullptr;
  float pausedAt = 0;
  bool appCurrentlyPaused = false;
  // Position of the fixed step's walk, moved when a listener kills a timer meanwhile.
  std::ptrdiff_t cursor_ = -1;
  std::ptrdiff_t visitEnd_ = 0;
};

// The static front: finds the manager in the scene once and forwards to it.
class JTime {
 public:
  JTime() = delete;

  static void Init(std::function<System::DateTime()> timeOrigin);
  static void Create(int32_t id, const TimerOption& option);
  static bool Exists(int32_t id);
  static void Play(int32_t id);
  static void Play(int32_t id, const TimerOption& option);
  static void Pause(int32_t id);
  static void Resume(int32_t id);
  static void Kill(int32_t id);
  static TimerState GetState(int32_t id);
  static System::TimeSpan GetTimeToGo(int32_t id);
  static float GetPercToGo(int32_t id);
  static JTimeManager::ElapsedEvent& TimerElapsed() { return JTimeManager::TimerElapsed(); }
  static JTimeManager::ValueChangeEvent& TimerValueChange() { return JTimeManager::TimerValueChange(); }

 private:
  static JTimeManager* Manager();

  static inline host::Ref<JTimeManager> _timeManager;
  static inline bool managerGrabbed = false;
};

}  // namespace Morvane::Library::Time
