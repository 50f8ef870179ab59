// The cost of committing the preferences, which the game does on every pause and at quit.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "host/store/prefs.h"

namespace {

void PrefsSaveOf100ChangedKeys(benchmark::State& state) {
  std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("vemto-prefs-bench-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  {
    host::Prefs prefs(dir / "prefs.db");
    std::vector<std::string> keys;
    for (int i = 0; i < 100; ++i) keys.push_back(std::to_string(791001 + i));
    // Keys that do not change still sit in the file, as they do in a player's store.
    for (int i = 0; i < 400; ++i) prefs.SetInt(std::to_string(100000 + i), i);
    prefs.Save();

    int32_t round = 0;
    for (auto _ : state) {
      state.PauseTiming();
      ++round;
      for (size_t i = 0; i < keys.size(); ++i) {
        switch (i % 3) {
          case 0:
            prefs.SetInt(keys[i], round);
            break;
          case 1:
            prefs.SetFloat(keys[i], static_cast<float>(round) * 0.5f);
            break;
          default:
            prefs.SetString(keys[i], std::to_string(round) + "\xc2\xa7" + "17");
            break;
        }
      }
      state.ResumeTiming();
      if (!prefs.Save()) state.SkipWithError("Save failed");
    }
  }
  std::filesystem::remove_all(dir);
}

}  // namespace

BENCHMARK(PrefsSaveOf100ChangedKeys)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
