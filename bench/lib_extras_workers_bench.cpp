// Worker operations whose completion callbacks come back to the main thread: a burst
// of operations started at once, drained frame by frame until every callback has run.
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <thread>

#include "host/engine/engine.h"
#include "lib/extras/workers/easy_async.h"

namespace {

using Morvane::Library::EasyAsync::EasyAsync;
using Morvane::Library::EasyAsync::SyncDispatcher;

void BM_RoundTripToMainThread(benchmark::State& state) {
  const int64_t count = state.range(0);
  host::Engine engine;
  int64_t lost = 0;
  for (auto _ : state) {
    int64_t completed = 0;
    std::atomic<int64_t> worked{0};
    for (int64_t i = 0; i < count; ++i) {
      EasyAsync::StartAsyncOperation([&worked] { worked.fetch_add(1, std::memory_order_relaxed); },
                                     [&completed] { ++completed; });
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (completed < count && std::chrono::steady_clock::now() < deadline) {
      if (SyncDispatcher::DispatchQueued() == 0) std::this_thread::yield();
    }
    lost += count - completed;
  }
  state.counters["lost"] = static_cast<double>(lost);
  state.counters["ops"] = static_cast<double>(count);
}
BENCHMARK(BM_RoundTripToMainThread)->Arg(10'000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
