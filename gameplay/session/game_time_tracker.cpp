/*
 * Runs the application stopwatch between start, pause and quit. Time spent paused is left out
 * because the watch is stopped for it and adds to its total on the next start.
 */
#include "gameplay/session/game_time_tracker.h"

#include "foundation/analytics/tracy.h"
#include "gameplay/session/stop_watch_monos.h"

using Morvane::Library::Tracy;

void GameTimeTracker::OnStart() {
  // The pointer can be kept because a std::map does not move its entries.
  appRunningWatch = &StopWatchMonos::me()->Get(pgStopWatch::AppRunning);
  appRunningWatch->Start();
}

void GameTimeTracker::OnApplicationPause(bool paused) {
  // Guards against a pause callback that comes before OnStart has fetched the watch.
  if (appRunningWatch == nullptr) return;
  if (paused) {
    appRunningWatch->Stop();
  } else {
    appRunningWatch->Start();
  }
}

void GameTimeTracker::OnApplicationQuit() {
  if (appRunningWatch == nullptr) return;
  appRunningWatch->Stop();
  const System::TimeSpan elapsed = appRunningWatch->Elapsed();
  const std::string minutes = Tracy::DurationText(elapsed.TotalMinutes());
  const std::string seconds = Tracy::DurationText(elapsed.TotalSeconds());
  Tracy::Log("App Running time", {"Time in minutes", minutes, "Time in seconds", seconds});
}
