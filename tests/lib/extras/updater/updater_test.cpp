/*
 * Checks the scene component that passes engine frames, pauses and quitting on to registered
 * systems, and that also runs delayed calls and routines. Every test creates an Engine first and
 * then calls Initialize, which puts the updater into that engine's scene. Time moves only when the
 * test steps frames, so the exact frame of each call can be checked.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "host/engine/engine.h"
#include "host/errors/exceptions.h"
#include "host/schedule/routine_runner.h"
#include "lib/extras/updater/system_updater.h"

namespace Framework::Core {
namespace {

struct Recorder : ISystem {
  void Update() override { log += "u"; }
  void OnQuit() override { log += "q"; }
  void OnPause(bool status) override { log += status ? "P" : "p"; }
  std::string log;
};

struct Counter {
  int runs = 0;
  void Run() { ++runs; }
  // The action holds a pointer to this counter, so the counter must live until the delayed call
  // has run.
  SystemUpdaterComponent::Action Action() { return SystemUpdaterComponent::Action::Bind<&Counter::Run>(this); }
};

TEST(SystemUpdaterTest, DelayedFramesRunOnTheLastFrameAndRestartOnRequest) {
  host::Engine engine;
  SystemUpdaterComponent& updater = SystemUpdater::Initialize();
  EXPECT_EQ(SystemUpdaterComponent::Instance(), &updater);
  EXPECT_EQ(updater.Object().Name(), "SystemUpdater");
  Counter counter;
  updater.CallDelayedFrames(3, counter.Action());
  engine.StepFrames(2);
  // One frame before the first request would fire, the same action is asked for again and its
  // count starts over at three. Two more frames therefore run nothing and the third runs it once;
  // two separate requests would have fired twice.
  updater.CallDelayedFrames(3, counter.Action());
  engine.StepFrames(2);
  EXPECT_EQ(counter.runs, 0);
  engine.StepFrame();
  EXPECT_EQ(counter.runs, 1);
  engine.StepFrames(5);
  EXPECT_EQ(counter.runs, 1);
}

TEST(SystemUpdaterTest, DelayedSecondsCountFrameTime) {
  host::Engine engine(host::EngineOptions{0.2f});
  SystemUpdaterComponent& updater = SystemUpdater::Initialize();
  Counter counter;
  updater.CallDelayed(0.5f, counter.Action());
  // Two frames of 0.2 seconds reach 0.4, short of the 0.5 asked for; the third reaches 0.6 and
  // runs the call.
  engine.StepFrames(2);
  EXPECT_EQ(counter.runs, 0);
  engine.StepFrame();
  EXPECT_EQ(counter.runs, 1);
}

TEST(SystemUpdaterTest, SystemsHearFramesPausesAndQuitButNotFocus) {
  host::Engine engine;
  SystemUpdater::Initialize(&engine.GetScene().CreateObject("main"));
  Recorder recorder;
  SystemUpdater::AddSystem(&recorder);
  SystemUpdater::AddSystem(&recorder);
  std::vector<bool> pauses;
  auto listener = SystemUpdaterComponent::PauseEvent::Handler::FromCallable(
      &pauses, nullptr, [&](bool paused) { pauses.push_back(paused); });
  SystemUpdaterComponent::Instance()->AddPauseListener(listener);
  SystemUpdaterComponent::Instance()->AddPauseListener(listener);
  engine.StepFrame();
  engine.SetApplicationFocused(false);
  engine.SetApplicationPaused(true);
  engine.Quit();
  // A single u shows that adding the same system twice registers it once, and the focus change
  // left no mark. Pause listeners differ: one added twice is called twice.
  EXPECT_EQ(recorder.log, "uPq");
  EXPECT_EQ(pauses, (std::vector<bool>{true, true}));
  EXPECT_TRUE(SystemUpdater::RemoveSystem(&recorder));
  EXPECT_FALSE(SystemUpdater::RemoveSystem(&recorder));
}

TEST(SystemUpdaterTest, RoutinesRunOnTheUpdater) {
  host::Engine engine;
  host::RoutineRunner runner(engine);
  SystemUpdater::Initialize();
  int steps = 0;
  // The counter is a parameter because a coroutine keeps its parameters in its own frame, while
  // captures stay in the lambda object.
  auto routine = [](int& count) -> host::Routine {
    for (;;) {
      ++count;
      co_await host::NextFrame{};
    }
  };
  host::RoutineHandle handle = SystemUpdater::StartRoutine(routine(steps));
  engine.StepFrames(2);
  SystemUpdater::StopRoutine(handle);
  engine.StepFrames(2);
  // The body runs once when started and once in each of the two frames; the frames after the stop
  // add nothing.
  EXPECT_EQ(steps, 3);
  SystemConfiguration configuration;
  EXPECT_EQ(configuration.UIProjectScreenSize.y, 760);
}

}  // namespace
}  // namespace Framework::Core
