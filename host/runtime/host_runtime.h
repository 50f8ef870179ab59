#pragma once

#include <memory>

#include "host/engine/engine.h"

namespace host {

class TweenService;
class Scheduler;
class RoutineRunner;
class Input;
class Physics2D;
class RenderService;

struct HostRuntimeOptions {
  EngineOptions engine;
  // Collecting draw lists costs time a headless run without screenshots does not need.
  bool collectDrawLists = false;
};

// The engine with every per-engine host service it runs: input, triggers, tweens, delayed
// calls, routines, HTTP results and (optionally) the draw list of each frame. Tests, flow
// tests, benchmarks and the executable all start the host through this one class, so
// they run the same frame.
class HostRuntime {
 public:
  explicit HostRuntime(HostRuntimeOptions options = {});
  ~HostRuntime();
  HostRuntime(const HostRuntime&) = delete;
  HostRuntime& operator=(const HostRuntime&) = delete;

  Engine& GetEngine() { return *engine_; }
  Scene& GetScene() { return engine_->GetScene(); }
  TweenService& Tweens() { return *tweens_; }
  Scheduler& Schedule() { return *scheduler_; }
  RoutineRunner& Routines() { return *routines_; }
  Input& GetInput() { return *input_; }
  Physics2D& Physics() { return *physics_; }
  // Null unless draw lists are collected.
  RenderService* Render() { return render_.get(); }
  void SetCollectDrawLists(bool collect);

 private:
  std::unique_ptr<Engine> engine_;
  std::unique_ptr<Input> input_;
  std::unique_ptr<Physics2D> physics_;
  std::unique_ptr<Scheduler> scheduler_;
  std::unique_ptr<RoutineRunner> routines_;
  std::unique_ptr<TweenService> tweens_;
  std::unique_ptr<RenderService> render_;
};

}  // namespace host
