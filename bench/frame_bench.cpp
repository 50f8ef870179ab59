// Cost of one frame of the engine with 1,000 updating components and 300 running
// tweens, and the heap allocations a warm frame makes (which should be none).
#include <benchmark/benchmark.h>

#include "bench/support/allocation_counter.h"
#include "host/engine/engine.h"
#include "host/scene/scene_object.h"
#include "host/tween/tween_service.h"

namespace {

// A component with a little per-frame work, like the game's walkers and checks.
class Bobbing : public host::Component {
 protected:
  void OnUpdate() override {
    phase_ = phase_ > 1.0f ? -1.0f : phase_ + 0.02f;
    host::Vec3 p = GetTransform().LocalPosition();
    p.y += phase_ * 0.001f;
    GetTransform().SetLocalPosition(p);
  }

 private:
  float phase_ = 0;
};

void BM_Frame(benchmark::State& state) {
  const int components = static_cast<int>(state.range(0));
  const int tweenCount = static_cast<int>(state.range(1));
  host::EngineOptions options;
  options.frameSeconds = 1.0f / 60.0f;
  host::Engine engine(options);
  host::TweenService tweens(engine);
  tweens.SetCapacity(300, 50);

  host::Scene& scene = engine.GetScene();
  for (int i = 0; i < components; ++i) {
    host::SceneObject& object = scene.CreateObject("bobbing");
    object.GetTransform().SetLocalPosition({static_cast<float>(i % 40), static_cast<float>(i / 40), 0});
    object.AddComponent<Bobbing>();
  }
  const host::Ease eases[] = {host::Ease::OutQuad, host::Ease::InOutSine, host::Ease::OutBounce,
                              host::Ease::Linear};
  for (int i = 0; i < tweenCount; ++i) {
    host::Transform& t = scene.CreateObject("tweened").GetTransform();
    const float seconds = 0.5f + static_cast<float>(i % 7) * 0.25f;
    if (i % 3 == 0) {
      tweens.Scale(t, 1.5f, seconds).SetLoops(-1, host::LoopType::Yoyo).SetEase(eases[i % 4]);
    } else {
      tweens.LocalMove(t, {3, static_cast<float>(i % 11), 0}, seconds)
          .SetLoops(-1, host::LoopType::Yoyo)
          .SetEase(eases[i % 4]);
    }
  }

  engine.StepFrames(120);  // warm: every list at its working size
  const long before = bench_support::Allocations();
  for (auto _ : state) engine.StepFrame();
  state.counters["allocs_per_frame"] =
      static_cast<double>(bench_support::Allocations() - before) / static_cast<double>(state.iterations());
  state.counters["running_tweens"] = tweens.ActiveCount();
}

BENCHMARK(BM_Frame)->Args({1000, 300})->Args({1000, 0})->Args({0, 300})->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
