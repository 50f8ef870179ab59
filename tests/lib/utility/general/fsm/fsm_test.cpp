/*
 * Tests for a state machine that finds its handlers by name, a countdown timer and a 32-bit flag
 * set. Walker appends a line to a list from each handler, so the tests compare the order of calls
 * and not just the state reached. The timer is fed time steps by hand, so no real clock is
 * involved. The flag test works on raw bit values and on the line that DebugPrintFlag logs.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "host/errors/exceptions.h"
#include "host/log/log.h"
#include "lib/utility/general/fsm/finite_state_machine.h"
#include "lib/utility/general/fsm/flags.h"
#include "lib/utility/general/fsm/timer.h"

namespace Kovra::Utils::X32556 {
namespace {

class Walker : public FiniteStateMachine {
 public:
  Walker() : FiniteStateMachine("walker") {
    RegisterMethod<&Walker::A_OnEnter>("A_OnEnter", this);
    RegisterMethod<&Walker::A_OnExit>("A_OnExit", this);
    RegisterMethod<&Walker::B_OnEnter>("B_OnEnter", this);
    RegisterMethod<&Walker::Run_OnUpdate>("Run_OnUpdate", this);
    RegisterMethod<&Walker::Run_OnLateUpdate>("Run_OnLateUpdate", this);
    // Adding a state looks up the handlers named after it, which is why a clash of names throws
    // from AddNewState further down. The methods therefore have to be registered first.
    AddNewState("A");
    AddNewState("B");
    AddNewState("Run");
  }
  void A_OnEnter() { calls.push_back("A enter"); }
  void A_OnExit() { calls.push_back("A exit"); }
  void B_OnEnter() { calls.push_back("B enter"); }
  void Run_OnUpdate() { calls.push_back("Run update"); }
  void Run_OnLateUpdate() { calls.push_back("Run late"); }

  std::vector<std::string> calls;
};

TEST(FiniteStateMachineTest, HandlersBoundByNameRunOnTransitionsAndTicks) {
  Walker fsm;
  // No state is current before the first TriggerState, so both ticks run nothing.
  fsm.Tick();
  fsm.LateTick();
  EXPECT_FALSE(fsm.IsInState("A"));
  EXPECT_TRUE(fsm.calls.empty());

  fsm.TriggerState("A");
  fsm.TriggerState("B");
  // Triggering the current state enters it again, hence the second "B enter". B has no exit
  // handler, so nothing is recorded between the two.
  fsm.TriggerState("B");
  EXPECT_EQ(fsm.calls, (std::vector<std::string>{"A enter", "A exit", "B enter", "B enter"}));
  EXPECT_TRUE(fsm.IsInState("B"));

  fsm.calls.clear();
  fsm.TriggerState("Run");  // no Run_OnEnter: entering runs nothing
  fsm.Tick();
  fsm.Tick();
  fsm.LateTick();
  EXPECT_EQ(fsm.calls, (std::vector<std::string>{"Run update", "Run update", "Run late"}));
}

TEST(FiniteStateMachineTest, UnknownDuplicateAndAmbiguousStatesFail) {
  Walker fsm;
  fsm.TriggerState("A");
  fsm.calls.clear();
  EXPECT_THROW(fsm.TriggerState("Nowhere"), System::KeyNotFoundException);
  EXPECT_EQ(fsm.calls, std::vector<std::string>{"A exit"});  // the exit ran before the look-up
  // A failed transition is not rolled back: A stays current although its exit handler has run, and
  // its enter handler is not run again.
  EXPECT_TRUE(fsm.IsInState("A"));
  EXPECT_THROW(fsm.AddNewState("A"), System::ArgumentException);

  class Overloaded : public FiniteStateMachine {
   public:
    Overloaded() {
      // Registration accepts both methods under one name; the clash surfaces when a state needing
      // that name is added.
      RegisterMethod("S_OnEnter", [] {});
      RegisterMethod("S_OnEnter", [] {});
    }
  } overloaded;
  EXPECT_THROW(overloaded.AddNewState("S"), System::AmbiguousMatchException);
}

TEST(TimerTest, CountsDownToDoneAndStaysAtZero) {
  Timer timer;
  // A timer that was not started reads as fully elapsed, although IsStarted is false.
  EXPECT_FLOAT_EQ(timer.TimeLeftPercent(), 0.0f);
  EXPECT_FLOAT_EQ(timer.ElapsedPercent(), 1.0f);
  EXPECT_FALSE(timer.IsStarted());
  timer.Start(2.0f);
  // Three steps leave 0.5 of 2.0 and the fourth lands exactly on 0, since 0.5 has an exact binary
  // form.
  for (int i = 0; i < 3; ++i) timer.Tick(0.5f);
  EXPECT_FALSE(timer.IsDone());
  timer.Tick(0.5f);
  EXPECT_TRUE(timer.IsDone());
  timer.Tick(0.5f);
  EXPECT_EQ(timer.TimeLeft(), 0.0f);
  // The timer already stood at 0 before this tick, so the previous value is 0 as well.
  EXPECT_EQ(timer.PreviousTimeLeft(), 0.0f);
  timer.AddTime(5.0f);
  EXPECT_FLOAT_EQ(timer.TimeLeft(), 2.0f);  // never above the duration
  // Stopping finishes the countdown but does not make the timer count as unstarted.
  timer.Stop();
  EXPECT_TRUE(timer.IsStarted());
  EXPECT_TRUE(timer.IsDone());
}

TEST(TimerTest, JustPassedMarksTheTickThatCrossedThem) {
  Timer timer;
  timer.Start(10.0f);
  timer.Tick(6.8f);  // 3.2 left
  timer.Tick(0.3f);  // 2.9 left (float arithmetic: just about)
  struct Case {
    float mark;
    bool expected;
  };
  // A mark has been passed when it lies between the time left before the last tick (about 3.2) and
  // after it (about 2.9), the lower end included.
  for (const Case c : {Case{3.0f, true}, Case{timer.TimeLeft(), true}, Case{3.2f + 0.001f, false},
                       Case{2.0f, false}}) {
    EXPECT_EQ(timer.JustPassed(c.mark), c.expected) << c.mark;
  }
  // 7.0 elapsed of 10 is 3.0 left, crossed by the last tick; 6.0 elapsed is 4.0 left, crossed by
  // the tick before.
  EXPECT_TRUE(timer.JustPassedTimeElapsed(7.0f));
  EXPECT_FALSE(timer.JustPassedTimeElapsed(6.0f));

  timer.SetPaused(true);
  timer.Tick(1.0f);
  EXPECT_TRUE(timer.JustPassed(3.0f));  // a paused tick changes nothing
  EXPECT_FLOAT_EQ(timer.TimeLeftPercentAccelerated(2.0f), (timer.TimeLeft() / 10.0f) * (timer.TimeLeft() / 10.0f));
}

TEST(FlagsTest, BitNumbersWrapAndPrintMostSignificantFirst) {
  Flags flags;
  // Bit numbers wrap at 32: 35 becomes 3, and 1 << 3 is 8.
  flags.SetFlag(35);
  EXPECT_EQ(flags.FlagValue(), 8u);
  EXPECT_TRUE(flags.GetFlag(3));
  flags.SetFlag(3, false);
  EXPECT_EQ(flags.FlagValue(), 0u);
  flags.SetAllFlags();
  flags.ClearFlag(31);
  EXPECT_EQ(flags.FlagValue(), 0x7FFFFFFFu);
  Flags other;
  other.SetFlags(0x80000000u);
  // Setting from another Flags merges the bits instead of replacing them: 0x7FFFFFFF | 0x80000000
  // gives all ones.
  flags.SetFlags(other);
  EXPECT_EQ(flags.FlagValue(), 0xFFFFFFFFu);

  host::LogCapture log;
  Flags::DebugPrintFlag(5);
  ASSERT_EQ(log.Entries().size(), 1u);
  // 5 is 101 in binary, padded on the left to 32 digits.
  EXPECT_EQ(log.Entries()[0].message, std::string(29, '0') + "101");
}

}  // namespace
}  // namespace Kovra::Utils::X32556
