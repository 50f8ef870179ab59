// What a player feels of the whole game, headless: 60 seconds of autoplay with rendering
// off and with the offscreen renderer drawing every frame (as game seconds per wall
// second, with the heap allocations per frame over the whole run and once warm, and the
// time the renderer takes to draw a frame), and the
// wall time from nothing to the first frame of the home screen, on a fresh install and on
// a returning player's data.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/scene/game_scene.h"
#include "bench/support/allocation_counter.h"
#include "bench/support/headless_game.h"
#include "host/backend/sdl_backend.h"
#include "host/log/log.h"
#include "host/render/draw_list_collector.h"
#include "host/runtime/host_runtime.h"
#include "navigation/juliet.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr float kFrameSeconds = 1.0f / 60.0f;
constexpr int kGameSeconds = 60;
// The first frames start every component and load the home screen; the second figure
// leaves them out.
constexpr int kWarmUpFrames = 120;

// Every run's data directory sits in one folder of the program, removed when it ends:
// the analytics adapters of earlier runs stay registered in the process and write into
// their own run's directory, bringing a removed one back.
const std::filesystem::path& BenchFolder() {
  static const std::filesystem::path folder = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "vemto-bench-XXXXXX").string();
    return mkdtemp(pattern.data()) != nullptr ? std::filesystem::path(pattern) : std::filesystem::path();
  }();
  return folder;
}

// A data directory of its own, emptied afterwards.
class DataDirectory {
 public:
  DataDirectory() {
    static int runs = 0;
    path_ = BenchFolder() / ("run-" + std::to_string(++runs));
    std::filesystem::create_directories(path_);
  }
  ~DataDirectory() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  DataDirectory(const DataDirectory&) = delete;
  DataDirectory& operator=(const DataDirectory&) = delete;
  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// The log's lines cost nothing a player would see, and would drown the figures.
void QuietLog() { host::Log::SetMinimumLevel(host::LogLevel::Error); }

// VEMTO_ALLOC_TRACE=<from>[-<to>][:<run>] records the call stacks of the allocations that
// one autoplay run of each kind (the first unless <run> says which, counted from 1) makes
// in frames <from> to <to> (to the end without it), and prints them to stderr after the run.
struct TraceRequest {
  int fromFrame = -1;  // none
  int toFrame = kGameSeconds * 60 - 1;
  int run = 1;
};
TraceRequest TraceRequested() {
  TraceRequest request;
  const char* value = std::getenv("VEMTO_ALLOC_TRACE");
  if (value == nullptr || *value == '\0') return request;
  request.fromFrame = std::max(0, std::atoi(value));
  if (const char* to = std::strchr(value, '-')) request.toFrame = std::max(request.fromFrame, std::atoi(to + 1));
  if (const char* run = std::strchr(value, ':')) request.run = std::max(1, std::atoi(run + 1));
  return request;
}

void BM_Autoplay60GameSeconds(benchmark::State& state) {
  QuietLog();
  const bool rendering = state.range(0) != 0;
  double wallSeconds = 0.0;
  uint64_t allocations = 0;
  uint64_t warmAllocations = 0;
  int gamesPlayed = 0;
  double drawSeconds = 0.0;
  for (auto _ : state) {
    DataDirectory data;
    bench_support::HeadlessGame game(data.Path(), kFrameSeconds);
    app::EnableAutoplay(*game.runtime);
    std::unique_ptr<host::SdlBackend> backend;
    if (rendering) {
      backend = host::SdlBackend::Create({});
      if (!backend) {
        state.SkipWithError("the offscreen renderer is unavailable");
        return;
      }
      game.runtime->SetCollectDrawLists(true);
    }
    static int runsOfKind[2] = {0, 0};  // with rendering off, and on
    static const TraceRequest trace = TraceRequested();
    const bool tracing = ++runsOfKind[rendering] == trace.run && trace.fromFrame >= 0;
    const uint64_t allocationsBefore = bench_support::Allocations();
    uint64_t allocationsWarm = allocationsBefore;
    const auto start = Clock::now();
    for (int frame = 0; frame < kGameSeconds * 60; ++frame) {
      if (frame == kWarmUpFrames) allocationsWarm = bench_support::Allocations();
      if (tracing && frame == trace.fromFrame) bench_support::StartAllocationTrace();
      game.Engine().StepFrame(kFrameSeconds);
      if (backend) {
        const auto drawStart = Clock::now();
        backend->Draw(game.runtime->Render()->Frame());
        drawSeconds += std::chrono::duration<double>(Clock::now() - drawStart).count();
      }
      if (tracing && frame == trace.toFrame) bench_support::StopAllocationTrace();
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    allocations += bench_support::Allocations() - allocationsBefore;
    warmAllocations += bench_support::Allocations() - allocationsWarm;
    if (tracing) {
      std::fprintf(stderr, "rendering %s, run %d, frames %d to %d:\n", rendering ? "on" : "off", trace.run,
                   trace.fromFrame, trace.toFrame);
      bench_support::ReportAllocationTrace(stderr, 40);
    }
    wallSeconds += seconds;
    gamesPlayed += app::ReadGameSummary().gamesPlayed;
    state.SetIterationTime(seconds);
  }
  const double runs = static_cast<double>(state.iterations());
  state.counters["game_s_per_wall_s"] = kGameSeconds * runs / wallSeconds;
  state.counters["allocs_per_frame"] = static_cast<double>(allocations) / (runs * kGameSeconds * 60);
  state.counters["warm_allocs_per_frame"] =
      static_cast<double>(warmAllocations) / (runs * (kGameSeconds * 60 - kWarmUpFrames));
  state.counters["games_played"] = gamesPlayed / runs;
  // The offscreen renderer's own share: one frame drawn at 540x960, on average.
  if (rendering) state.counters["draw_ms_per_frame"] = 1000.0 * drawSeconds / (runs * kGameSeconds * 60);
}
BENCHMARK(BM_Autoplay60GameSeconds)
    ->ArgName("rendering")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);

// From nothing (no engine, no stores open) to the end of the first frame on which the
// navigator shows the home screen; nothing when it never does.
std::optional<double> SecondsToFirstHomeFrame(const std::filesystem::path& data) {
  const auto start = Clock::now();
  bench_support::HeadlessGame game(data, kFrameSeconds);
  do {
    game.Engine().StepFrame(kFrameSeconds);
  } while (Juliet::CurrentUnitName() != "HomeScreenUnit" && game.Engine().Time().FrameCount() < 600);
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  if (Juliet::CurrentUnitName() != "HomeScreenUnit") return std::nullopt;
  return seconds;
}

void BM_StartUpToFirstHomeFrame(benchmark::State& state) {
  QuietLog();
  const bool returning = state.range(0) != 0;
  for (auto _ : state) {
    DataDirectory data;
    if (returning) SecondsToFirstHomeFrame(data.Path());  // the earlier run leaves its stores
    const std::optional<double> seconds = SecondsToFirstHomeFrame(data.Path());
    if (!seconds) {
      state.SkipWithError("the home screen never showed");
      return;
    }
    state.SetIterationTime(*seconds);
  }
}
BENCHMARK(BM_StartUpToFirstHomeFrame)->ArgName("returning")->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::error_code ignored;
  if (!BenchFolder().empty()) std::filesystem::remove_all(BenchFolder(), ignored);
  return 0;
}
