// Cost of firing a signal against a plain loop over std::function doing the same calls,
// with a count of heap allocations per fire once the bus is warm.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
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

// `n` listeners on one signal.
class SignalWith {
 public:
  explicit SignalWith(int64_t n) {
    for (int64_t i = 0; i < n; ++i) {
      listeners_.push_back(std::make_unique<Counter>());
      signal_.AddListener<&Counter::On>(listeners_.back().get());
    }
  }
  [[gnu::always_inline]] void operator()(int value) const { signal_.Fire(value); }
  long Total() const { return listeners_.front()->total; }

 private:
  std::vector<std::unique_ptr<Counter>> listeners_;
  Sig<int> signal_{true};
};

// The same calls made by a plain loop over std::function.
class FunctionLoopOver {
 public:
  explicit FunctionLoopOver(int64_t n) {
    for (int64_t i = 0; i < n; ++i) {
      listeners_.push_back(std::make_unique<Counter>());
      Counter* target = listeners_.back().get();
      calls_.emplace_back([target](int v) { target->On(v); });
    }
  }
  [[gnu::always_inline]] void operator()(int value) const {
    for (const auto& call : calls_) call(value);
  }
  long Total() const { return listeners_.front()->total; }

 private:
  std::vector<std::unique_ptr<Counter>> listeners_;
  std::vector<std::function<void(int)>> calls_;
};

// Fires once per iteration and reports the allocations made while timing.
template <class Fire>
void Measure(benchmark::State& state, const Fire& fire) {
  fire(0);  // warm: the queue reaches its working size
  const uint64_t before = bench_support::Allocations();
  int value = 0;
  for (auto _ : state) fire(++value);
  state.counters["allocs_per_fire"] =
      static_cast<double>(bench_support::Allocations() - before) / static_cast<double>(state.iterations());
}

void BM_SigFire(benchmark::State& state) {
  const SignalWith signal(state.range(0));
  Measure(state, signal);
  benchmark::DoNotOptimize(signal.Total());
}
BENCHMARK(BM_SigFire)->Arg(1)->Arg(10)->Arg(100);

void BM_FunctionLoop(benchmark::State& state) {
  const FunctionLoopOver loop(state.range(0));
  Measure(state, loop);
  benchmark::DoNotOptimize(loop.Total());
}
BENCHMARK(BM_FunctionLoop)->Arg(1)->Arg(10)->Arg(100);

// The two above, timed in alternating batches within one benchmark: on a shared machine
// the speed of a core drifts by more than the difference measured, and batches a few
// microseconds long meet the same drift on both sides. Reports the time per fire of each
// and their ratio, signal over loop.
void BM_SigFireOverFunctionLoop(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  constexpr int kBatch = 4096;
  const SignalWith signal(state.range(0));
  const FunctionLoopOver loop(state.range(0));
  signal(0);
  loop(0);
  Clock::duration signalTime{};
  Clock::duration loopTime{};
  int value = 0;
  uint64_t allocations = 0;  // counted around the batches only, not the benchmark's own
  auto timeBatch = [&value, &allocations](const auto& fire) {
    const uint64_t before = bench_support::Allocations();
    const Clock::time_point start = Clock::now();
    for (int i = 0; i < kBatch; ++i) fire(++value);
    const Clock::duration elapsed = Clock::now() - start;
    allocations += bench_support::Allocations() - before;
    return elapsed;
  };
  bool signalFirst = true;  // alternated, so neither side always runs on a warmed core
  for (auto _ : state) {
    if (signalFirst) signalTime += timeBatch(signal);
    loopTime += timeBatch(loop);
    if (!signalFirst) signalTime += timeBatch(signal);
    signalFirst = !signalFirst;
  }
  const double fires = static_cast<double>(state.iterations()) * kBatch;
  const double signalNs = std::chrono::duration<double, std::nano>(signalTime).count() / fires;
  const double loopNs = std::chrono::duration<double, std::nano>(loopTime).count() / fires;
  state.counters["sig_ns"] = signalNs;
  state.counters["loop_ns"] = loopNs;
  state.counters["ratio"] = signalNs / loopNs;
  state.counters["allocs_per_fire"] = static_cast<double>(allocations) / (2 * fires);
  benchmark::DoNotOptimize(signal.Total() + loop.Total());
}
BENCHMARK(BM_SigFireOverFunctionLoop)->Arg(1)->Arg(10)->Arg(100);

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
