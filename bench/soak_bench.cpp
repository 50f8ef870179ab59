// A long headless soak: one process plays 10,000 games on autoplay in a developer build
// and reports its resident memory after game 100 and after the last one. The autopilot
// never misses, so each game is ended on purpose after a drawn number of game seconds
// (2 to 40) by a tap where no park is possible, as a player's late tap would. Whatever grows
// with the number of games (caches, listener lists, logs, files kept open) shows as the
// difference; a player who never closes the game lives with it. Not run in CI: it takes
// minutes.
//
// VEMTO_SOAK_GAMES overrides the number of games (the 100-game mark stays).
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "app/scene/game_scene.h"
#include "bench/support/headless_game.h"
#include "registry/pg_sig.h"
#include "core/signals/jsignall.h"
#include "gameplay/park/parking_mode_checker_monos.h"
#include "services/devtools/autopilot_monos.h"
#include "navigation/juliet.h"
#include "registry/types/gp_session_ended_signal.h"
#include "host/log/log.h"

namespace {

constexpr float kFrameSeconds = 1.0f / 60.0f;
constexpr int kMarkGame = 100;

int GamesToPlay() {
  const char* value = std::getenv("VEMTO_SOAK_GAMES");
  const int games = value != nullptr ? std::atoi(value) : 10'000;
  return games > kMarkGame ? games : 10'000;
}

// Resident memory now, from /proc (VmRSS, in kilobytes).
double ResidentMegabytes() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("VmRSS:", 0) == 0) return std::strtod(line.c_str() + 6, nullptr) / 1024.0;
  }
  return 0.0;
}

struct GameCounter {
  void Ended(GpSessionEndedSignal) {
    ++games;
    framesInGame = 0;
  }
  int games = 0;
  long long framesInGame = 0;
};

void BM_Soak10000Games(benchmark::State& state) {
  host::Log::SetMinimumLevel(host::LogLevel::Error);
  const int gamesToPlay = GamesToPlay();
  std::string pattern = (std::filesystem::temp_directory_path() / "vemto-soak-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) {
    state.SkipWithError("no temporary folder");
    return;
  }
  const std::filesystem::path data(pattern);
  for (auto _ : state) {
    bench_support::HeadlessGame game(data, kFrameSeconds);
    app::EnableAutoplay(*game.runtime);
    const AutopilotMonos* autopilot = game.runtime->GetScene().FindFirstActive<AutopilotMonos>();
    if (autopilot == nullptr) {
      state.SkipWithError("no autopilot in this build state");
      return;
    }

    GameCounter counter;
    using Ended = Morvane::Library::JSignal::JSignall<GpSessionEndedSignal>;
    Ended::AddListener<&GameCounter::Ended>(&counter);
    const auto start = std::chrono::steady_clock::now();
    double atMark = 0.0;
    long long frames = 0;
    // A stalled autopilot would spin for ever; no game lasts an hour of game time.
    const long long maxFrames = static_cast<long long>(gamesToPlay) * 3600 * 60;
    std::mt19937 random(2026);
    std::uniform_int_distribution<long long> gameFrames(2 * 60, 40 * 60);
    long long endAfter = gameFrames(random);
    int endedGames = 0;
    while (counter.games < gamesToPlay && frames < maxFrames) {
      game.Engine().StepFrame(kFrameSeconds);
      ++frames;
      if (counter.games == kMarkGame && atMark == 0.0) atMark = ResidentMegabytes();
      if (frames % (60 * 3600) == 0) {
        std::fprintf(stderr, "soak: %d games, %.1f MB resident, on %s\n", counter.games, ResidentMegabytes(),
                     Juliet::CurrentUnitName().c_str());
      }
      if (counter.games != endedGames) {
        endedGames = counter.games;
        endAfter = gameFrames(random);
      }
      if (autopilot->isItTimeToWork && ++counter.framesInGame > endAfter &&
          ParkingModeCheckerMonos::me()->DetectParkingMode() == ParkingMode::Missed) {
        pgSIG::Char().OnParkNowInput.Fire();
      }
    }
    const double atEnd = ResidentMegabytes();
    Ended::RemoveListener<&GameCounter::Ended>(&counter);
    state.counters["games"] = counter.games;
    state.counters["game_hours"] = static_cast<double>(frames) * kFrameSeconds / 3600.0;
    state.counters["wall_s"] = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.counters["rss_mb_at_game_100"] = atMark;
    state.counters["rss_mb_at_end"] = atEnd;
    state.counters["rss_growth_mb"] = atEnd - atMark;
    if (counter.games < gamesToPlay) state.SkipWithError("the autopilot stopped playing");
  }
  std::error_code ignored;
  std::filesystem::remove_all(data, ignored);
}
BENCHMARK(BM_Soak10000Games)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
