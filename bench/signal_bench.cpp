// Cost of firing a signal against a plain loop over std::function doing the same calls,
// with a count of heap allocations per fire once the bus is warm.
#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <vector>

#include "bench/support/allocation_counter.h"
#include "core/signals/sig.h"
#include "host/scene/life.h"

namespace {

using Morvane::Library::JSignal::Sig;

struct Counter : host::Tracked {
  void On(int value) { total += value; }
  long total = 0;
};

// Fires once per iteration and reports the allocations made while timing.
template <class Fire>
void Measure(benchmark::State& state, Fire&& fire) {
  fire(0);  // warm: the queue reaches its working size
  const long before = bench_support::Allocations();
  int value = 0;
  for (auto _ : state) fire(++value);
  state.counters["allocs_per_fire"] =
      static_cast<double>(bench_support::Allocations() - before) / static_cast<double>(state.iterations());
}

void BM_SigFire(benchmark::State& state) {
  std::vector<std::unique_ptr<Counter>> listeners;
  Sig<int> signal{true};
  for (int i = 0; i < state.range(0); ++i) {
    listeners.push_back(std::make_unique<Counter>());
    signal.AddListener<&Counter::On>(listeners.back().get());
  }
  Measure(state, [&](int v) { signal.Fire(v); });
  benchmark::DoNotOptimize(listeners.front()->total);
}
BENCHMARK(BM_SigFire)->Arg(1)->Arg(10)->Arg(100);

void BM_FunctionLoop(benchmark::State& state) {
  std::vector<std::unique_ptr<Counter>> listeners;
  std::vector<std::function<void(int)>> calls;
  for (int i = 0; i < state.range(0); ++i) {
    listeners.push_back(std::make_unique<Counter>());
    Counter* target = listeners.back().get();
    calls.emplace_back([target](int v) { target->On(v); });
  }
  Measure(state, [&](int v) {
    for (const auto& call : calls) call(v);
  });
  benchmark::DoNotOptimize(listeners.front()->total);
}
BENCHMARK(BM_FunctionLoop)->Arg(1)->Arg(10)->Arg(100);

// The first of ten listeners fires a second signal of the same payload types from inside
// its call, so the nested fire drains the outer fire's pending deliveries first.
struct Relay : Counter {
  void On(int value) {
    Counter::On(value);
    inner->Fire(value);
  }
  const Sig<int>* inner = nullptr;
};

void BM_SigNestedFire(benchmark::State& state) {
  Sig<int> outer{true};
  Sig<int> inner{true};
  Relay relay;
  relay.inner = &inner;
  outer.AddListener<&Relay::On>(&relay);
  std::vector<std::unique_ptr<Counter>> listeners;
  for (int i = 0; i < 18; ++i) {
    listeners.push_back(std::make_unique<Counter>());
    (i < 9 ? outer : inner).AddListener<&Counter::On>(listeners.back().get());
  }
  Measure(state, [&](int v) { outer.Fire(v); });
  benchmark::DoNotOptimize(relay.total);
}
BENCHMARK(BM_SigNestedFire);

void BM_FunctionNestedLoop(benchmark::State& state) {
  std::vector<std::unique_ptr<Counter>> listeners;
  std::vector<std::function<void(int)>> outer;
  std::vector<std::function<void(int)>> inner;
  Counter relay;
  outer.emplace_back([&](int v) {
    relay.On(v);
    for (const auto& call : inner) call(v);
  });
  for (int i = 0; i < 18; ++i) {
    listeners.push_back(std::make_unique<Counter>());
    Counter* target = listeners.back().get();
    (i < 9 ? outer : inner).emplace_back([target](int v) { target->On(v); });
  }
  Measure(state, [&](int v) {
    for (const auto& call : outer) call(v);
  });
  benchmark::DoNotOptimize(relay.total);
}
BENCHMARK(BM_FunctionNestedLoop);

}  // namespace

BENCHMARK_MAIN();
