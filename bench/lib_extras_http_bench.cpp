// HTTP GETs to a server on the loopback address, kept 8 in flight on the transport the
// request helpers poll once a frame. Every request must be answered.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <vector>

#include "lib/extras/http/http_transport.h"
#include "tests/lib/extras/http/loopback_http_server.h"

namespace {

using Morvane::Library::Networking::HttpTransport;
using Morvane::Library::Networking::TransferRequest;

// Sends GETs to an in-process server and measures how long a batch takes with at most eight
// outstanding. The loop tops up the in-flight list, polls the transport for up to 5 ms, then takes
// whatever results are ready, until the batch is done or 60 seconds have passed. Totals run across
// iterations and end up in the counters.
void BM_LoopbackGets(benchmark::State& state) {
  const int total = static_cast<int>(state.range(0));
  constexpr size_t kInFlight = 8;
  test_support::LoopbackHttpServer server;
  HttpTransport transport;
  const TransferRequest request{TransferRequest::Method::Get, server.Url("/text"), {}, {}};
  int64_t answered = 0;
  int64_t failed = 0;
  for (auto _ : state) {
    int started = 0;
    int done = 0;
    std::vector<uint64_t> inFlight;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (done < total && std::chrono::steady_clock::now() < deadline) {
      while (inFlight.size() < kInFlight && started < total) {
        inFlight.push_back(transport.Start(request));
        ++started;
      }
      transport.PollWait(std::chrono::milliseconds(5));
      for (size_t i = 0; i < inFlight.size();) {
        if (auto result = transport.Take(inFlight[i])) {
          ++done;
          ++answered;
          if (!result->error.empty()) ++failed;
          // The last id fills the gap and i stays put, so the id moved in is checked next.
          inFlight[i] = inFlight.back();
          inFlight.pop_back();
        } else {
          ++i;
        }
      }
    }
  }
  state.counters["answered"] = static_cast<double>(answered);
  state.counters["failed"] = static_cast<double>(failed);
  // A request answered with an error counts as both answered and failed. Three iterations of 1 000
  // with 2 990 answers give 10 lost.
  state.counters["lost"] = static_cast<double>(static_cast<int64_t>(state.iterations()) * total - answered);
}
BENCHMARK(BM_LoopbackGets)->Arg(1'000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
