#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "foundation/time/date_time.h"
#include "lib/extras/timers/timer_model.h"

namespace host {
class Prefs;
}

namespace Morvane::Library::Time::Internal {

// Keeps the countdowns in the preferences store under one key, with the moment they
// were saved so that the time the application spent closed can be taken off at load.
class TimersStorer {
 public:
  using NowFunc = std::function<System::DateTime()>;

  static constexpr const char* PLAYER_PREFS_KEY = "jtime";
  static constexpr const char* TIMER_SEPARATOR_STRING = "\u00A7";
  static constexpr char32_t TIMER_SEPARATOR_CHAR = U'\u00A7';
  static constexpr size_t DefaultTimersCapacity = 20;

  struct JTimeData {
    int64_t ClosedAppDateTicks = 0;
    std::string TimersString;
  };

  TimersStorer() = delete;

  // The store the timers live in; without one they live for the run only.
  static void UsePrefs(host::Prefs* prefs);
  static host::Prefs* CurrentPrefs();

  // The one list of records, filled from the store. A stored value that does not read
  // is logged and dropped (the whole value, or the single malformed record).
  static std::vector<TimerModel>& Load(const NowFunc& nowFunc);
  static void Save(const std::vector<TimerModel>& timers, const NowFunc& nowFunc);

  static std::vector<TimerModel>& Timers();
};

}  // namespace Morvane::Library::Time::Internal
