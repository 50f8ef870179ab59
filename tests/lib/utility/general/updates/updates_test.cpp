/*
 * Checks cooperative routines built on coroutines, from single steps up to whole frames. A yielder
 * lists the running routines, and each call to ProcessRoutines is one pass over that list;
 * pausing, finishing or failing takes a routine off it. Later tests let behaviours run their
 * routines through a headless harness and let routines destroy the objects, or the yielder, that
 * are running them. Most coroutines here report through references to a test's locals, so those
 * locals must outlive any further stepping.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "lib/utility/general/updates/tn_mono_helper.h"
#include "lib/utility/general/updates/tn_routine_yielder.h"
#include "tests/support/headless_harness.h"

using namespace Kovra::Utils::X5355;
using State = TNYieldInstruction::YieldStateType;

namespace {

// Counts before it yields, so each resume adds one. Running off the end takes a further resume:
// Steps(counter, 3) needs four passes to finish.
Enumerator Steps(int& counter, int steps) {
  for (int i = 0; i < steps; ++i) {
    ++counter;
    co_yield nullptr;
  }
}

Enumerator Yielding(std::any value) { co_yield value; }

// The first pass stops at the yield; the exception comes only when the second pass resumes the
// body.
Enumerator Failing() {
  co_yield nullptr;
  throw std::runtime_error("boom");
}

// The second log entry appears only once the wait on the child is over, so the length of the log
// tells how far the parent has got.
Enumerator Parent(std::shared_ptr<TNYieldInstruction> child, std::vector<std::string>& log) {
  log.push_back("parent before");
  co_yield child;
  log.push_back("parent after");
}

TEST(TNRoutineYielder, OneStepPerPassWhateverIsYielded) {
  TNRoutineYielder yielder;
  int counter = 0;
  // Starting lists the routine without stepping it; otherwise the counter would already be 2 after
  // the first pass.
  auto routine = yielder.StartRoutine(Steps(counter, 3));
  EXPECT_EQ(routine->State(), State::Running);
  for (int pass = 1; pass <= 3; ++pass) {
    yielder.ProcessRoutines();
    EXPECT_EQ(counter, pass);
  }
  // The third pass ends at the third yield, so the routine does not yet know that it is done. The
  // fourth pass leaves the loop and finishes it.
  EXPECT_EQ(routine->State(), State::Running);
  bool completed = false;
  routine->Completed().Add(host::Delegate<void()>::FromCallable(&completed, &completed, [&] { completed = true; }));
  yielder.ProcessRoutines();
  EXPECT_EQ(routine->State(), State::Finished);
  EXPECT_TRUE(completed);
  EXPECT_TRUE(yielder.Routines().empty());
}

TEST(TNRoutineYielder, StartAndStopOnlyFromTheirStates) {
  TNRoutineYielder yielder;
  int counter = 0;
  // With zero steps the body has no yield to stop at and ends in its first pass.
  auto routine = yielder.StartRoutine(Steps(counter, 0));
  yielder.ProcessRoutines();
  EXPECT_EQ(routine->State(), State::Finished);
  // Neither call has any effect on a finished routine, so its state stays Finished.
  routine->Start();
  routine->Stop();
  EXPECT_EQ(routine->State(), State::Finished);
  TansyRoutine idle(MakeRoutine(Steps(counter, 1)));
  // Stopping a routine that was never started leaves it at NotRunning instead of moving it to
  // Stopped.
  idle.Stop();
  EXPECT_EQ(idle.State(), State::NotRunning);
  EXPECT_THROW(idle.Reset(), System::NotImplementedException);
}

TEST(TNRoutineYielder, ErrorsAreCapturedNotRaised) {
  TNRoutineYielder yielder;
  auto routine = yielder.StartRoutine(Failing());
  bool caught = false;
  routine->CaughtException().Add(host::Delegate<void()>::FromCallable(&caught, &caught, [&] { caught = true; }));
  // The second of these passes makes the coroutine throw. The exception must not leave
  // ProcessRoutines; it is stored in the routine, which changes state and drops off the list.
  yielder.ProcessRoutines();
  yielder.ProcessRoutines();
  EXPECT_EQ(routine->State(), State::CaughtException);
  EXPECT_TRUE(caught);
  EXPECT_TRUE(routine->Exception());
  EXPECT_TRUE(yielder.Routines().empty());
}

TEST(TNRoutineYielder, NestedInstructionsAreWaitedOnAndFollowTheParentsState) {
  TNRoutineYielder yielder;
  int counter = 0;
  std::vector<std::string> log;
  // Made but not started: the child is never in the yielder's own list and gets its steps only
  // through the parent that yields it.
  auto child = std::make_shared<TansyRoutine>(MakeRoutine(Steps(counter, 2)));
  auto parent = yielder.StartRoutine(Parent(child, log));
  yielder.ProcessRoutines();  // parent yields the child
  EXPECT_EQ(counter, 0);
  // Pausing the parent takes it off the list and pauses the child it waits on; resuming brings
  // both back.
  parent->Pause();
  EXPECT_EQ(child->State(), State::Paused);
  EXPECT_TRUE(yielder.Routines().empty());
  parent->Resume();
  EXPECT_EQ(child->State(), State::Running);
  yielder.ProcessRoutines();
  yielder.ProcessRoutines();
  EXPECT_EQ(counter, 2);
  // The child has made both steps but has not ended yet, so the parent is still waiting.
  EXPECT_EQ(log.size(), 1u);
  yielder.ProcessRoutines();  // the child ends and the parent resumes in the same call
  EXPECT_EQ(log, (std::vector<std::string>{"parent before", "parent after"}));

  auto other = std::make_shared<TansyRoutine>(MakeRoutine(Steps(counter, 5)));
  auto stopper = yielder.StartRoutine(Parent(other, log));
  yielder.ProcessRoutines();
  // Stopping carries over to the yielded instruction in the same way as pausing.
  stopper->Stop();
  EXPECT_EQ(other->State(), State::Stopped);
}

TEST(TNRoutineYielder, ListedAndYieldedInstructionIsSteppedTwice) {
  TNRoutineYielder yielder;
  int counter = 0;
  std::vector<std::string> log;
  auto shared = yielder.StartRoutine(Steps(counter, 10));
  yielder.StartRoutine(Parent(shared, log));
  yielder.ProcessRoutines();  // shared steps once, the parent starts waiting
  yielder.ProcessRoutines();  // shared steps as listed and as yielded
  // One step in the first pass and two in the second make 3.
  EXPECT_EQ(counter, 3);
}

TEST(TNRoutineYielder, PausedThenResumedGoesLast) {
  TNRoutineYielder yielder;
  int a = 0, b = 0;
  auto first = yielder.StartRoutine(Steps(a, 10));
  auto second = yielder.StartRoutine(Steps(b, 10));
  // Pausing removes the entry and resuming appends it, so the first routine ends up behind the
  // second.
  first->Pause();
  first->Resume();
  ASSERT_EQ(yielder.Routines().size(), 2u);
  EXPECT_EQ(yielder.Routines()[0].get(), second.get());
  EXPECT_EQ(yielder.Routines()[1].get(), first.get());
}

TEST(TNRoutineYielder, ASelfPausingEntryMakesTheNextWait) {
  TNRoutineYielder yielder;
  std::shared_ptr<TansyRoutine> self;
  int other = 0;
  // Takes the address of the variable because self is assigned only after StartRoutine returns.
  // The body first runs in a pass, when the pointer is already filled in.
  auto pausing = [](std::shared_ptr<TansyRoutine>* me) -> Enumerator {
    (*me)->Pause();
    co_yield nullptr;
  };
  self = yielder.StartRoutine(pausing(&self));
  yielder.StartRoutine(Steps(other, 5));
  // The first entry leaves the list in the middle of the pass, and the entry after it is not
  // stepped until the next one.
  yielder.ProcessRoutines();
  EXPECT_EQ(other, 0);
  yielder.ProcessRoutines();
  EXPECT_EQ(other, 1);
}

// A related pair of types: a shared pointer to Derived converts to one to Base in plain C++, which
// shows that the capture below does no such conversion.
struct Base {
  virtual ~Base() = default;
};
struct Derived : Base {};

TEST(TansyRoutineOf, CapturesOnlyValuesOfExactlyTheType) {
  TNRoutineYielder yielder;
  int got = 0;
  auto callback = host::Delegate<void(const int&)>::FromCallable(&got, &got, [&](const int& v) { got = v; });
  auto typed = yielder.StartRoutine<int>(MakeRoutine(Yielding(std::any(42))), callback);
  yielder.ProcessRoutines();
  // The first pass yields the value, the second lets the routine finish.
  yielder.ProcessRoutines();
  EXPECT_EQ(typed->Value(), 42);
  EXPECT_EQ(got, 42);
  // std::any matches the exact stored type only. It holds a pointer to Derived, so nothing is
  // captured; the routine still finishes normally and its value stays null.
  auto derived = yielder.StartRoutine<std::shared_ptr<Base>>(
      MakeRoutine(Yielding(std::any(std::make_shared<Derived>()))));
  yielder.ProcessRoutines();
  yielder.ProcessRoutines();
  EXPECT_EQ(derived->State(), State::Finished);
  EXPECT_EQ(derived->Value(), nullptr);
  auto failing = yielder.StartRoutine<int>(MakeRoutine(Failing()));
  yielder.ProcessRoutines();
  yielder.ProcessRoutines();
  // Asking a failed routine for its value throws the stored exception again.
  EXPECT_THROW(failing->Value(), std::runtime_error);
}

TEST(TNRoutineYielder, NotRunningIsRejectedByTheListUpkeep) {
  TNRoutineYielder yielder;
  int counter = 0;
  TansyRoutine idle(MakeRoutine(Steps(counter, 1)));
  try {
    // Calls the list upkeep directly, with the one state here that it rejects, and expects the
    // error to name the offending argument.
    yielder.RoutineOnStateChanged(idle, State::NotRunning);
    FAIL();
  } catch (const System::ArgumentOutOfRangeException& e) {
    EXPECT_EQ(e.ParamName(), "newState");
  }
}

class Behaviour : public TansyBehaviour {
 public:
  int counter = 0;
  std::vector<std::string> order;
  bool startInUpdate = false;

 protected:
  void TansyUpdate() override {
    order.push_back("update");
    if (startInUpdate) {
      // Cleared before starting, so later frames do not add more routines that would raise the
      // same counter.
      startInUpdate = false;
      StartTansyRoutine(Steps(counter, 3));
    }
  }
};

TEST(TansyBehaviour, RoutinesStartedInUpdateStepInTheSameFrame) {
  test_support::HeadlessHarness harness;
  auto& behaviour = harness.Scene().CreateObject("b").AddComponent<Behaviour>();
  behaviour.startInUpdate = true;
  harness.Step();
  // The update runs before the frame's pass over the routines, so a routine started there already
  // gets its first step.
  EXPECT_EQ(behaviour.counter, 1);
  harness.Step();
  EXPECT_EQ(behaviour.counter, 2);
}

// The Ref is held by value in the coroutine's frame. The object destroyed may be the one whose
// behaviour is stepping this very coroutine, and the body still runs on to its yield afterwards.
Enumerator Destroying(host::Ref<host::SceneObject> target) {
  if (host::SceneObject* object = target.Get()) object->GetScene().DestroyImmediate(*object);
  co_yield nullptr;
}

// The first routine of the behaviour on "own" destroys, at once, its own object, the
// sibling or the parent; the own behaviour's second routine and the sibling's routine
// count their steps.
TEST(TansyBehaviour, ARoutineMayDestroyItsOwnObjectItsSiblingOrItsParent) {
  struct Case {
    const char* victim;
    int laterSteps;
    int siblingSteps;
  };
  // Expected steps after one frame. Destroying "own" ends its second routine but leaves the
  // sibling's one step; destroying "sibling" does the reverse; destroying "parent" takes both
  // children and so both counts stay 0.
  for (const Case& c : {Case{"own", 0, 1}, Case{"sibling", 1, 0}, Case{"parent", 0, 0}}) {
    SCOPED_TRACE(c.victim);
    test_support::HeadlessHarness harness;
    host::Scene& scene = harness.Scene();
    auto& parent = scene.CreateObject("parent");
    auto& own = scene.CreateObject("own", &parent);
    auto& sibling = scene.CreateObject("sibling", &parent);
    auto& behaviour = own.AddComponent<Behaviour>();
    auto& other = sibling.AddComponent<Behaviour>();
    const std::string victim = c.victim;
    host::SceneObject& target = victim == "own" ? own : victim == "sibling" ? sibling : parent;
    int later = 0, siblingSteps = 0;
    behaviour.StartTansyRoutine(Destroying(&target));
    behaviour.StartTansyRoutine(Steps(later, 5));
    other.StartTansyRoutine(Steps(siblingSteps, 5));
    harness.Step();
    EXPECT_EQ(later, c.laterSteps);
    EXPECT_EQ(siblingSteps, c.siblingSteps);
    // Ends the remaining routines while the counters they refer to still exist. In the parent case
    // the reference already dangles and must not be used.
    if (victim != "parent") scene.DestroyImmediate(parent);
  }
}

TEST(TNRoutineYielder, APassEndsWhenARoutineDestroysTheYielder) {
  auto yielder = std::make_unique<TNRoutineYielder>();
  int later = 0;
  // Takes the owning pointer by reference, so that resetting it deletes the yielder in the middle
  // of its own pass.
  auto dropping = [](std::unique_ptr<TNRoutineYielder>& owner) -> Enumerator {
    owner.reset();
    co_yield nullptr;
  };
  yielder->StartRoutine(dropping(yielder));
  yielder->StartRoutine(Steps(later, 3));
  // The pass has to notice that its yielder is gone and end there, without touching the list or
  // stepping the second routine.
  yielder->ProcessRoutines();
  EXPECT_EQ(yielder, nullptr);
  EXPECT_EQ(later, 0);
}

TEST(TNMonoHelper, OneHelperRepublishingTheMoments) {
  test_support::HeadlessHarness harness;
  TNMonoHelperConcrete* helper = TNMonoHelper::HelperSceneObject();
  ASSERT_NE(helper, nullptr);
  EXPECT_EQ(TNMonoHelper::HelperSceneObject(), helper);
  EXPECT_EQ(helper->Object().Name(), "Tansy Mono Helper");
  int frames = 0, seconds = 0, pauses = 0;
  helper->OnUpdateFrame().Add(host::Delegate<void()>::FromCallable(&frames, &frames, [&] { ++frames; }));
  helper->EverySecond().Add(host::Delegate<void()>::FromCallable(&seconds, &seconds, [&] { ++seconds; }));
  // Only the change to paused is counted; a resume also arrives here, with false.
  helper->ApplicationPause().Add(host::Delegate<void(bool)>::FromCallable(&pauses, &pauses, [&](bool p) {
    if (p) ++pauses;
  }));
  harness.StepSeconds(2.5f);
  // Only a lower bound, so the check does not hang on the exact number of frames in 2.5 seconds.
  EXPECT_GE(frames, 140);
  EXPECT_EQ(seconds, 3);  // at 0.1 s, 1.1 s and 2.1 s
  harness.Engine().SetApplicationPaused(true);
  EXPECT_EQ(pauses, 1);
  harness.Scene().Destroy(helper->Object());
  // Destroy is deferred, so a frame must pass before the helper is really gone. The next request
  // then has to create a new one instead of returning the dead pointer.
  harness.Step();
  TNMonoHelperConcrete* fresh = TNMonoHelper::HelperSceneObject();
  ASSERT_NE(fresh, nullptr);
  EXPECT_EQ(fresh->Object().Name(), "Tansy Mono Helper");
  EXPECT_TRUE(fresh->Object().IsPersistent());
}

}  // namespace
