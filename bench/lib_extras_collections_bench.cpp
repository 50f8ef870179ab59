// The extras library's containers against the standard ones they stand in for: heap
// push and pop, ring buffer put and get, and pooled objects against new/delete, with
// the allocations made once warm.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <queue>
#include <random>
#include <vector>

#include "bench/support/allocation_counter.h"
#include "lib/extras/buffers/circular_buffer.h"
#include "lib/extras/heaps/binary_heap.h"
#include "lib/extras/heaps/priority_queue63.h"
#include "lib/extras/pools/pool.h"

namespace {

// Times the library's heaps, ring buffer and object pool beside standard-library code doing the
// same work. The heap runs draw the same 100 000 seeded integers before the timed loop, then push
// them and drain to empty, so an iteration starts with an empty heap. The one-item ring runs and
// the pool runs read the allocation counter just before the loop. ReportAllocations takes the
// difference afterwards and divides it by the iteration count, so it has to be called once the
// loop has ended.
constexpr int kHeapItems = 100000;

std::vector<int> RandomInts(int count) {
  std::mt19937 random(42);
  std::vector<int> values(static_cast<size_t>(count));
  // The generator yields unsigned 32-bit numbers, so about half of them turn negative in the cast
  // and the heaps order values of both signs.
  for (int& v : values) v = static_cast<int>(random());
  return values;
}

struct IntCompare {
  // Comparing keeps the sign right where subtracting would overflow: for -2 000 000 000 and 2 000
  // 000 000 the difference does not fit an int, while this returns -1.
  int operator()(const int& a, const int& b) const { return a < b ? -1 : (a > b ? 1 : 0); }
};

void ReportAllocations(benchmark::State& state, uint64_t before) {
  state.counters["allocs_per_iter"] =
      static_cast<double>(bench_support::Allocations() - before) / static_cast<double>(state.iterations());
}

// 100 000 pushes, then 100 000 pops, per iteration.
template <class Heap>
void HeapPushPop(benchmark::State& state, Heap& heap) {
  const std::vector<int> values = RandomInts(kHeapItems);
  for (auto _ : state) {
    for (int v : values) heap.Add(v);
    long sum = 0;
    while (heap.Count() > 0) sum += heap.Remove();
    // Handing the sum to the benchmark library keeps the compiler from dropping the pops as unused
    // work.
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * kHeapItems);
}

void BM_BinaryHeap(benchmark::State& state) {
  // The braces matter: with IntCompare() in their place this line would declare a function instead
  // of a heap.
  Morvane::Library::Collections::BinaryHeap<int, IntCompare> heap(IntCompare{});
  HeapPushPop(state, heap);
}
BENCHMARK(BM_BinaryHeap)->Unit(benchmark::kMillisecond);

// The same heap with its comparison behind a std::function, the form the heap takes by
// default.
void BM_BinaryHeapFunctionCompare(benchmark::State& state) {
  Morvane::Library::Collections::BinaryHeap<int> heap(IntCompare{});
  HeapPushPop(state, heap);
}
BENCHMARK(BM_BinaryHeapFunctionCompare)->Unit(benchmark::kMillisecond);

void BM_StdPriorityQueue(benchmark::State& state) {
  const std::vector<int> values = RandomInts(kHeapItems);
  // std::greater turns the standard max-heap into one that gives the smallest value first. Popping
  // leaves the vector's capacity in place, so iterations after the first push without regrowing
  // it.
  std::priority_queue<int, std::vector<int>, std::greater<int>> heap;
  for (auto _ : state) {
    for (int v : values) heap.push(v);
    long sum = 0;
    while (!heap.empty()) {
      sum += heap.top();
      heap.pop();
    }
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * kHeapItems);
}
BENCHMARK(BM_StdPriorityQueue)->Unit(benchmark::kMillisecond);

void BM_PriorityQueue63(benchmark::State& state) {
  const std::vector<int> priorities = RandomInts(kHeapItems);
  Morvane::Library::Collections::PriorityQueue63<int, int> queue;
  for (auto _ : state) {
    // The random number is the priority and the index is the value, so the drained sum is 4 999
    // 950 000 whatever order the items come out in.
    for (int i = 0; i < kHeapItems; ++i) queue.Enqueue(priorities[static_cast<size_t>(i)], i);
    long sum = 0;
    while (!queue.IsEmpty()) sum += queue.DequeueValue();
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * kHeapItems);
}
BENCHMARK(BM_PriorityQueue63)->Unit(benchmark::kMillisecond);

// A ring kept half full: each iteration puts one item and gets one.
constexpr int kRingCapacity = 1024;

void BM_CircularBufferPutGet(benchmark::State& state) {
  Morvane::Library::Collections::CircularBuffer::CircularBuffer<int> buffer(kRingCapacity);
  // With 512 items in place, the loop moves between 512 and 513, far from both the empty and the
  // full case.
  for (int i = 0; i < kRingCapacity / 2; ++i) buffer.Put(i);
  const uint64_t before = bench_support::Allocations();
  int value = 0;
  for (auto _ : state) {
    buffer.Put(++value);
    benchmark::DoNotOptimize(buffer.Get());
  }
  ReportAllocations(state, before);
}
BENCHMARK(BM_CircularBufferPutGet);

void BM_StdDequePushPop(benchmark::State& state) {
  std::deque<int> queue;
  for (int i = 0; i < kRingCapacity / 2; ++i) queue.push_back(i);
  const uint64_t before = bench_support::Allocations();
  int value = 0;
  for (auto _ : state) {
    queue.push_back(++value);
    benchmark::DoNotOptimize(queue.front());
    queue.pop_front();
  }
  ReportAllocations(state, before);
}
BENCHMARK(BM_StdDequePushPop);

// Bulk moves of 256 items through the ring.
void BM_CircularBufferBulk(benchmark::State& state) {
  Morvane::Library::Collections::CircularBuffer::CircularBuffer<int> buffer(kRingCapacity);
  std::vector<int> block(256, 7);
  std::vector<int> out(256);
  for (auto _ : state) {
    buffer.Put(block, 0, 256);
    benchmark::DoNotOptimize(buffer.Get(out, 0, 256));
  }
  state.SetItemsProcessed(state.iterations() * 256);
}
BENCHMARK(BM_CircularBufferBulk);

void BM_StdDequeBulk(benchmark::State& state) {
  std::deque<int> queue;
  std::vector<int> block(256, 7);
  std::vector<int> out(256);
  for (auto _ : state) {
    queue.insert(queue.end(), block.begin(), block.end());
    // The copy has to come before the erase, which destroys these items. Reaching begin() + 256 is
    // valid because the insert has just added 256.
    std::copy(queue.begin(), queue.begin() + 256, out.begin());
    queue.erase(queue.begin(), queue.begin() + 256);
    benchmark::DoNotOptimize(out.data());
  }
  state.SetItemsProcessed(state.iterations() * 256);
}
BENCHMARK(BM_StdDequeBulk);

// A particle-like record: a little state and a trail buffer of its own.
struct Particle {
  // The trail has heap storage of its own, so creating a particle with new costs two allocations:
  // the object and its 32 floats.
  Particle() : trail(32, 0.0f) {}
  float position[3]{};
  float velocity[3]{};
  std::vector<float> trail;
};

void BM_PoolGetRelease(benchmark::State& state) {
  Framework::Core::Pool<Particle> pool(64);
  {
    // One item goes out and back before the count starts. The inner scope drops this handle too,
    // so the timed loop does not begin with an extra owner.
    auto warm = pool.GetFreeItem();
    pool.FlagFreeItem(warm);
  }
  const uint64_t before = bench_support::Allocations();
  for (auto _ : state) {
    std::shared_ptr<Particle> particle = pool.GetFreeItem();
    particle->position[0] += 1.0f;
    // Moving the handle gives up ownership without touching the reference count.
    pool.FlagFreeItem(std::move(particle));
  }
  ReportAllocations(state, before);
}
BENCHMARK(BM_PoolGetRelease);

// The same with the caller keeping its handle: returning by copy costs two count updates.
void BM_PoolGetReleaseKeepingHandle(benchmark::State& state) {
  Framework::Core::Pool<Particle> pool(64);
  const uint64_t before = bench_support::Allocations();
  for (auto _ : state) {
    std::shared_ptr<Particle> particle = pool.GetFreeItem();
    particle->position[0] += 1.0f;
    pool.FlagFreeItem(particle);
  }
  ReportAllocations(state, before);
}
BENCHMARK(BM_PoolGetReleaseKeepingHandle);

void BM_NewDelete(benchmark::State& state) {
  const uint64_t before = bench_support::Allocations();
  for (auto _ : state) {
    auto* particle = new Particle();
    particle->position[0] += 1.0f;
    // Letting the pointer escape stops the compiler from removing the new and delete as a pair.
    benchmark::DoNotOptimize(particle);
    delete particle;
  }
  ReportAllocations(state, before);
}
BENCHMARK(BM_NewDelete);

}  // namespace

BENCHMARK_MAIN();
