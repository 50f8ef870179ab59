/*
 * Tells the time from either the system clock or a simulation, switched by one process-wide
 * optional. While the optional holds a value, the current time is its start plus the engine's
 * unscaled time passed since then; skipping moves that start, and returning to real time empties
 * the optional.
 */
#include "host/time/wall_clock.h"

#include <ctime>

#include "host/engine/engine.h"
#include "host/time/checked_time.h"

namespace host {
namespace {

struct Simulation {
  WallClock::TimePoint start;
  // Subtracted from later readings, so a simulation begun 30 s into a run still starts at exactly
  // the given moment.
  double unscaledAtStart = 0;
  std::chrono::seconds localOffset{0};
};

std::optional<Simulation>& Simulated() {
  static std::optional<Simulation> simulation;
  return simulation;
}

double UnscaledNow() {
  Engine* engine = Engine::TryCurrent();
  // A simulation set up before there is an engine records 0 and then advances with the engine's
  // own time from its zero.
  return engine != nullptr ? engine->Time().UnscaledTime() : 0.0;
}

}  // namespace

WallClock::TimePoint WallClock::Now() {
  const auto& simulation = Simulated();
  if (!simulation) return std::chrono::system_clock::now();
  const double elapsed = UnscaledNow() - simulation->unscaledAtStart;
  // A simulated start near the clock's end stays there rather than wrapping to 1677.
  return SaturatingAdd(simulation->start, std::chrono::duration_cast<std::chrono::system_clock::duration>(
                                              std::chrono::duration<double>(elapsed)));
}

std::chrono::seconds WallClock::LocalOffset() {
  if (const auto& simulation = Simulated()) return simulation->localOffset;
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return std::chrono::seconds{local.tm_gmtoff};
}

// The result is shifted rather than a true instant: formatting it as UTC shows the local calendar
// date and time.
WallClock::TimePoint WallClock::LocalNow() { return SaturatingAdd(Now(), LocalOffset()); }

void WallClock::Simulate(TimePoint start, std::chrono::seconds localOffset) {
  Simulated() = Simulation{start, UnscaledNow(), localOffset};
}

void WallClock::Skip(std::chrono::seconds amount) {
  if (auto& simulation = Simulated()) simulation->start = SaturatingAdd(simulation->start, amount);
}

void WallClock::UseRealTime() { Simulated().reset(); }

bool WallClock::IsSimulated() { return Simulated().has_value(); }

}  // namespace host
