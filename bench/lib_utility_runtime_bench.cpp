// Frame cost of 10 000 running tweens on one clock, the easing curves, and the
// throughput of the socket classes on the loopback address.
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <memory>
#include <thread>
#include <vector>

#include "bench/support/allocation_counter.h"
#include "host/engine/engine.h"
#include "lib/utility/runtime/components/object_templates.h"
#include "lib/utility/runtime/io/sockets.h"
#include "lib/utility/runtime/transitions/tween_factory.h"
#include "lib/utility/runtime/tween/easing.h"

namespace {

using Kovra::Utils::G7782::AnimationCurveTweenEaser;
using Kovra::Utils::G7782::ObjectTemplates;
using Kovra::Utils::G7782::TweenClock;
using Kovra::Utils::X7782::Trans::TimeBasedTransition;
using Kovra::Utils::X7782::Trans::TweenFactory;

// Measures tween ticks, easing curves and loopback socket traffic. The tween run registers a
// template that wires a clock and a linear easer into the tween factory, starts its tweens, then
// drives the clock by hand, so a timed step is one tick without the rest of an engine frame. The
// socket runs send from the benchmark thread while receive handlers add to atomic totals, and the
// sender waits on those totals. That wait separates one iteration's traffic from the next.
class BenchClock : public TweenClock {};

void RegisterFactory() {
  ObjectTemplates::Register("Prefabs/Singletons/TweenFactory", [](host::SceneObject& object) {
    auto& clock = object.AddComponent<BenchClock>();
    auto& easer = object.AddComponent<AnimationCurveTweenEaser>();
    easer.SetName("Linear");
    easer.SetAnimationCurve(host::AnimationCurve::Linear(0, 0, 1, 1));
    auto& factory = object.AddComponent<TweenFactory>();
    factory.SetDefaultTweenClock(&clock);
    factory.SetDefaultTweenEaser(&easer);
  });
}

// One clock tick with this many cycling position tweens listening.
void BM_RunningTweensPerFrame(benchmark::State& state) {
  // The template has to be registered before the first use of TweenFactory below, which relies on
  // the clock and easer set up in it.
  RegisterFactory();
  host::Engine engine;
  const auto count = static_cast<int>(state.range(0));
  std::vector<std::shared_ptr<Kovra::Utils::X7782::Trans::TweenTransition>> tweens;
  tweens.reserve(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    host::SceneObject& object = engine.GetScene().CreateObject("t");
    // Cycling keeps the load constant: a single 2-second run would be over after 120 ticks of 1/60
    // second, leaving little to measure.
    tweens.push_back(TweenFactory::MoveTo(object, {static_cast<float>(i), 1, 0}, nullptr, 2.0f, nullptr, false,
                                          TimeBasedTransition::PlaybackMode::Cycle));
    tweens.back()->Begin();
  }
  TweenClock& clock = *TweenFactory::DefaultTweenClock();
  // One tick before the count lets first-tick setup happen outside the measured part.
  clock.OnTick(1.0f / 60.0f);
  const long before = bench_support::Allocations();
  for (auto _ : state) clock.OnTick(1.0f / 60.0f);
  state.counters["allocs_per_frame"] =
      static_cast<double>(bench_support::Allocations() - before) / static_cast<double>(state.iterations());
  // The tweens are stopped and a frame is run while the engine and its objects still exist. The
  // template is removed last, so a repeated run can register it again.
  for (auto& tween : tweens) tween->Interrupt();
  engine.StepFrame();
  ObjectTemplates::Unregister("Prefabs/Singletons/TweenFactory");
}
BENCHMARK(BM_RunningTweensPerFrame)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_EasingCurves(benchmark::State& state) {
  double step = 0;
  for (auto _ : state) {
    step += 0.001;
    // Steps of 0.001 sweep the input from 0 to 1 in about a thousand iterations, then start over,
    // so the average covers the whole range of the curves.
    if (step > 1) step = 0;
    float sum = 0;
    for (int type = 0; type <= 8; ++type) {
      sum += Kovra::Tweening::Easing::EaseInOut(step, static_cast<Kovra::Tweening::EasingType>(type));
    }
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(BM_EasingCurves);

// 100 clients each sending 1 000 eight-byte records through an echo server and waiting for
// all of them to come back.
void BM_TcpEchoHundredClients(benchmark::State& state) {
  using Kovra::Pemdra::Bytes;
  using Kovra::Pemdra::TcpClientConnection;
  using Kovra::Pemdra::TcpServer;
  constexpr int kClients = 100;
  constexpr int kMessages = 1000;
  // Port 0 asks the system for a free port; the clients read the real one from server.Port().
  TcpServer server(0);
  server.BytesReceivedEvent() = [&server](int n, const Bytes& buffer, const TcpServer::Endpoint& from) {
    // Only the first n bytes of the buffer belong to this receive, so just those are echoed.
    server.Send(Bytes(buffer.begin(), buffer.begin() + n), from);
  };
  server.Start();
  // Bytes are counted, not calls, because TCP may join or split records. Being declared before the
  // clients, the total outlives them and the handlers that refer to it.
  std::atomic<long> echoedBytes{0};
  std::vector<std::unique_ptr<TcpClientConnection>> clients;
  for (int i = 0; i < kClients; ++i) {
    clients.push_back(std::make_unique<TcpClientConnection>("127.0.0.1", server.Port()));
    clients.back()->BytesReceivedEvent() = [&](int n, const Bytes&, const TcpClientConnection::Endpoint&) {
      echoedBytes += n;
    };
    clients.back()->Start();
  }
  for (auto& client : clients) {
    while (!client->IsConnected()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  const Bytes record(8, 7);
  for (auto _ : state) {
    // Resetting here is sound because the previous iteration waited for its full 100 * 1000 * 8 =
    // 800 000 bytes, so none are still on their way.
    echoedBytes = 0;
    for (int m = 0; m < kMessages; ++m) {
      for (auto& client : clients) client->Send(record);
    }
    const long expected = static_cast<long>(kClients) * kMessages * 8;
    while (echoedBytes < expected) std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  state.counters["messages_per_s"] =
      benchmark::Counter(static_cast<double>(kClients * kMessages) * static_cast<double>(state.iterations()),
                         benchmark::Counter::kIsRate);
  for (auto& client : clients) client->Stop();
}
BENCHMARK(BM_TcpEchoHundredClients)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();

// 100 000 datagrams in windows of 200, counting what arrived.
void BM_UdpHundredThousandDatagrams(benchmark::State& state) {
  using Kovra::Pemdra::Bytes;
  constexpr int kDatagrams = 100000;
  Kovra::Pemdra::UdpListener listener(0);
  std::atomic<int> received{0};
  listener.BytesReceivedEvent() = [&](int, const Bytes&, const Kovra::Pemdra::UdpListener::Endpoint&) { ++received; };
  listener.Start();
  Kovra::Pemdra::UdpSender sender("127.0.0.1", listener.Port());
  const Bytes datagram(4, 1);
  long lost = 0;
  for (auto _ : state) {
    received = 0;
    for (int sent = 0; sent < kDatagrams;) {
      // The inner loop also checks the overall total, so the last window cannot send too many.
      for (int i = 0; i < 200 && sent < kDatagrams; ++i, ++sent) sender.Send(datagram);
      // UDP gives no delivery guarantee, so the wait for a window ends after 200 ms even if some
      // of it never arrives. Pausing between windows also limits how much can pile up in the
      // receive buffer.
      const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(200);
      while (received < sent && std::chrono::steady_clock::now() < end) std::this_thread::yield();
    }
    // Late datagrams get up to two more seconds before they count as lost: 99 990 received by then
    // adds 10.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (received < kDatagrams && std::chrono::steady_clock::now() < end) std::this_thread::yield();
    lost += kDatagrams - received;
  }
  state.counters["datagrams_per_s"] =
      benchmark::Counter(static_cast<double>(kDatagrams) * static_cast<double>(state.iterations()),
                         benchmark::Counter::kIsRate);
  state.counters["lost"] = static_cast<double>(lost);
}
BENCHMARK(BM_UdpHundredThousandDatagrams)->Iterations(2)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
