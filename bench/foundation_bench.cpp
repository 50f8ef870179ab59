// Costs the player feels in the foundation services: a store save and load, an array of
// a quest list's size, and the cached integer texts against the standard formatting.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <numeric>
#include <string>
#include <vector>

#include "bench/support/allocation_counter.h"
#include "foundation/store/jdata.h"
#include "foundation/text/cached_stringed_ints.h"
#include "host/store/prefs.h"

namespace {

using Morvane::Persistency::JData;

void ReportAllocations(benchmark::State& state, uint64_t before) {
  state.counters["allocs/iter"] = benchmark::Counter(static_cast<double>(bench_support::Allocations() - before),
                                                     benchmark::Counter::kAvgIterations);
}

void BM_JDataSaveLoadInt(benchmark::State& state) {
  host::Prefs prefs = host::Prefs::InMemory();
  JData::UsePrefs(prefs);
  int32_t value = 0;
  for (auto _ : state) {
    JData::SaveInt(405001, ++value);
    benchmark::DoNotOptimize(JData::LoadInt(405001, 0));
  }
}
BENCHMARK(BM_JDataSaveLoadInt);

void BM_JDataSaveLoadArray50(benchmark::State& state) {
  host::Prefs prefs = host::Prefs::InMemory();
  JData::UsePrefs(prefs);
  std::vector<int32_t> quests(50);
  std::iota(quests.begin(), quests.end(), 1000);
  for (auto _ : state) {
    JData::SaveArray(391001, quests);
    benchmark::DoNotOptimize(JData::LoadArray<int32_t>(391001, {}));
  }
}
BENCHMARK(BM_JDataSaveLoadArray50);

// Scores as they climb during play: every value of the table in turn, 16 per iteration
// so that the loop's own cost does not hide the conversion's. Compare the items/s
// figures of the two.
constexpr int32_t kPerIteration = 16;

template <class Convert>
void ConvertTableValues(benchmark::State& state, Convert convert) {
  int32_t start = 0;
  size_t total = 0;
  const uint64_t before = bench_support::Allocations();
  for (auto _ : state) {
    for (int32_t i = 0; i < kPerIteration; ++i) total += convert(start + i);
    start = start + 2 * kPerIteration > CachedStringedInts::Max ? 0 : start + kPerIteration;
  }
  benchmark::DoNotOptimize(total);
  state.SetItemsProcessed(state.iterations() * kPerIteration);
  ReportAllocations(state, before);
}

void BM_ToStringFastCached(benchmark::State& state) {
  ConvertTableValues(state, [](int32_t v) { return CachedStringedInts::ToStringFast(v).size(); });
}
BENCHMARK(BM_ToStringFastCached);

void BM_StdToString(benchmark::State& state) {
  ConvertTableValues(state, [](int32_t v) { return std::to_string(v).size(); });
}
BENCHMARK(BM_StdToString);

// Keys outside the table, after their first use.
void BM_ToStringFastRunTimeCache(benchmark::State& state) {
  static constexpr int32_t keys[] = {391001, 405001, 788001, 791001, 794002};
  size_t i = 0;
  for (int32_t key : keys) CachedStringedInts::ToStringFast(key);
  const uint64_t before = bench_support::Allocations();
  size_t total = 0;
  for (auto _ : state) {
    total += CachedStringedInts::ToStringFast(keys[i]).size();
    i = (i + 1) % std::size(keys);
  }
  benchmark::DoNotOptimize(total);
  ReportAllocations(state, before);
}
BENCHMARK(BM_ToStringFastRunTimeCache);

}  // namespace

BENCHMARK_MAIN();
