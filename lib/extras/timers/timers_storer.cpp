/*
 * Keeps the process-wide timer list and moves it to and from one preferences entry. That entry
 * holds the moment of saving and the records as JSON texts joined by a separator. Loading rebuilds
 * the list and takes the time since the save off the playing records. The preferences must be set
 * before loading or saving; without them loading gives an empty list and saving does nothing.
 */
#include "lib/extras/timers/timers_storer.h"

#include <string_view>

#include "host/log/log.h"
#include "host/store/prefs.h"

namespace Morvane::Library::Time::Internal {
namespace {

// Returns the slot by reference so that UsePrefs can assign through it. The pointer is borrowed
// and not freed here.
host::Prefs*& PrefsSlot() {
  static host::Prefs* prefs = nullptr;
  return prefs;
}

// Takes the closed interval off a running record; a clock set back (a negative interval)
// gives the time back.
void ApplyClosedInterval(TimerModel& timer, double closedSeconds) {
  // The result is dropped, so a timer that ran out while closed becomes Elapsed without an event.
  // Paused and idle records keep their time.
  if (timer.State == TimerState::Playing) timer.CountDown(closedSeconds);
}

}  // namespace

void TimersStorer::UsePrefs(host::Prefs* prefs) { PrefsSlot() = prefs; }
host::Prefs* TimersStorer::CurrentPrefs() { return PrefsSlot(); }

std::vector<TimerModel>& TimersStorer::Timers() {
  static std::vector<TimerModel> timers = [] {
    std::vector<TimerModel> made;
    made.reserve(DefaultTimersCapacity);
    return made;
  }();
  return timers;
}

std::vector<TimerModel>& TimersStorer::Load(const NowFunc& nowFunc) {
  std::vector<TimerModel>& timers = Timers();
  // Every load empties the shared list first, which also affects anyone already holding a
  // reference to it.
  timers.clear();
  host::Prefs* prefs = PrefsSlot();
  if (prefs == nullptr || !prefs->HasKey(PLAYER_PREFS_KEY)) return timers;

  JTimeData data;
  try {
    const nlohmann::json stored = nlohmann::json::parse(prefs->GetString(PLAYER_PREFS_KEY));
    data.ClosedAppDateTicks = stored.at("ClosedAppDateTicks").get<int64_t>();
    data.TimersString = stored.at("TimersString").get<std::string>();
  } catch (const std::exception& error) {
    host::Log::Warning(std::string("JTime: the stored timers could not be read and were dropped: ") + error.what());
    return timers;
  }

  const std::string_view separator = TIMER_SEPARATOR_STRING;
  std::string_view rest = data.TimersString;
  while (!rest.empty()) {
    // The first match ends a record, so the separator must not occur within a record's JSON.
    // Without a match, npos makes the piece run to the end.
    const size_t cut = rest.find(separator);
    const std::string_view piece = rest.substr(0, cut);
    rest = cut == std::string_view::npos ? std::string_view{} : rest.substr(cut + separator.size());
    // Each record has its own try block, so a damaged one is skipped and the others still load.
    try {
      timers.push_back(TimerModel::FromJson(nlohmann::json::parse(piece)));
    } catch (const std::exception& error) {
      host::Log::Warning(std::string("JTime: a stored timer could not be read and was dropped: ") + error.what());
    }
  }

  // The cast comes before the division and keeps fractions: a gap of one and a half times
  // TicksPerSecond gives 1.5.
  const double closedSeconds =
      static_cast<double>(nowFunc().Ticks() - data.ClosedAppDateTicks) / System::TimeSpan::TicksPerSecond;
  for (TimerModel& timer : timers) ApplyClosedInterval(timer, closedSeconds);
  return timers;
}

void TimersStorer::Save(const std::vector<TimerModel>& timers, const NowFunc& nowFunc) {
  host::Prefs* prefs = PrefsSlot();
  if (prefs == nullptr) return;
  JTimeData data;
  data.ClosedAppDateTicks = nowFunc().Ticks();
  for (size_t i = 0; i < timers.size(); ++i) {
    // Separators go between records, so an empty list is stored as an empty string and loads with
    // no pieces.
    if (i > 0) data.TimersString += TIMER_SEPARATOR_STRING;
    data.TimersString += timers[i].ToJson().dump();
  }
  nlohmann::ordered_json json;
  json["ClosedAppDateTicks"] = data.ClosedAppDateTicks;
  json["TimersString"] = data.TimersString;
  // The value is set before Save is asked to write it out.
  prefs->SetString(PLAYER_PREFS_KEY, json.dump());
  if (!prefs->Save()) host::Log::Warning("JTime: the timers could not be written to disk; they stay pending");
}

}  // namespace Morvane::Library::Time::Internal
