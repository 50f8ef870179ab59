#pragma once

#include <cstdint>
#include <optional>

#include "foundation/time/date_time.h"
#include "nlohmann/json.hpp"

namespace Morvane::Library::Time {

enum class TimerState : int32_t { ReadyToPlay = 0, Playing = 1, Paused = 2, Elapsed = 3 };

// The settings of one run. An all-zero record reads as one minute announced every
// second, so a default-constructed option is usable as it stands.
class TimerOption {
 public:
  TimerOption() = default;
  explicit TimerOption(System::TimeSpan defaultTime)
      : _defaultTime(defaultTime), _valueChangeInterval(System::TimeSpan(System::TimeSpan::TicksPerSecond)),
        isInited(true) {}
  explicit TimerOption(double defaultTimeSeconds) : TimerOption(System::TimeSpan::FromSeconds(defaultTimeSeconds)) {}

  System::TimeSpan DefaultTime() const;
  void DefaultTime(System::TimeSpan value);
  System::TimeSpan ValueChangeInterval() const;
  void ValueChangeInterval(System::TimeSpan value);
  TimerOption SetDefaultTime(System::TimeSpan value);
  TimerOption SetValueChangeInterval(System::TimeSpan value);

 private:
  void InitIfNotYet() const;

  mutable System::TimeSpan _defaultTime;
  mutable System::TimeSpan _valueChangeInterval;
  mutable bool isInited = false;
};

// One countdown. FrequencyValueChange goes to -1 when the run elapses, as the stored form
// records it; while the record lives the interval is kept beside it, so that a later Play
// without an option announces at the same rate instead of dividing by -1.
struct TimerModel {
  int32_t Id = 0;
  double DefaultInitialTime = 0;
  double InitialTime = 0;
  double RemainingTime = 0;
  double FrequencyValueChange = 0;
  int64_t LastValueChangeIndexTriggered = -1;
  TimerState State = TimerState::ReadyToPlay;
  double ValueChangeInterval = 0;

  void Init(const TimerOption& option);
  void Play();
  void Play(const TimerOption& option);
  void Pause() { State = TimerState::Paused; }
  void Resume() { State = TimerState::Playing; }
  // Takes seconds off; true when the run has just elapsed.
  bool CountDown(double seconds);
  bool IsElapsed() const { return State == TimerState::Elapsed; }
  // Elapsed run time over the interval, rounded with halves upward; none while the
  // interval is not positive (such a run makes no announcements on the way).
  std::optional<int64_t> GetCurrentValueChangedIndex() const;
  System::TimeSpan GetTimeToGo() const { return System::TimeSpan::FromSeconds(RemainingTime); }
  float GetPerctToGo() const;

  nlohmann::ordered_json ToJson() const;
  // Throws nlohmann::json::exception or System::FormatException on a malformed record.
  static TimerModel FromJson(const nlohmann::json& json);
};

}  // namespace Morvane::Library::Time

namespace Morvane::Library::JTimers {
// The second name under which callers know the same settings record.
using TimerOption = Morvane::Library::Time::TimerOption;
}  // namespace Morvane::Library::JTimers
