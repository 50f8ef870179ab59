/*
 * Runs coroutines on a RoutineRunner and checks in which frame each one wakes, ends or is torn
 * down. The fixture steps an engine by 0.1 s a frame, so waits in seconds turn into frame numbers.
 * Routines report through a Journal or through counters owned by the test, which they hold by
 * reference and which must therefore outlive them. StartRoutine runs a body up to its first wait,
 * and later progress comes from stepping the engine.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "host/engine/engine.h"
#include "host/log/log.h"
#include "host/schedule/routine_runner.h"

namespace host {
namespace {

EngineOptions TenthOfASecond() {
  EngineOptions options;
  options.frameSeconds = 0.1f;
  return options;
}

struct Owner : Tracked {};

// Records "label@frame" and, for end-of-frame wakes, whether rendering had happened.
class Journal : public FrameService {
 public:
  // Registers for the Render phase. The destructor unregisters, so the engine is not left with a
  // reference to a dead journal.
  explicit Journal(Engine& engine) : engine_(engine) { engine_.AddService(FramePhase::Render, *this); }
  ~Journal() override { engine_.RemoveService(*this); }
  void Tick(FramePhase) override { rendered_ = engine_.Time().FrameCount(); }
  void Note(const std::string& label) {
    const uint64_t frame = engine_.Time().FrameCount();
    entries.push_back(label + "@" + std::to_string(frame) + (rendered_ == frame ? "+render" : ""));
  }
  std::vector<std::string> entries;

 private:
  Engine& engine_;
  // No real frame has this number, so notes made in frame 0, before a render, get no "+render".
  uint64_t rendered_ = std::numeric_limits<uint64_t>::max();
};

class RoutineTest : public ::testing::Test {
 protected:
  // The engine is declared first because the runner and journal are built from it, and it is
  // destroyed last because the journal's destructor still uses it.
  Engine engine{TenthOfASecond()};
  RoutineRunner runner{engine};
  Journal journal{engine};
  Owner owner;
};

Routine EveryKindOfWait(Journal& journal, const bool& flag) {
  journal.Note("start");
  co_await NextFrame{};
  journal.Note("next");
  co_await EndOfFrame{};
  journal.Note("end-of-frame");
  // Begins at the end of frame 1, so 0.3 s brings it to frame 4.
  co_await WaitSeconds{0.3f};
  journal.Note("seconds");
  co_await WaitUntil([&flag] { return flag; });
  journal.Note("condition");
  co_await WaitUnscaledSeconds{0.2f};
  journal.Note("unscaled");
}

TEST_F(RoutineTest, AwaitsEachKindOfWait) {
  bool flag = false;
  RoutineHandle handle = runner.StartRoutine(&owner, EveryKindOfWait(journal, flag));
  EXPECT_EQ(journal.entries, (std::vector<std::string>{"start@0"}));  // runs at once, to its first wait
  // Six frames leave the routine waiting on the flag since frame 4. With the flag set it wakes in
  // frame 7, and 0.2 s of unscaled time leads to frame 9.
  engine.StepFrames(6);
  flag = true;
  engine.Time().SetTimeScale(0);  // unscaled waits go on through a pause
  engine.StepFrames(4);
  EXPECT_EQ(journal.entries, (std::vector<std::string>{"start@0", "next@1", "end-of-frame@1+render",
                                                       "seconds@4", "condition@7", "unscaled@9"}));
  EXPECT_FALSE(handle.IsRunning());
  EXPECT_EQ(runner.RunningCount(), 0);
}

// The first increment happens inside StartRoutine, so n frames give n + 1 ticks.
Routine Forever(int& ticks) {
  for (;;) {
    ++ticks;
    co_await NextFrame{};
  }
}

TEST_F(RoutineTest, StoppedWithItsOwnerWithoutResumingAgain) {
  auto dying = std::make_unique<Owner>();
  int dyingTicks = 0;
  int stoppedTicks = 0;
  int ownedTicks = 0;
  runner.StartRoutine(dying.get(), Forever(dyingTicks));
  // With no owner, this routine is ended through its handle.
  RoutineHandle stopped = runner.StartRoutine(nullptr, Forever(stoppedTicks));
  runner.StartRoutine(&owner, Forever(ownedTicks));
  runner.StartRoutine(&owner, Forever(ownedTicks));
  engine.StepFrames(2);
  dying.reset();
  runner.StopRoutine(stopped);
  // Counts the two routines of this owner. They share one counter, so two frames give 2 * 3 = 6
  // ticks.
  EXPECT_EQ(runner.StopAllRoutines(owner), 2);
  engine.StepFrames(3);
  EXPECT_EQ(dyingTicks, 3);
  EXPECT_EQ(stoppedTicks, 3);
  EXPECT_EQ(ownedTicks, 6);
  EXPECT_EQ(runner.RunningCount(), 0);
}

// Counts destructions so the test sees the frame torn down (its locals destroyed).
struct Sentinel {
  int* destroyed;
  ~Sentinel() { ++*destroyed; }
};

Routine HoldsASentinel(int& destroyed, int& resumed) {
  Sentinel sentinel{&destroyed};
  // Far longer than the single 0.1 s frame the test steps, so the sentinel can die only because
  // the owner did.
  co_await WaitSeconds{10};
  ++resumed;
}

TEST_F(RoutineTest, ADeadOwnersRoutineIsDestroyedNotResumed) {
  auto dying = std::make_unique<Owner>();
  int destroyed = 0;
  int resumed = 0;
  runner.StartRoutine(dying.get(), HoldsASentinel(destroyed, resumed));
  dying.reset();
  engine.StepFrame();
  EXPECT_EQ(destroyed, 1);
  EXPECT_EQ(resumed, 0);
}

Routine Child(Journal& journal, const char* name, float seconds) {
  journal.Note(std::string(name) + ":begin");
  co_await WaitSeconds{seconds};
  journal.Note(std::string(name) + ":end");
}

Routine Parent(Journal& journal, RoutineRunner& runner, const Owner& owner) {
  // Awaiting a Routine directly runs it as part of this one: it begins in frame 0 and this body
  // goes on in the frame it ends, 2. The second child is started separately and awaited by handle,
  // from frame 2 to 5.
  co_await Child(journal, "awaited", 0.2f);
  journal.Note("after-awaited");
  RoutineHandle other = runner.StartRoutine(&owner, Child(journal, "other", 0.3f));
  co_await WaitForRoutine{other};
  journal.Note("after-other");
}

TEST_F(RoutineTest, WaitsForOtherRoutines) {
  runner.StartRoutine(&owner, Parent(journal, runner, owner));
  engine.StepFrames(8);
  EXPECT_EQ(journal.entries, (std::vector<std::string>{"awaited:begin@0", "awaited:end@2", "after-awaited@2",
                                                       "other:begin@2", "other:end@5", "after-other@5"}));
  EXPECT_EQ(runner.RunningCount(), 0);
}

// Takes the handle by reference because it is assigned only after StartRoutine returns. The first
// wait puts the stop after that assignment. The body then runs on to its next wait, so resumed
// ends at 1.
Routine StopsItself(RoutineRunner& runner, RoutineHandle& self, int& resumed) {
  co_await NextFrame{};
  runner.StopRoutine(self);
  ++resumed;
  co_await NextFrame{};
  ++resumed;
}

Routine Throws() {
  // Suspends first so that the exception arises during a frame step, not inside StartRoutine.
  co_await NextFrame{};
  throw std::runtime_error("broken");
}

TEST_F(RoutineTest, StoppingItselfAndThrowingEndOnlyThatRoutine) {
  LogCapture log;
  int resumed = 0;
  RoutineHandle self;
  self = runner.StartRoutine(&owner, StopsItself(runner, self, resumed));
  RoutineHandle thrower = runner.StartRoutine(&owner, Throws());
  engine.StepFrames(3);
  EXPECT_EQ(resumed, 1);
  EXPECT_FALSE(self.IsRunning());
  EXPECT_FALSE(thrower.IsRunning());
  EXPECT_TRUE(log.Contains(LogLevel::Error, "broken"));
}

TEST_F(RoutineTest, ARoutineNeverStartedIsJustDropped) {
  int destroyed = 0;
  int resumed = 0;
  { Routine unused = HoldsASentinel(destroyed, resumed); }
  EXPECT_EQ(destroyed, 0);  // the body never ran, so the sentinel never existed
  EXPECT_EQ(runner.RunningCount(), 0);
  EXPECT_FALSE(RoutineHandle{}.IsRunning());
  EXPECT_EQ(&RoutineRunner::Current(), &runner);
}

}  // namespace
}  // namespace host
