/*
 * Runs one countdown as two counts: milliseconds that follow frame time, and whole seconds that
 * drive the signals and the base elapsed test. Either count is set by Start and lowered by
 * DecreaseTimer; once _isElapsed holds, operationsWhenElapsed flips the flags, fires TimerElapsed
 * and saves. Load reads the flags first, then rebuilds both counts from the stored milliseconds
 * and the time away, and takes the same elapsed path if nothing is left. The idTimer and DSKey
 * fields must be set before Load or Save, because they pick the timer and its stored values.
 */
#include "meta/timers/timer_countdown_base_model.h"

#include "host/log/log.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "registry/pg_sig.h"
#include "foundation/constants/game_constants.h"
#include "foundation/log/jlog.h"
#include "foundation/store/jdata.h"
#include "host/math/scalar.h"
#include "meta/timers/trusted_time.h"

using Morvane::Persistency::JData;

namespace {

std::string BoolText(bool value) { return value ? "True" : "False"; }

// A value that matches no named member is written as its number, so the log line still tells
// timers apart.
std::string TimerText(IDTimers id) {
  for (const auto& member : EnumMembers<IDTimers>()) {
    if (member.value == id) return std::string(member.name);
  }
  return std::to_string(static_cast<int32_t>(id));
}

System::TimeSpan Seconds(int32_t seconds) { return System::TimeSpan(seconds * System::TimeSpan::TicksPerSecond); }

}  // namespace

System::TimeSpan TimerCountdownBaseModel::GetTimerState() const { return Seconds(currentTimerSecs); }

void TimerCountdownBaseModel::Start() { Start(defaultInitTimerState); }

void TimerCountdownBaseModel::Start(System::TimeSpan initTime) {
  // Integer division drops any part of a second, and the milliseconds are derived from the result:
  // 2.5 s starts as 2 s and 2000 ms.
  currentTimerSecs = static_cast<int32_t>(initTime.Ticks() / System::TimeSpan::TicksPerSecond);
  currentTimerMills = static_cast<float>(currentTimerSecs) * 1000.0f;
  t_enabled = true;
  ImElapsed = false;
}

void TimerCountdownBaseModel::Start(int32_t initSeconds) {
  currentTimerSecs = initSeconds;
  currentTimerMills = static_cast<float>(initSeconds) * 1000.0f;
  JLog::Timer([&] {
    return "Timer, " + TimerText(idTimer) + ", starts with mills = " + std::to_string(currentTimerMills) +
           " and secs = " + std::to_string(currentTimerSecs) + ".";
  });
  t_enabled = true;
  ImElapsed = false;
}

void TimerCountdownBaseModel::DecreaseTimer(float deltaTime) {
  currentTimerMills -= deltaTime * 1000.0f;
  // At most one whole second per call: after a long frame the seconds catch up frame by
  // frame while the milliseconds stay exact.
  if (currentTimerMills < static_cast<float>(currentTimerSecs) * 1000.0f) {
    // From 10 s and 10000 ms, a frame of 0.016 s leaves 9984 ms, which is below 10000, so the
    // seconds become 9 and the signal fires. It fires next when the count drops below 9000.
    currentTimerSecs = std::max(currentTimerSecs - 1, 0);
    pgSIG::GP().TimerStateChanged.Fire(idTimer, Seconds(currentTimerSecs));
    if (_isElapsed()) operationsWhenElapsed();
  }
}

void TimerCountdownBaseModel::MakeTimerElapse() {
  DecreaseTimer(static_cast<float>(currentTimerSecs));
  currentTimerSecs = 0;
}

void TimerCountdownBaseModel::operationsWhenElapsed() {
  // Both flags change before the signal fires, so a listener that asks the timer finds it elapsed
  // and disabled. Saving last stores whatever state the timer holds once Fire has returned.
  t_enabled = false;
  ImElapsed = true;
  JLog::Timer([&] { return "Timer, " + TimerText(idTimer) + ", elapsed."; });
  pgSIG::GP().TimerElapsed.Fire(idTimer);
  Save();
}

void TimerCountdownBaseModel::Load() {
  t_enabled = JData::LoadBool(TimerEnabled_DSKey, false);
  ImElapsed = JData::LoadBool(TimerElapsed_DSKey, false);
  JLog::Timer([&] {
    return "LOAD: Timer " + TimerText(idTimer) + " , was Enabled = " + BoolText(t_enabled) +
           ", was Elapsed = " + BoolText(ImElapsed) + " ";
  });
  // An end that was already recorded is final here: returning now keeps TimerElapsed from firing
  // again on every load.
  if (ImElapsed) return;
  _calculate_MillsAppWasClosed();
  _calcultate_NewTimerState();
  if (_isElapsed()) {
    operationsWhenElapsed();
  } else {
    ImElapsed = false;
  }
}

void TimerCountdownBaseModel::_calculate_MillsAppWasClosed() {
  // Zero stands when the close date or the trusted time is missing, so only the fixed load offset
  // is then taken off. A negative difference also counts as zero, or a clock set back would
  // lengthen the wait.
  millsAppWasClosed = 0.0f;
  const std::optional<System::DateTime> now = TrustedTime::Now();
  if (GameConstants::App::DateAppClosedCorrectlyLoaded() && now) {
    const double away = (*now - GameConstants::App::DateWhenAppWasClosed).TotalMilliseconds();
    millsAppWasClosed = away >= 0.0 ? static_cast<float>(away) : 0.0f;
  }
  JLog::Timer([&] { return "LOAD: Calculated Mills App Was Closed = " + std::to_string(millsAppWasClosed); });
}

void TimerCountdownBaseModel::_calcultate_NewTimerState() {
  if (JData::Exists(TimerMills_DSKey)) {
    float saved = JData::LoadFloat(TimerMills_DSKey, 0.0f);
    // Infinity is kept out of this clamp because the finite check below turns it into zero
    // instead.
    if (std::isfinite(saved) && saved > LongestMills()) {
      host::Log::Warning("Timer " + TimerText(idTimer) + ": stored count " + std::to_string(saved) +
                         " ms is longer than any wait; using " + std::to_string(LongestMills()));
      saved = LongestMills();
    }
    JLog::Timer([&] { return "LOAD: Saved currentmills = " + std::to_string(saved); });
    // A stored count that is not a number would never run down.
    currentTimerMills = (std::isfinite(saved) ? saved : 0.0f) - millsAppWasClosed - LoadOffsetMills;
    JLog::Timer([&] { return "NEW Current mills caltulated by substrac offset 300f = " + std::to_string(currentTimerMills); });
  } else {
    currentTimerMills = static_cast<float>(defaultInitTimerState.TotalMilliseconds());
    JLog::Timer([&] { return "svCurrentMills not found, currentTimerMills set to defautl = " + std::to_string(currentTimerMills); });
  }
  if (currentTimerMills <= 0.0f) {
    currentTimerMills = 0.0f;
    currentTimerSecs = 0;
  } else {
    // Rounding up keeps a short remainder from reading as elapsed: 200 ms gives 1 s, not 0. A
    // stored 60000 ms after 20000 ms away becomes 39700 ms and 40 s.
    currentTimerSecs = host::Scalar::CeilToInt(currentTimerMills / 1000.0f);
  }
  JLog::Timer([&] { return "NEW CurrentTimerSecs = " + std::to_string(currentTimerSecs); });
}

void TimerCountdownBaseModel::Save() {
  JLog::Timer([&] {
    return "SAVING timer: " + TimerText(idTimer) + " while Enabled = " + BoolText(t_enabled) +
           ", Elapsing = " + BoolText(ImElapsed);
  });
  JData::SaveBool(TimerEnabled_DSKey, t_enabled);
  JData::SaveBool(TimerElapsed_DSKey, ImElapsed);
  // An elapsed timer leaves the stored milliseconds as they were; Load returns on the elapsed flag
  // before it would read them.
  if (!ImElapsed) {
    JLog::Timer([&] { return "SAVE: I was counting, saving my current milss = " + std::to_string(currentTimerMills); });
    JData::SaveFloat(TimerMills_DSKey, currentTimerMills);
  }
  JData::CommitChanges();
}
