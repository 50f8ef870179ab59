/*
 * Checks time-driven transitions from the clock's listener list up to the views that animate a
 * changing value. A tick passes scaled time to its listeners, a time-based transition turns that
 * into normalised time, and an easer maps it to the value written to an object. Tests on the
 * fixture move this chain with Tick. StepFrame is needed as well where tween outputs are replaced
 * or removed, because that happens at the end of a frame.
 */
#include <gtest/gtest.h>

#include "host/errors/exceptions.h"
#include "lib/utility/runtime/transitions/composite_transition.h"
#include "lib/utility/runtime/transitions/subject.h"
#include "tests/lib/utility/runtime/transitions/transition_fixture.h"

namespace Kovra::Utils::X7782::Trans {
namespace {

using Mode = TimeBasedTransition::PlaybackMode;
using G7782::TweenClock;

// Handlers are bound to the address of a Recorder, so one must not move or go away while a clock
// may still call it.
struct Recorder {
  std::vector<float> calls;
  void Tick(float dt) { calls.push_back(dt); }
};

// One listener removes itself and adds another while the clock is walking its list. Neither change
// may skip or repeat the listeners around it: first and second each get a single call. They
// receive 0.2 * 0.5 = 0.1, whereas CurrentTime advances by the unscaled 0.2.
TEST(TweenClockListeners, ChangesDuringATickFollowTheDeferralRules) {
  host::Engine engine;
  auto& clock = engine.GetScene().CreateObject("c").AddComponent<ManualClock>();
  Recorder first, second, added;
  static constexpr char kSelf = 0;
  TweenClock::TickHandler self;
  int selfCalls = 0;
  // The lambda captures self by reference because the handler it has to remove is assigned only
  // after the lambda has been created.
  self = TweenClock::TickHandler::FromCallable(&selfCalls, &kSelf, [&](float) {
    ++selfCalls;
    clock.RemoveTicked(self);
    clock.AddTicked(TweenClock::TickHandler::Bind<&Recorder::Tick>(&added));
  });
  clock.AddTicked(TweenClock::TickHandler::Bind<&Recorder::Tick>(&first));
  clock.AddTicked(self);
  clock.AddTicked(TweenClock::TickHandler::Bind<&Recorder::Tick>(&second));
  clock.SetTimeScale(0.5f);
  clock.OnTick(0.2f);
  EXPECT_EQ(selfCalls, 1);
  EXPECT_EQ(first.calls, (std::vector<float>{0.1f}));
  EXPECT_EQ(second.calls, (std::vector<float>{0.1f}));
  EXPECT_EQ(added.calls, (std::vector<float>{0.1f}));  // added mid-tick, called in that tick
  EXPECT_FLOAT_EQ(clock.CurrentTime(), 0.2f);
  // The self-removing listener is gone by now, so it neither counts again nor adds a second
  // registration of the added recorder.
  clock.OnTick(0.2f);
  EXPECT_EQ(selfCalls, 1);

  host::LogCapture capture;
  // A freshly bound handler matches the one added earlier, so equality rests on the target and
  // method, not on the handler object. The first removal is therefore silent, and the second finds
  // nothing and warns.
  auto handler = TweenClock::TickHandler::Bind<&Recorder::Tick>(&first);
  clock.RemoveTicked(handler);
  EXPECT_EQ(capture.Count(host::LogLevel::Warning), 0u);
  clock.RemoveTicked(handler);
  EXPECT_TRUE(capture.Contains(host::LogLevel::Warning, "Trying to remove a listener that's not in the list."));
}

// Each tick moves the time by tick / duration, and a step past an end is cut off there, not
// carried over. Ping with 0.6 goes 0.6, 1.0 (not 1.2), back to 0.4, 0.0, then up to 0.6. Cycle
// drops the excess too: 1.2 restarts at 0.0, not at 0.2. Reverse starts from 1 and finishes at 0.
TEST_F(TweenFactoryFixture, PlaybackModesStepTheNormalisedTime) {
  struct Case {
    const char* name;
    Mode mode;
    float duration;
    float tick;
    std::vector<float> times;
    int finishesAfter;  // 0: never
  };
  const Case cases[] = {
      {"Once", Mode::Once, 2.0f, 0.5f, {0.25f, 0.5f, 0.75f, 1.0f}, 4},
      {"OnceBigTick", Mode::Once, 2.0f, 5.0f, {1.0f}, 1},
      {"Reverse", Mode::Reverse, 1.0f, 0.5f, {0.5f, 0.0f}, 2},
      {"Ping", Mode::Ping, 1.0f, 0.6f, {0.6f, 1.0f, 0.4f, 0.0f, 0.6f}, 0},
      {"Cycle", Mode::Cycle, 1.0f, 0.6f, {0.6f, 0.0f, 0.6f}, 0},
  };
  for (const Case& c : cases) {
    auto t = std::make_shared<TimeBasedTransition>(&Clock(), c.duration, c.mode);
    t->Begin();
    for (size_t i = 0; i < c.times.size(); ++i) {
      Tick(c.tick);
      EXPECT_NEAR(t->NormalizedTime(), c.times[i], 1e-6f) << c.name << " tick " << i + 1;
      // The index starts at 0 and finishesAfter counts ticks from 1, hence the + 1. The check runs
      // after each tick, so finishing too early fails as well as finishing too late.
      EXPECT_EQ(t->IsFinished(), c.finishesAfter != 0 && static_cast<int>(i) + 1 >= c.finishesAfter)
          << c.name << " tick " << i + 1;
    }
    // All cases share one clock, and Ping and Cycle do not end by themselves. Without this they
    // would stay attached and be stepped by the ticks of later cases.
    t->Interrupt();
  }
}

// Reverse normally ends at 0, but a zero duration reports 1 whatever the direction.
TEST_F(TweenFactoryFixture, ZeroDurationFinishesInsideBeginAtTimeOne) {
  auto t = std::make_shared<TimeBasedTransition>(&Clock(), 0.0f, Mode::Reverse);
  t->Begin();
  EXPECT_TRUE(t->IsFinished());
  EXPECT_EQ(t->NormalizedTime(), 1.0f);
}

// Two ticks of 0.25 at scale 2 add up to 0.25 * 2 * 2 = 1.0, exactly the length of the wait.
TEST_F(TweenFactoryFixture, ClockTimeScaleSpeedsTheTransition) {
  Clock().SetTimeScale(2.0f);
  auto t = TweenFactory::Wait(&Clock(), 1.0f);
  t->Begin();
  Tick(0.25f, 2);
  EXPECT_TRUE(t->IsFinished());
}

// Once begun, the transition may be dropped by its caller: the clock's listener holds it. Ending
// detaches that listener, which frees the transition.
TEST_F(TweenFactoryFixture, ARunningTransitionIsKeptAliveByItsClockUntilItEnds) {
  std::weak_ptr<Transition> weak;
  {
    auto t = TweenFactory::Wait(&Clock(), 1.0f);
    weak = t;
    t->Begin();
  }
  EXPECT_FALSE(weak.expired());
  Tick(1.0f);
  EXPECT_TRUE(weak.expired());
}

TEST_F(TweenFactoryFixture, PauseDetachesFromTheClock) {
  auto t = TweenFactory::Wait(&Clock(), 1.0f);
  t->Begin();
  Tick(0.25f);
  t->Pause();
  Tick(0.5f);
  EXPECT_FLOAT_EQ(t->NormalizedTime(), 0.25f);
  t->Resume();
  Tick(0.5f);
  EXPECT_FLOAT_EQ(t->NormalizedTime(), 0.75f);
}

TEST_F(TweenFactoryFixture, WaitWithoutAClockIsRefused) {
  EXPECT_THROW(TweenFactory::Wait(nullptr, 1.0f), System::ArgumentNullException);
}

// Lower priorities run first. For 2, 0, 2, 1 the serial holds list[1], list[3] and then a parallel
// of list[0] and list[2] in their input order. A priority used once is placed in the serial
// directly, without a parallel around it, and an empty list yields a null transition instead of a
// null pointer.
TEST_F(TweenFactoryFixture, PriorityTransitionGroupsByPriority) {
  std::vector<TransitionPtr> list;
  for (int priority : {2, 0, 2, 1}) {
    list.push_back(std::make_shared<NullTransition>());
    list.back()->SetPriority(priority);
  }
  auto serial = std::dynamic_pointer_cast<SerialTransition>(TweenFactory::PriorityTransition(list));
  ASSERT_TRUE(serial);
  ASSERT_EQ(serial->Transitions().size(), 3u);
  EXPECT_EQ(serial->Transitions()[0], list[1]);
  EXPECT_EQ(serial->Transitions()[1], list[3]);
  auto parallel = std::dynamic_pointer_cast<ParallelTransition>(serial->Transitions()[2]);
  ASSERT_TRUE(parallel);
  EXPECT_EQ(parallel->Transitions(), (std::vector<TransitionPtr>{list[0], list[2]}));
  EXPECT_TRUE(std::dynamic_pointer_cast<NullTransition>(TweenFactory::PriorityTransition({})));
}

// The waits begin at 0, 0.25 and 0.5 seconds. The last one needs a further full second, so the
// whole ends at 0.25 + 0.25 + 1.0 = 1.5.
TEST_F(TweenFactoryFixture, StaggerBeginsTheTransitionsStaggerTimeApart) {
  std::vector<TransitionPtr> list;
  for (int i = 0; i < 3; ++i) list.push_back(TweenFactory::Wait(&Clock(), 1.0f));
  auto stagger = TweenFactory::StaggerTransition(&Clock(), 0.25f, list);
  stagger->Begin();
  EXPECT_TRUE(list[0]->IsBegan());
  EXPECT_FALSE(list[1]->IsBegan());
  Tick(0.25f);
  EXPECT_TRUE(list[1]->IsBegan());
  EXPECT_FALSE(list[2]->IsBegan());
  Tick(0.25f);
  EXPECT_TRUE(list[2]->IsBegan());
  Tick(1.0f);
  EXPECT_TRUE(stagger->IsFinished());
}

// The curve runs from 0 to 2, so at 0.75 it yields 1.5. The position follows it past the target to
// 15, while the rotation is held at 90 instead of reaching 135.
TEST_F(TweenFactoryFixture, MoveToOvershootsWithTheEaserButRotationStops) {
  host::SceneObject& object = Scene().CreateObject("mover");
  auto& over = object.AddComponent<G7782::AnimationCurveTweenEaser>();
  over.SetAnimationCurve(host::AnimationCurve::Linear(0, 0, 1, 2));
  auto move = TweenFactory::MoveTo(object, {10, 0, 0}, &Clock(), 1.0f, &over);
  auto turn = TweenFactory::EulerAnglesTo(object, {0, 90, 0}, &Clock(), 1.0f, &over);
  move->Begin();
  turn->Begin();
  Tick(0.75f);
  EXPECT_NEAR(object.GetTransform().Position().x, 15.0f, 1e-4f);
  EXPECT_NEAR(object.GetTransform().EulerAngles().y, 90.0f, 1e-3f);
}

// Two moves on one object compete and the newer one wins, but the scale tween is of another kind
// and keeps running. It has 0.5 seconds behind it when the second move begins, so the final 1
// second tick completes both.
TEST_F(TweenFactoryFixture, ANewerTweenOfTheSameKindInterruptsTheOlder) {
  host::SceneObject& object = Scene().CreateObject("mover");
  auto first = TweenFactory::MoveTo(object, {10, 0, 0}, &Clock(), 1.0f);
  auto scale = TweenFactory::ScaleTo(object, {2, 2, 2}, &Clock(), 1.0f);
  first->Begin();
  scale->Begin();
  Tick(0.5f);
  auto second = TweenFactory::MoveTo(object, {0, 10, 0}, &Clock(), 1.0f);
  second->Begin();
  engine.StepFrame();  // the older output goes at the end of the frame
  EXPECT_TRUE(first->IsInterrupted());
  EXPECT_FALSE(scale->IsInterrupted());
  Tick(1.0f);
  EXPECT_TRUE(second->IsFinished());
  EXPECT_TRUE(scale->IsFinished());
  EXPECT_NEAR(object.GetTransform().Position().y, 10.0f, 1e-4f);
  engine.StepFrame();
  EXPECT_EQ(object.GetComponent<G7782::TweenOutput>(), nullptr);  // every output went with its transition
}

// SetPoints adds one point beyond each end by mirroring the neighbour: 2 * 0 - 1 = -1 in front and
// 2 * 2 - 1 = 3 behind. Three points therefore become five, and halfway along them lies the middle
// input point. Empty input, a negative position and a single point all throw.
TEST_F(TweenFactoryFixture, SplinePointsAndInterpolation) {
  host::SceneObject& object = Scene().CreateObject("spline");
  auto& output = object.AddComponent<G7782::SplineTweenOutput>();
  output.SetPoints({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}});
  const std::vector<host::Vec3> expected{{-1, 0, 0}, {0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}};
  ASSERT_EQ(output.Points().size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(output.Points()[i], expected[i]) << i;
  EXPECT_EQ(G7782::SplineTweenOutput::Interp(output.Points(), 0.5f), (host::Vec3{1, 0, 0}));
  EXPECT_THROW(output.SetPoints({}), System::IndexOutOfRangeException);
  EXPECT_THROW(G7782::SplineTweenOutput::Interp(output.Points(), -0.1f), System::IndexOutOfRangeException);
  EXPECT_THROW(G7782::SplineTweenOutput::Interp({{0, 0, 0}}, 0.5f), System::IndexOutOfRangeException);
}

TEST_F(TweenFactoryFixture, FactoryTablesByName) {
  EXPECT_EQ(TweenFactory::GetClockByName("Manual"), &Clock());
  EXPECT_EQ(TweenFactory::GetClockByName("Frame")->Name(), "Frame");
  EXPECT_EQ(TweenFactory::GetEaserByName("Ease")->Name(), "Ease");
  // A missing name throws, so callers cannot test the result for null.
  EXPECT_THROW(TweenFactory::GetEaserByName("Nope"), System::KeyNotFoundException);
}

// A float view that counts what it was shown.
class CountingView : public FloatView {};

// Attaching the model shows 5 at once, without a transition being begun. A rise is tweened over 1
// second, so half way from 5 to 10 the view shows 7.5. A fall skips the tween because of
// SetInstantWhenDecreasing and is visible right after Begin, with no tick.
TEST_F(TweenFactoryFixture, FloatViewShowsValueChangesThroughTweens) {
  host::SceneObject& object = Scene().CreateObject("view");
  auto& view = object.AddComponent<CountingView>();
  view.SetTweenDuration(1.0f);
  view.SetInstantWhenDecreasing(true);
  Subject<float> subject(5.0f);
  view.SetModel(&subject);
  EXPECT_EQ(view.CurrentValue(), 5.0f);
  EXPECT_EQ(subject.View(), &view);

  // Setting an equal value still returns a transition, so the caller can begin the result without
  // a null check.
  EXPECT_TRUE(std::dynamic_pointer_cast<NullTransition>(subject.SetValue(5.0f)));

  auto up = subject.SetValue(10.0f);
  up->Begin();
  Tick(0.5f);
  EXPECT_FLOAT_EQ(view.CurrentValue(), 7.5f);
  Tick(0.5f);
  EXPECT_FLOAT_EQ(view.CurrentValue(), 10.0f);

  subject.SetValue(3.0f)->Begin();
  EXPECT_FLOAT_EQ(view.CurrentValue(), 3.0f);

  // Clearing the model must undo both links, the subject's pointer to the view and the view's
  // change listener. Otherwise the subject would keep calling a view that no longer shows it.
  view.SetModel(nullptr);
  EXPECT_EQ(subject.View(), nullptr);
  EXPECT_FALSE(subject.HasChangedListener());
  EXPECT_THROW(subject.ViewResourcePath(), System::NotImplementedException);
}

// The handlers append in the order 0, 1, but appended[0] has priority 1 and sorts after
// appended[1], which keeps the default. Two different priorities give a serial of the bare
// transitions.
TEST(SubjectListeners, PrioritiesOrderTheAppendedTransitions) {
  Subject<std::string> subject("a");
  std::vector<TransitionPtr> appended{std::make_shared<NullTransition>(), std::make_shared<NullTransition>()};
  appended[0]->SetPriority(1);
  static constexpr char kFirst = 0, kSecond = 0;
  using Args = Subject<std::string>::SubjectChangedEventArgs;
  subject.AddChanged(Subject<std::string>::ChangedHandler::FromCallable(
      &subject, &kFirst, [&](Subject<std::string>&, Args& args) {
        // Skipping the initialising call keeps the transition from being appended for the starting
        // value, so only the change to "b" counts.
        if (!args.Initialising()) args.Transitions().push_back(appended[0]);
      }));
  subject.AddChanged(Subject<std::string>::ChangedHandler::FromCallable(
      &subject, &kSecond, [&](Subject<std::string>&, Args& args) {
        if (!args.Initialising()) args.Transitions().push_back(appended[1]);
      }));
  auto serial = std::dynamic_pointer_cast<SerialTransition>(subject.SetValue("b"));
  ASSERT_TRUE(serial);
  EXPECT_EQ(serial->Transitions(), (std::vector<TransitionPtr>{appended[1], appended[0]}));
  // The value changes inside SetValue itself: the returned transition has not been begun here.
  EXPECT_EQ(subject.GetValue(), "b");
}

}  // namespace
}  // namespace Kovra::Utils::X7782::Trans
