// Natural-order sorting against a plain ordinal sort, messenger dispatch against a plain
// loop over std::function doing the same calls, and closest points of segment pairs.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "bench/support/allocation_counter.h"
#include "host/scene/life.h"
#include "lib/utility/general/geometry2d/vector2_extensions.h"
#include "lib/utility/general/messengers/x_messenger.h"
#include "lib/utility/general/text/natural_string_comparer.h"

namespace {

// Measures three unrelated helpers: name sorting, message dispatch and segment distance. Inputs
// come from generators with fixed seeds, so the two sorts order identical names. The two dispatch
// runs share Measure, which fires once to warm up, then counts allocations over the timed calls.
// Setup stays outside the timed loops, apart from the copy of the names that a sort needs.
std::vector<std::string> Names(size_t count) {
  std::mt19937 random(7);
  const char* stems[] = {"file", "level", "track ", "Save_", "img"};
  std::vector<std::string> names;
  names.reserve(count);
  for (size_t i = 0; i < count; ++i) {
    // This gives names such as "level42_v7", whose digit runs differ in length: an ordinal sort
    // puts "level10" before "level9", while a natural one reverses them.
    names.push_back(std::string(stems[random() % 5]) + std::to_string(random() % 5000) + "_v" +
                    std::to_string(random() % 20));
  }
  return names;
}

void BM_NaturalSort(benchmark::State& state) {
  const auto names = Names(static_cast<size_t>(state.range(0)));
  for (auto _ : state) {
    // Sorting works in place, so a fresh copy is needed; otherwise later iterations would sort
    // names already in order. The ordinal run pays for the same copy.
    auto copy = names;
    Kovra::Extensions::NaturalStringComparer comparer;
    // std::sort takes its comparator by value and may copy it further. The reference wrapper makes
    // those copies share this one comparer.
    std::sort(copy.begin(), copy.end(), std::ref(comparer));
    benchmark::DoNotOptimize(copy.data());
  }
}
BENCHMARK(BM_NaturalSort)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_OrdinalSort(benchmark::State& state) {
  const auto names = Names(static_cast<size_t>(state.range(0)));
  for (auto _ : state) {
    auto copy = names;
    std::sort(copy.begin(), copy.end(), [](const std::string& a, const std::string& b) { return a.compare(b) < 0; });
    benchmark::DoNotOptimize(copy.data());
  }
}
BENCHMARK(BM_OrdinalSort)->Arg(100000)->Unit(benchmark::kMillisecond);

struct Counter : host::Tracked {
  void On(int value) { total += value; }
  long total = 0;
};

template <class Fire>
void Measure(benchmark::State& state, Fire&& fire) {
  // Anything the first call sets up is done before the counter is read, leaving only the repeated
  // cost.
  fire(0);
  const long before = bench_support::Allocations();
  int value = 0;
  for (auto _ : state) fire(++value);
  state.counters["allocs_per_fire"] =
      static_cast<double>(bench_support::Allocations() - before) / static_cast<double>(state.iterations());
}

void BM_MessengerBroadcast(benchmark::State& state) {
  using Messenger = Kovra::Utils::XMessenger::Messenger<int>;
  std::vector<std::unique_ptr<Counter>> listeners;
  for (int i = 0; i < state.range(0); ++i) {
    // Each counter is allocated separately, so its address stays valid for the bound listener when
    // the vector grows.
    listeners.push_back(std::make_unique<Counter>());
    Messenger::AddListener("score", Messenger::Listener::Bind<&Counter::On>(listeners.back().get()));
  }
  Measure(state, [](int v) { Messenger::Broadcast("score", v); });
  // The listeners were registered through static calls and this function can run several times
  // while the iteration count is chosen. Clearing here removes them before their counters are
  // destroyed.
  Kovra::Utils::XMessenger::XMessengerInternal::Clear();
}
BENCHMARK(BM_MessengerBroadcast)->Arg(10);

void BM_FunctionLoop(benchmark::State& state) {
  std::vector<std::unique_ptr<Counter>> listeners;
  std::vector<std::function<void(int)>> calls;
  for (int i = 0; i < state.range(0); ++i) {
    listeners.push_back(std::make_unique<Counter>());
    Counter* counter = listeners.back().get();
    calls.emplace_back([counter](int v) { counter->On(v); });
  }
  Measure(state, [&](int v) {
    for (const auto& call : calls) call(v);
  });
}
BENCHMARK(BM_FunctionLoop)->Arg(10);

void BM_SegmentPairClosestPoints(benchmark::State& state) {
  std::mt19937 random(3);
  std::uniform_real_distribution<float> coordinate(-100.0f, 100.0f);
  std::vector<host::Vec2> points(static_cast<size_t>(state.range(0)) * 4);
  // Four points make one pair, so an argument of 100 000 gives 400 000 points: i and i + 1 for the
  // first segment, i + 2 and i + 3 for the second.
  for (auto& p : points) p = {coordinate(random), coordinate(random)};
  for (auto _ : state) {
    float total = 0.0f;
    host::Vec2 a, b;
    for (size_t i = 0; i < points.size(); i += 4) {
      total += Kovra::Extensions::Vector2Extensions::LineToLineDistance(points[i], points[i + 1], points[i + 2],
                                                                        points[i + 3], a, b);
    }
    benchmark::DoNotOptimize(total);
  }
}
BENCHMARK(BM_SegmentPairClosestPoints)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
