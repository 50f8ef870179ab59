// The whole executable as a player's machine runs it: the peak resident memory of a
// headless run (60 game seconds of autoplay, plain and with the offscreen renderer taking
// screenshots), and the wall time of a process that starts, shows the first frame and
// quits. VEMTO_BENCH_EXECUTABLE names another build of the game to measure instead.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

struct ChildRun {
  bool ok = false;
  double peakMegabytes = 0.0;
  double wallSeconds = 0.0;
};

// Runs the executable with these arguments, its output and log discarded.
ChildRun RunVemto(const std::vector<std::string>& arguments) {
  std::vector<char*> argv;
  // Another build of the game can be measured against this one without copying it over
  // (a copied executable runs its first starts cold, which skews a comparison).
  const char* other = std::getenv("VEMTO_BENCH_EXECUTABLE");
  std::string program = other != nullptr && *other != '\0' ? other : VEMTO_EXECUTABLE;
  argv.push_back(program.data());
  std::vector<std::string> copies = arguments;
  for (std::string& argument : copies) argv.push_back(argument.data());
  argv.push_back(nullptr);

  const auto start = std::chrono::steady_clock::now();
  const pid_t child = fork();
  if (child < 0) return {};
  if (child == 0) {
    const int null = open("/dev/null", O_WRONLY);
    if (null >= 0) {
      dup2(null, STDOUT_FILENO);
      dup2(null, STDERR_FILENO);
    }
    execv(argv[0], argv.data());
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  if (wait4(child, &status, 0, &usage) != child) return {};
  ChildRun run;
  run.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  run.peakMegabytes = static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
  return run;
}

std::string FreshDirectory() {
  std::string pattern = (std::filesystem::temp_directory_path() / "vemto-bench-XXXXXX").string();
  return mkdtemp(pattern.data()) != nullptr ? pattern : std::string();
}

// Runs vemto --headless on a fresh data directory with the arguments that `extra` makes
// for that directory.
template <class Extra>
void Run(benchmark::State& state, Extra&& extra) {
  double peak = 0.0;
  for (auto _ : state) {
    const std::string data = FreshDirectory();
    // The connectivity check must not reach out from a benchmark.
    const std::string settings = data + "/offline.json";
    std::ofstream(settings) << R"({"StandIns": {"network": {"online": false}}})";
    std::vector<std::string> arguments = {"--headless", "--data-dir", data, "--settings", settings};
    for (std::string& argument : extra(data)) arguments.push_back(std::move(argument));
    const ChildRun run = RunVemto(arguments);
    std::error_code ignored;
    std::filesystem::remove_all(data, ignored);
    if (!run.ok) {
      state.SkipWithError("vemto did not finish cleanly");
      return;
    }
    peak = std::max(peak, run.peakMegabytes);
    state.SetIterationTime(run.wallSeconds);
  }
  state.counters["peak_MB"] = peak;
}

void BM_HeadlessAutoplayPeakMemory(benchmark::State& state) {
  const bool screenshots = state.range(0) != 0;
  Run(state, [screenshots](const std::string& data) {
    std::vector<std::string> extra = {"--autoplay", "--build-state", "Development", "--seconds", "60"};
    // The offscreen renderer is made for the first screenshot and lives to the end.
    if (screenshots) {
      for (const char* at : {"1", "30", "59.9"}) {
        extra.push_back("--screenshot");
        extra.push_back(std::string(at) + ":" + data + "/shot-" + at + ".png");
      }
    }
    return extra;
  });
}
BENCHMARK(BM_HeadlessAutoplayPeakMemory)
    ->ArgName("screenshots")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_ProcessStartToFirstFrame(benchmark::State& state) {
  Run(state, [](const std::string&) { return std::vector<std::string>{"--frames", "1"}; });
}
BENCHMARK(BM_ProcessStartToFirstFrame)->Iterations(10)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
