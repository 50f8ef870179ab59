/*
 * Checks the life cycle of transitions and how composites pass begin, finish and interrupt between
 * parent and children. Null transitions end inside Begin, so tests built on them need no clock and
 * see a whole sequence in one call. Waits on the hand-ticked clock stay running until a tick,
 * which lets other tests interrupt or drop a composite halfway. Most order checks compare an
 * EventLog with the exact list expected.
 */
#include <gtest/gtest.h>

#include "host/log/log.h"
#include "lib/utility/runtime/transitions/composite_transition.h"
#include "lib/utility/runtime/transitions/transition.h"
#include "tests/lib/utility/runtime/transitions/transition_fixture.h"

namespace Kovra::Utils::X7782::Trans {
namespace {

using Log = std::vector<std::string>;

TEST(TransitionCore, NullTransitionBeginsAndFinishesInsideBegin) {
  auto t = std::make_shared<NullTransition>();
  EventLog log;
  log.Watch(*t, "n");
  t->Begin();
  EXPECT_EQ(log.entries, (Log{"n:Began", "n:Finished"}));
  EXPECT_TRUE(t->IsBegan() && t->IsFinished() && t->IsCleanedUp());
  EXPECT_FALSE(t->IsInterrupted());
}

// The wrapped wait needs 5 seconds and the clock is never ticked, yet the wrapper finishes inside
// Begin. The wait is still begun, between the wrapper's two events. Interrupting the wrapper after
// it has finished no longer reaches the wait, which is left running.
TEST(TransitionCore, InstantCompleteFinishesWhateverTheWrappedOneDoes) {
  host::Engine engine;
  auto clock = &engine.GetScene().CreateObject("clock").AddComponent<ManualClock>();
  auto wait = std::make_shared<TimeBasedTransition>(clock, 5.0f, TimeBasedTransition::PlaybackMode::Once);
  auto wrapper = std::make_shared<InstantCompleteTransition>(wait);
  EXPECT_EQ(wait->Parent(), wrapper.get());
  EventLog log;
  log.Watch(*wrapper, "w");
  log.Watch(*wait, "x");
  wrapper->Begin();
  EXPECT_EQ(log.entries, (Log{"w:Began", "x:Began", "w:Finished"}));
  wrapper->Interrupt();
  EXPECT_FALSE(wait->IsInterrupted());
}

// Adding the same handler twice registers it twice and one Remove takes away one registration, so
// 2 - 1 leaves a single call. The second half shows that Interrupt works on a transition that
// never began, without marking it as begun.
TEST(TransitionCore, HandlersFollowTheEventRules) {
  auto t = std::make_shared<NullTransition>();
  int calls = 0;
  static constexpr char kTag = 0;
  auto handler = Transition::Handler::FromCallable(&calls, &kTag,
                                                   [&](Transition&, const Transition::TransitionEventArgs&) { ++calls; });
  t->Finished().Add(handler);
  t->Finished().Add(handler);
  t->Finished().Remove(handler);
  t->Began().Remove(handler);  // never added: nothing happens
  t->Begin();
  EXPECT_EQ(calls, 1);

  auto never = std::make_shared<NullTransition>();
  never->Interrupt();
  EXPECT_TRUE(never->IsInterrupted());
  EXPECT_FALSE(never->IsBegan());
}

// With no child whose end could complete them, both composites have to finish by themselves inside
// Begin.
TEST(CompositeTransitions, EmptyCompositesFinishAtOnce) {
  auto serial = std::make_shared<SerialTransition>(std::vector<TransitionPtr>{});
  auto parallel = std::make_shared<ParallelTransition>(std::vector<TransitionPtr>{});
  serial->Begin();
  parallel->Begin();
  EXPECT_TRUE(serial->IsFinished());
  EXPECT_TRUE(parallel->IsFinished());
}

// Each null child finishes inside its own Begin, so the serial starts the next one in the same
// call stack. The serial's Finished comes after the last child's, and the whole list is filled
// before Begin returns.
TEST(CompositeTransitions, SerialOfNullsRunsInOrder) {
  std::vector<TransitionPtr> children{std::make_shared<NullTransition>(), std::make_shared<NullTransition>(),
                                      std::make_shared<NullTransition>()};
  auto serial = std::make_shared<SerialTransition>(children);
  EventLog log;
  log.Watch(*serial, "s");
  for (int i = 0; i < 3; ++i) log.Watch(*children[static_cast<size_t>(i)], std::to_string(i + 1));
  serial->Begin();
  EXPECT_EQ(log.entries, (Log{"s:Began", "1:Began", "1:Finished", "2:Began", "2:Finished", "3:Began", "3:Finished",
                              "s:Finished"}));
}

// Both children end inside Begin, so the serial is already finished when the last outside pointer
// is reset. The expired weak pointer shows that the handlers linking serial and children leave no
// reference cycle behind.
TEST(CompositeTransitions, SerialKeptAliveOnlyByItsOwnEventsStillCompletes) {
  bool finished = false;
  {
    std::weak_ptr<Transition> weak;
    auto serial = std::make_shared<SerialTransition>(
        std::vector<TransitionPtr>{std::make_shared<NullTransition>(), std::make_shared<NullTransition>()});
    weak = serial;
    static constexpr char kTag = 0;
    serial->Finished().Add(Transition::Handler::FromCallable(
        &finished, &kTag, [&](Transition&, const Transition::TransitionEventArgs&) { finished = true; }));
    serial->Begin();
    serial.reset();
    EXPECT_TRUE(weak.expired());
  }
  EXPECT_TRUE(finished);
}

// The serial reports its own interrupt before passing it to the running child. The 2 second tick
// would be long enough for both waits, so b staying unbegun shows that the sequence has really
// stopped.
TEST_F(TweenFactoryFixture, InterruptingASerialInterruptsItselfFirstThenTheRunningChild) {
  auto a = TweenFactory::Wait(&Clock(), 1.0f);
  auto b = TweenFactory::Wait(&Clock(), 1.0f);
  auto serial = std::make_shared<SerialTransition>(std::vector<TransitionPtr>{a, b});
  EventLog log;
  log.Watch(*serial, "s");
  log.Watch(*a, "a");
  log.Watch(*b, "b");
  serial->Begin();
  serial->Interrupt();
  EXPECT_EQ(log.entries, (Log{"s:Began", "a:Began", "s:Interrupted", "a:Interrupted"}));
  Tick(2.0f);
  EXPECT_FALSE(b->IsBegan());
}

// The interrupt travels upwards from a to the parallel and then down to b. Child a is not watched,
// so its own events are absent from the log. The null child had finished before the interrupt and
// keeps that state, since only running siblings are interrupted.
TEST_F(TweenFactoryFixture, AnInterruptedChildInterruptsTheParallelAndItsRunningSiblings) {
  auto done = std::make_shared<NullTransition>();
  auto a = TweenFactory::Wait(&Clock(), 1.0f);
  auto b = TweenFactory::Wait(&Clock(), 1.0f);
  auto parallel = std::make_shared<ParallelTransition>(std::vector<TransitionPtr>{done, a, b});
  EventLog log;
  log.Watch(*parallel, "p");
  log.Watch(*b, "b");
  parallel->Begin();
  a->Interrupt();
  EXPECT_EQ(log.entries, (Log{"p:Began", "b:Began", "p:Interrupted", "b:Interrupted"}));
  EXPECT_TRUE(done->IsFinished());
  EXPECT_FALSE(done->IsInterrupted());
  // Detached: a later end of a child no longer reaches the parallel.
  log.entries.clear();
  // Finish still raises b's own event after the interrupt, so a parallel that was still listening
  // would show up in the log here.
  b->Finish();
  EXPECT_EQ(log.entries, (Log{"b:Finished"}));
}

// No outside owner holds the serial once the block ends, and the first wait was only ever handed
// to the serial. Both must survive for the second wait to begin. When the second wait ends, the
// last reference goes and the weak pointer expires.
TEST_F(TweenFactoryFixture, ADroppedRunningSerialCarriesOnWithItsChildren) {
  auto second = TweenFactory::Wait(&Clock(), 1.0f);
  std::weak_ptr<Transition> serialAlive;
  {
    auto serial = std::make_shared<SerialTransition>(std::vector<TransitionPtr>{TweenFactory::Wait(&Clock(), 1.0f), second});
    serialAlive = serial;
    serial->Begin();
  }
  EXPECT_FALSE(serialAlive.expired());
  Tick(1.0f);
  EXPECT_TRUE(second->IsBegan());
  Tick(1.0f);
  EXPECT_TRUE(second->IsFinished());
  EXPECT_TRUE(serialAlive.expired());
}

// The capture has to exist before the second composite is built, as the warning comes from that
// constructor. The message names the type of the earlier parent, while Parent() already points to
// the newer one: the last composite wins.
TEST(CompositeTransitions, MovingAChildToASecondCompositeWarns) {
  host::LogCapture capture;
  auto child = std::make_shared<NullTransition>();
  auto first = std::make_shared<SerialTransition>(std::vector<TransitionPtr>{child});
  auto second = std::make_shared<ParallelTransition>(std::vector<TransitionPtr>{child});
  EXPECT_TRUE(capture.Contains(host::LogLevel::Warning,
                               "You have already added this Transition to another composite transition: "
                               "Kovra::Utils::X7782::Trans::SerialTransition"));
  EXPECT_EQ(child->Parent(), second.get());
}

}  // namespace
}  // namespace Kovra::Utils::X7782::Trans
