// The timer service with a large set of named countdowns: the cost of one fixed step.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "host/engine/engine.h"
#include "lib/extras/timers/jtime.h"

namespace {

using Morvane::Library::Time::JTimeManager;
using Morvane::Library::Time::TimerOption;

struct Listener : host::Tracked {
  int64_t values = 0;
  void OnValue(int32_t, System::TimeSpan) { ++values; }
};

void BM_TickNamedCountdowns(benchmark::State& state) {
  const int32_t count = static_cast<int32_t>(state.range(0));
  host::Engine engine;
  Listener listener;
  JTimeManager::TimerValueChange().Add(
      host::Delegate<void(int32_t, System::TimeSpan)>::Bind<&Listener::OnValue>(&listener));
  JTimeManager& manager = engine.GetScene().CreateObject("JTime").AddComponent<JTimeManager>();
  // Long runs with a short interval: every timer stays running and announces often.
  for (int32_t id = 0; id < count; ++id) {
    manager.Create(id, TimerOption(1.0e7).SetValueChangeInterval(System::TimeSpan::FromSeconds(0.1)));
    manager.Play(id);
  }
  for (auto _ : state) manager.Step(0.02f);
  state.counters["timers"] = static_cast<double>(manager.Count());
  state.counters["announcements/step"] =
      benchmark::Counter(static_cast<double>(listener.values), benchmark::Counter::kAvgIterations);
  JTimeManager::TimerValueChange().Clear();
}
BENCHMARK(BM_TickNamedCountdowns)->Arg(10'000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
