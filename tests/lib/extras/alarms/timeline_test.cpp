/*
 * Checks timers and timelines by stepping a simulated engine in fixed frames and comparing what
 * ran, and when, with exact expectations. Tasks and listeners append to lists, either local
 * vectors or the shared journal, and those lists are read once the frames have passed. A timeline
 * is driven by a Timer on the same scene object, so many cases destroy one of the two while the
 * other is still working. The usual order is to set events, callbacks and limits while the state
 * is Off, then call On, then step frames.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/engine/engine.h"
#include "host/errors/exceptions.h"
#include "host/log/log.h"
#include "lib/extras/alarms/timeline.h"

namespace Morvane::Library::Async {
namespace {

// Records timeline events in the order they arrive, so one comparison covers both order and count.
// Delegates bind to its two methods by address.
struct Journal : host::Tracked {
  std::vector<std::string> entries;
  host::Ref<host::Component> victim;  // destroyed at the end of a cycle, when set
  // The entry is written before the victim is destroyed, so the cycle is on record even when the
  // listener removes the timeline that is calling it. With no victim set, Get gives null and
  // nothing is destroyed.
  void Cycle() {
    entries.push_back("cycle");
    if (host::Component* component = victim.Get()) component->Object().GetScene().DestroyImmediate(*component);
  }
  void Ended() { entries.push_back("ended"); }
};

class TimelineTest : public ::testing::Test {
 protected:
  // StepFrames advances by this length per frame, while StepFrame takes its own length.
  static host::EngineOptions TenthOfASecond() {
    host::EngineOptions options;
    options.frameSeconds = 0.1f;
    return options;
  }
  // Labels an event with the engine time in tenths of a second, which is also the frame number
  // when all steps are 0.1 s. Adding 0.5 before the cast rounds to nearest: an accumulated 1.0999
  // s gives 11.499 and so 11, where plain truncation would give 10.
  std::string Stamp(const std::string& label) {
    return label + "@" + std::to_string(static_cast<int>(engine_.Time().TimeAsDouble() * 10 + 0.5));
  }
  // Compares the whole text of the exception. A call that returns normally is reported as a
  // failure without stopping the test, and an exception of another type passes through the catch
  // and fails the test.
  void ExpectMessage(const std::function<void()>& call, const std::string& message) {
    try {
      call();
      ADD_FAILURE() << "no error for " << message;
    } catch (const System::InvalidOperationException& e) {
      EXPECT_EQ(std::string(e.what()), message);
    }
  }

  // GoogleTest builds a new fixture for each test, so time starts from zero and no scene object
  // carries over.
  host::Engine engine_{TenthOfASecond()};
  Journal journal_;
};

TEST_F(TimelineTest, EqualAlarmsRunOnConsecutiveFramesInArrayOrder) {
  Timer& timer = engine_.GetScene().CreateObject("t").AddComponent<Timer>();
  std::vector<std::string> ran;
  // The earliest alarm is listed last to show that due time comes before array position. The two
  // alarms at 1.0 s tie, so array order decides, and the second waits a frame: 11, then 12.
  timer.SetAlarms({std::make_shared<DefferedTask>([&] { ran.push_back(Stamp("a")); }, 1.0f),
                   std::make_shared<DefferedTask>([&] { ran.push_back(Stamp("b")); }, 1.0f),
                   std::make_shared<DefferedTask>([&] { ran.push_back(Stamp("early")); }, 0.25f)});
  timer.On();
  engine_.StepFrames(20);
  EXPECT_EQ(ran, (std::vector<std::string>{"early@3", "a@11", "b@12"}));
}

TEST_F(TimelineTest, ValueChangeCallbackCatchesUpAndPauseKeepsTheValue) {
  Timer& timer = engine_.GetScene().CreateObject("t").AddComponent<Timer>();
  std::vector<double> values;
  timer.SetValueChangedCallback(0.5f, [&](System::TimeSpan v) { values.push_back(v.TotalSeconds()); });
  // A zero interval is refused, and the callback set just before stays in place, as the calls
  // counted below show.
  EXPECT_THROW(timer.SetValueChangedCallback(0.0f, {}), System::ArgumentOutOfRangeException);
  timer.On();
  engine_.StepFrame(0.3f);
  engine_.StepFrame(0.3f);
  engine_.StepFrame(0.3f);
  engine_.StepFrame(0.3f);
  engine_.StepFrame(0.3f);
  engine_.StepFrame(0.3f);  // 1.8 s run: floor(1.8 / 0.5) = 3 calls in all
  // The count is taken at 1.8 s, well away from a multiple of 0.5, so rounding near 1.5 s cannot
  // change it.
  ASSERT_EQ(values.size(), 3u);
  values.clear();
  timer.Pause();
  const double paused = timer.GetCurrentValue().TotalSeconds();
  engine_.StepFrames(10);
  // Ten frames add a full second of engine time, none of which may reach the paused timer.
  EXPECT_DOUBLE_EQ(timer.GetCurrentValue().TotalSeconds(), paused);
  timer.Resume();
  engine_.StepFrames(3);
  EXPECT_NEAR(timer.GetCurrentValue().TotalSeconds(), paused + 0.3, 1e-4);
  EXPECT_EQ(values.size(), 1u);  // 2.1 s passes the 2.0 mark once
}

TEST_F(TimelineTest, ATinyFrequencyCatchesUpAtMostACappedNumberOfCallsAFrame) {
  Timer& timer = engine_.GetScene().CreateObject("t").AddComponent<Timer>();
  int64_t calls = 0;
  // One 0.1 s frame spans about 1e11 intervals of this length, so without the cap the catch-up
  // loop would practically never finish.
  timer.SetValueChangedCallback(1e-12f, [&](System::TimeSpan) { ++calls; });
  timer.On();
  host::LogCapture log;
  engine_.StepFrames(2);
  // Two frames ran, so the total lies between one and two caps. The warning appears once, not once
  // per frame.
  EXPECT_GE(calls, Timer::kMaxValueChangesPerUpdate);
  EXPECT_LE(calls, 2 * Timer::kMaxValueChangesPerUpdate);
  EXPECT_EQ(log.Count(host::LogLevel::Warning), 1u);
}

// The timeline's own timer keeps running on the object after the timeline is removed;
// its end-of-cycle alarm must not reach the removed timeline.
TEST_F(TimelineTest, ATimelineRemovedAloneLeavesItsTimerHarmless) {
  // Only a Timeline is added here, yet a Timer is found on the object at the end, because the
  // timeline brings its own.
  host::SceneObject& object = engine_.GetScene().CreateObject("line");
  Timeline& timeline = object.AddComponent<Timeline>();
  int ran = 0;
  timeline.SetTimelineEvents({DefferedTask([&] { ++ran; }, 0.15f)});
  timeline.On();
  engine_.GetScene().Destroy(timeline);
  engine_.StepFrames(10);
  // Both zero and one are accepted, since the task itself may or may not still run after the
  // removal. What matters is that the timer finishes and turns Off.
  EXPECT_LE(ran, 1);
  ASSERT_NE(object.GetComponent<Timer>(), nullptr);
  EXPECT_EQ(object.GetComponent<Timer>()->GetState(), Timer::State::Off);
}

TEST_F(TimelineTest, ATaskThatRemovesItsTimelineEndsTheCycleQuietly) {
  host::SceneObject& object = engine_.GetScene().CreateObject("line");
  Timeline& timeline = object.AddComponent<Timeline>();
  // The task destroys the timeline while that timeline's cycle is in progress, so the reference is
  // dead from then on and the check below goes through the object instead.
  timeline.SetTimelineEvents({DefferedTask([&] { engine_.GetScene().DestroyImmediate(timeline); }, 0.15f)});
  timeline.On();
  engine_.StepFrames(5);
  EXPECT_EQ(object.GetComponent<Timeline>(), nullptr);
}

TEST_F(TimelineTest, ValueChangeCallbacksMayDestroyOrReplaceTheirTimer) {
  Timer& doomed = engine_.GetScene().CreateObject("doomed").AddComponent<Timer>();
  int calls = 0;
  // A 0.1 s frame holds about ten intervals of 0.01 s. The first call destroys the timer, so the
  // remaining calls due in that frame must be dropped.
  doomed.SetValueChangedCallback(0.01f, [&](System::TimeSpan) {
    ++calls;
    engine_.GetScene().DestroyImmediate(doomed);
  });
  doomed.On();
  engine_.StepFrames(2);
  EXPECT_EQ(calls, 1);

  Timer& timer = engine_.GetScene().CreateObject("t").AddComponent<Timer>();
  std::vector<std::string> heard;
  const std::string first(64, 'a');  // held by the callback, past any small-buffer room
  // The callback replaces itself while it is running and then reads its captured string. The timer
  // has to keep the running callable alive until it returns, or that read would touch freed
  // memory.
  timer.SetValueChangedCallback(0.01f, [&, first](System::TimeSpan) {
    timer.SetValueChangedCallback(0.01f, [&](System::TimeSpan) { heard.push_back("second"); });
    heard.push_back(first);
  });
  timer.On();
  engine_.StepFrames(2);
  ASSERT_GE(heard.size(), 2u);
  EXPECT_EQ(heard[0], first);
  EXPECT_EQ(heard[1], "second");
}

// Each row gives the state before the timer is lost, the call to make, and the state expected
// afterwards. Off is the one call that still changes the state; the others leave it as it was.
TEST_F(TimelineTest, ATimelineWhoseTimerIsGoneDoesNothingAndSaysSoOnce) {
  using S = Timeline::TimelineState;
  struct Case {
    const char* name;
    S before;
    std::function<void(Timeline&)> call;
    S after;
  };
  const Case cases[] = {
      {"On", S::Off, [](Timeline& t) { t.On(); }, S::Off},
      {"Off", S::On, [](Timeline& t) { t.Off(); }, S::Off},
      {"Pause", S::On, [](Timeline& t) { t.Pause(); }, S::On},
      {"Resume", S::Paused, [](Timeline& t) { t.Resume(); }, S::Paused},
      {"Restart", S::On, [](Timeline& t) { t.Restart(); }, S::On},
      {"SetTimelineEvents", S::Off, [](Timeline& t) { t.SetTimelineEvents({DefferedTask([] {}, 2.0f)}); }, S::Off},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    host::SceneObject& object = engine_.GetScene().CreateObject("line");
    Timeline& timeline = object.AddComponent<Timeline>();
    timeline.SetTimelineEvents({DefferedTask([] {}, 1.0f)});
    // Paused is reached through On, so both states other than Off start the timeline first.
    if (c.before != S::Off) timeline.On();
    if (c.before == S::Paused) timeline.Pause();
    engine_.GetScene().DestroyImmediate(*object.GetComponent<Timer>());
    host::LogCapture log;
    // The call is made twice and frames follow, yet one warning is expected in total.
    c.call(timeline);
    c.call(timeline);
    engine_.StepFrames(3);
    EXPECT_EQ(timeline.GetState(), c.after);
    EXPECT_EQ(log.Count(host::LogLevel::Warning), 1u);
    engine_.GetScene().DestroyImmediate(object);
  }
}

TEST_F(TimelineTest, TheEndOfACycleSurvivesALastTaskThatTakesTheTimerOrAListenerThatTakesTheTimeline) {
  host::SceneObject& first = engine_.GetScene().CreateObject("first");
  Timeline& losesTimer = first.AddComponent<Timeline>();
  losesTimer.OneTimelineCycleCompleted.Add(host::Delegate<void()>::Bind<&Journal::Cycle>(&journal_));
  // The last task destroys the timer that is running it, and the cycle must still be announced
  // exactly once.
  losesTimer.SetTimelineEvents(
      {DefferedTask([&] { engine_.GetScene().DestroyImmediate(*first.GetComponent<Timer>()); }, 0.15f)});
  losesTimer.On();
  host::LogCapture log;
  engine_.StepFrames(5);
  EXPECT_EQ(journal_.entries, (std::vector<std::string>{"cycle"}));

  journal_.entries.clear();
  Timeline& removed = engine_.GetScene().CreateObject("second").AddComponent<Timeline>();
  removed.OneTimelineCycleCompleted.Add(host::Delegate<void()>::Bind<&Journal::Cycle>(&journal_));
  removed.TimelineEnded.Add(host::Delegate<void()>::Bind<&Journal::Ended>(&journal_));
  removed.SetTimelineEvents({DefferedTask([] {}, 0.15f)});
  removed.SetCyclesLimit(1);
  // With a limit of one cycle, the ended event would come right after the cycle event. The cycle
  // listener destroys the timeline first, so "ended" must not appear.
  journal_.victim = &removed;
  removed.On();
  engine_.StepFrames(5);
  EXPECT_EQ(journal_.entries, (std::vector<std::string>{"cycle"}));
}

TEST_F(TimelineTest, CyclesRepeatUpToTheLimitThenEnd) {
  Timeline& timeline = engine_.GetScene().CreateObject("line").AddComponent<Timeline>();
  timeline.OneTimelineCycleCompleted.Add(host::Delegate<void()>::Bind<&Journal::Cycle>(&journal_));
  timeline.TimelineEnded.Add(host::Delegate<void()>::Bind<&Journal::Ended>(&journal_));
  std::vector<std::string> ran;
  timeline.SetTimelineEvents({DefferedTask([&] { ran.push_back(Stamp("one")); }, 1.0f)});
  // Added again: the end of the cycle still follows only the latest task.
  timeline.SetTimelineEvents({DefferedTask([&] { ran.push_back(Stamp("two")); }, 2.0f)});
  timeline.SetCyclesLimit(2);
  timeline.On();
  engine_.StepFrames(60);
  // The second cycle starts on the frame where the first one finished, 21, which gives 21 + 11 =
  // 32 and 21 + 21 = 42.
  EXPECT_EQ(ran, (std::vector<std::string>{"one@11", "two@21", "one@32", "two@42"}));
  EXPECT_EQ(journal_.entries, (std::vector<std::string>{"cycle", "cycle", "ended"}));
  EXPECT_EQ(timeline.GetState(), Timeline::TimelineState::Ended);

  timeline.Restart();
  EXPECT_EQ(timeline.GetState(), Timeline::TimelineState::On);
  engine_.StepFrames(15);
  // Restart happens at frame 60, so the first task is due at 60 + 11 = 71. Stepping stops at 75,
  // before the second task at 81.
  EXPECT_EQ(ran.back(), "one@71");
}

TEST_F(TimelineTest, SetUpCallsAreRefusedWithTheirMessages) {
  Timeline& timeline = engine_.GetScene().CreateObject("line").AddComponent<Timeline>();
  ExpectMessage([&] { timeline.SetCyclesLimit(0); }, Timeline::LOOPS_LIMIT_WRONG_PARAMETER_MSG);
  ExpectMessage([&] { timeline.SetTimelineEvents({}); }, "Inserire almeno un timeline event.");
  timeline.SetTimelineEvents({DefferedTask([] {}, 1.0f)});
  timeline.On();
  // The same bad argument now gives the state message, so the state is checked before the
  // argument.
  ExpectMessage([&] { timeline.SetCyclesLimit(0); }, "Operazione consentita solo in stato OFF.");
  ExpectMessage([&] { timeline.SetTimelineEvents({DefferedTask([] {}, 1.0f)}); },
                "Operazione consentita solo in stato OFF.");
  Timer& timer = engine_.GetScene().CreateObject("t").AddComponent<Timer>();
  ExpectMessage([&] { timer.SetAlarms({}); }, "Passare almeno un alarm.");
}

}  // namespace
}  // namespace Morvane::Library::Async
