/*
 * Holds the settings and the arithmetic of a single countdown, in seconds as doubles. An option
 * fills a model through Init, Play starts the run, and CountDown moves it until it elapses. The
 * announcement index tells the caller when another interval has gone by. The JSON pair stores and
 * restores a record, rejecting values the arithmetic cannot use.
 */
#include "lib/extras/timers/timer_model.h"

#include <cmath>

#include "host/errors/exceptions.h"

namespace Morvane::Library::Time {

// Works on mutable fields so that const getters can fill in the defaults on first read.
void TimerOption::InitIfNotYet() const {
  if (isInited) return;
  _defaultTime = System::TimeSpan(System::TimeSpan::TicksPerMinute);
  _valueChangeInterval = System::TimeSpan(System::TimeSpan::TicksPerSecond);
  isInited = true;
}

System::TimeSpan TimerOption::DefaultTime() const {
  InitIfNotYet();
  return _defaultTime;
}
void TimerOption::DefaultTime(System::TimeSpan value) {
  // The defaults must go in before the value; otherwise the next getter would find the option
  // uninitialised and overwrite it.
  InitIfNotYet();
  _defaultTime = value;
}
System::TimeSpan TimerOption::ValueChangeInterval() const {
  InitIfNotYet();
  return _valueChangeInterval;
}
void TimerOption::ValueChangeInterval(System::TimeSpan value) {
  InitIfNotYet();
  _valueChangeInterval = value;
}
// Changes this option and returns a copy. In a chain, the second setter works on that copy, so
// keep the returned value.
TimerOption TimerOption::SetDefaultTime(System::TimeSpan value) {
  DefaultTime(value);
  return *this;
}
TimerOption TimerOption::SetValueChangeInterval(System::TimeSpan value) {
  ValueChangeInterval(value);
  return *this;
}

// Leaves the id alone, so a playing timer can take new settings and stay the same timer.
void TimerModel::Init(const TimerOption& option) {
  DefaultInitialTime = option.DefaultTime().TotalSeconds();
  InitialTime = DefaultInitialTime;
  RemainingTime = DefaultInitialTime;
  FrequencyValueChange = option.ValueChangeInterval().TotalSeconds();
  ValueChangeInterval = FrequencyValueChange;
  LastValueChangeIndexTriggered = -1;
  State = TimerState::ReadyToPlay;
}

void TimerModel::Play() {
  InitialTime = DefaultInitialTime;
  RemainingTime = DefaultInitialTime;
  LastValueChangeIndexTriggered = -1;
  // An elapsed run left -1 here; the interval kept beside it brings the announcements back.
  if (FrequencyValueChange < 0) FrequencyValueChange = ValueChangeInterval;
  State = TimerState::Playing;
}

void TimerModel::Play(const TimerOption& option) {
  Init(option);
  State = TimerState::Playing;
}

// Reaching exactly zero counts as elapsed, and an overshoot is clamped: 0.5 left minus 0.7 gives
// 0. Negative seconds lengthen the run.
bool TimerModel::CountDown(double seconds) {
  RemainingTime -= seconds;
  if (RemainingTime > 0) return false;
  RemainingTime = 0;
  FrequencyValueChange = -1;
  State = TimerState::Elapsed;
  return true;
}

std::optional<int64_t> TimerModel::GetCurrentValueChangedIndex() const {
  const double interval = FrequencyValueChange;
  if (!(interval > 0)) return std::nullopt;
  const double elapsed = InitialTime - RemainingTime;
  // Adding the remainder before flooring does the rounding. With an interval of 2, 5 elapsed
  // seconds give (5 + 1) / 2 = 3, while 4.9 give (4.9 + 0.9) / 2 = 2.9, floored to 2.
  const double index = std::floor((elapsed + std::fmod(elapsed, interval)) / interval);
  // Converting a double outside the int64_t range is undefined, so such an index counts as none.
  if (!std::isfinite(index) || std::fabs(index) >= 9.2e18) return std::nullopt;
  return static_cast<int64_t>(index);
}

float TimerModel::GetPerctToGo() const { return static_cast<float>(RemainingTime / InitialTime); }

// ValueChangeInterval is not written; reading derives it from the frequency.
nlohmann::ordered_json TimerModel::ToJson() const {
  nlohmann::ordered_json json;
  json["Id"] = Id;
  json["DefaultInitialTime"] = DefaultInitialTime;
  json["InitialTime"] = InitialTime;
  json["RemainingTime"] = RemainingTime;
  json["FrequencyValueChange"] = FrequencyValueChange;
  json["LastValueChangeIndexTriggered"] = LastValueChangeIndexTriggered;
  json["State"] = static_cast<int32_t>(State);
  return json;
}

TimerModel TimerModel::FromJson(const nlohmann::json& json) {
  TimerModel model;
  model.Id = json.at("Id").get<int32_t>();
  model.DefaultInitialTime = json.at("DefaultInitialTime").get<double>();
  model.InitialTime = json.at("InitialTime").get<double>();
  model.RemainingTime = json.at("RemainingTime").get<double>();
  model.FrequencyValueChange = json.at("FrequencyValueChange").get<double>();
  model.LastValueChangeIndexTriggered = json.at("LastValueChangeIndexTriggered").get<int64_t>();
  const int32_t state = json.at("State").get<int32_t>();
  // The range is tested before the cast so that no state outside the enum enters the model.
  if (state < 0 || state > 3) throw System::FormatException("timer state out of range");
  model.State = static_cast<TimerState>(state);
  // The stored form carries the interval only while the run has not elapsed: a record
  // read back elapsed replays without announcements on the way until an option sets one.
  model.ValueChangeInterval = model.FrequencyValueChange;
  for (double value : {model.DefaultInitialTime, model.InitialTime, model.RemainingTime, model.FrequencyValueChange}) {
    // A NaN would make the elapsed test fail to behave as a countdown, so non-finite numbers
    // reject the record.
    if (!std::isfinite(value)) throw System::FormatException("timer value is not a number");
  }
  return model;
}

}  // namespace Morvane::Library::Time
