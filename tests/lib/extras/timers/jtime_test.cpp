/*
 * Drives the countdown timers through creation, playing, pausing, elapsing, saving and loading,
 * with time under the test's control. The fixture points the process-wide hooks of the timer code
 * at an in-memory store, a fixed clock and a recorder, and undoes this afterwards. Tests then
 * advance a manager by hand with Step and compare the recorded events, or bypass the manager and
 * pass timer models straight through Save and Load. The hooks have to be in place before a manager
 * is made.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/engine/engine.h"
#include "host/log/log.h"
#include "host/store/prefs.h"
#include "lib/extras/timers/jtime.h"
#include "nlohmann/json.hpp"

namespace Morvane::Library::Time {
namespace {

using Internal::TimersStorer;
using System::DateTime;
using System::TimeSpan;

// Turns both timer events into strings in arrival order, so one comparison checks values and
// sequence together. Timer 7 at 2.75 seconds gives 7v2.750000, since std::to_string prints six
// decimals, and its end gives 7e.
struct Recorder : host::Tracked {
  std::vector<std::string> events;
  // When set, OnElapsed kills timer killId from inside the manager's own step, which tests removal
  // while the timers are being walked. Null means only record.
  JTimeManager* killFromElapsed = nullptr;
  int32_t killId = 0;

  void OnValue(int32_t id, TimeSpan left) { events.push_back(std::to_string(id) + "v" + std::to_string(left.TotalSeconds())); }
  void OnElapsed(int32_t id) {
    events.push_back(std::to_string(id) + "e");
    if (killFromElapsed != nullptr) killFromElapsed->Kill(killId);
  }
};

class JTimeTest : public ::testing::Test {
 protected:
  JTimeTest() : prefs_(host::Prefs::InMemory()) {
    // The store, the time source and both events are static, so they outlive this fixture. What is
    // installed here refers to its members and must be taken out again in the destructor, or the
    // next test would reach into a destroyed object.
    TimersStorer::UsePrefs(&prefs_);
    JTimeManager::TimeOrigin = [this] { return now_; };
    JTimeManager::TimerValueChange().Add(host::Delegate<void(int32_t, TimeSpan)>::Bind<&Recorder::OnValue>(&recorder_));
    JTimeManager::TimerElapsed().Add(host::Delegate<void(int32_t)>::Bind<&Recorder::OnElapsed>(&recorder_));
  }
  ~JTimeTest() override {
    JTimeManager::TimerValueChange().Clear();
    JTimeManager::TimerElapsed().Clear();
    JTimeManager::TimeOrigin = &JTimeManager::UtcNow;
    TimersStorer::UsePrefs(nullptr);
  }

  JTimeManager& NewManager() { return engine_.GetScene().CreateObject("JTime").AddComponent<JTimeManager>(); }

  // Declared first and so destroyed last: when the scene and its managers go, prefs_ and recorder_
  // no longer exist. That is why the destructor body unhooks both before any member is destroyed.
  host::Engine engine_;
  host::Prefs prefs_;
  // Stays fixed through every test; later moments are passed to Load as a separate value.
  DateTime now_{DateTime(2026, 3, 29, 1, 30, 0, System::DateTimeKind::Utc)};
  Recorder recorder_;
};

TEST_F(JTimeTest, AllZeroOptionIsOneMinuteAndDuplicateCreateKeepsTheFirst) {
  JTimeManager& manager = NewManager();
  manager.Create(1, TimerOption{});
  host::LogCapture log;
  manager.Create(1, TimerOption(5.0));
  EXPECT_TRUE(log.Contains(host::LogLevel::Warning, "A timer with id '1' already exists"));
  // Sixty seconds, not five: the second Create changed nothing on the existing timer.
  EXPECT_DOUBLE_EQ(manager.GetTimeToGo(1).TotalSeconds(), 60.0);
  EXPECT_EQ(manager.GetState(1), TimerState::ReadyToPlay);
  EXPECT_EQ(TimerOption{}.ValueChangeInterval().TotalSeconds(), 1.0);
}

TEST_F(JTimeTest, AnnouncesAtHalfIntervalsThenZeroThenElapses) {
  JTimeManager& manager = NewManager();
  manager.Create(7, TimerOption(3.0));
  manager.Play(7);
  // Twelve quarter steps make up the 3 seconds. The first step announces 2.75 at once, the
  // following announcements come one second apart at 2.5, 1.5 and 0.5, and the last step announces
  // zero before the timer elapses. Quarters are exact in binary, so the strings match without
  // rounding noise.
  for (int i = 0; i < 12; ++i) manager.Step(0.25f);
  EXPECT_EQ(recorder_.events, (std::vector<std::string>{"7v2.750000", "7v2.500000", "7v1.500000", "7v0.500000",
                                                          "7v0.000000", "7e"}));
  EXPECT_EQ(manager.GetState(7), TimerState::Elapsed);
}

TEST_F(JTimeTest, ReplayAfterElapsingKeepsAnnouncingAndZeroIntervalAnnouncesNothing) {
  JTimeManager& manager = NewManager();
  manager.Create(1, TimerOption(1.0));
  manager.Play(1);
  for (int i = 0; i < 4; ++i) manager.Step(0.25f);
  recorder_.events.clear();
  manager.Play(1);  // the interval is still known after the run elapsed
  manager.Step(0.25f);
  EXPECT_EQ(recorder_.events, (std::vector<std::string>{"1v0.750000"}));

  manager.Kill(1);
  recorder_.events.clear();
  // A zero interval turns off the periodic announcements only; the final zero and the elapsed
  // event still come.
  manager.Create(2, TimerOption(1.0).SetValueChangeInterval(TimeSpan::Zero()));
  manager.Play(2);
  for (int i = 0; i < 4; ++i) manager.Step(0.25f);
  EXPECT_EQ(recorder_.events, (std::vector<std::string>{"2v0.000000", "2e"}));
}

TEST_F(JTimeTest, PauseAndResumeOnlyFromTheirStatesAndSilently) {
  JTimeManager& manager = NewManager();
  manager.Create(1, TimerOption(3.0));
  host::LogCapture log;
  manager.Pause(1);  // ready
  EXPECT_EQ(manager.GetState(1), TimerState::ReadyToPlay);
  manager.Play(1);
  manager.Resume(1);  // playing
  EXPECT_EQ(manager.GetState(1), TimerState::Playing);
  manager.Pause(1);
  manager.Pause(1);
  EXPECT_EQ(manager.GetState(1), TimerState::Paused);
  // Pause and Resume in the wrong state are ignored without a log entry, while an unknown id below
  // does warn.
  EXPECT_TRUE(log.Entries().empty());
  manager.Kill(99);
  EXPECT_TRUE(log.Contains(host::LogLevel::Warning, "Operation not allowed, timer '99' not found"));
  // Asking about an unknown timer gives zero and does not throw, so a caller cannot tell it from a
  // finished one by this value.
  EXPECT_EQ(manager.GetTimePercToGo(99), 0.0f);
}

TEST_F(JTimeTest, ApplicationPauseGapElapsesAtTheNextFixedStep) {
  JTimeManager& manager = NewManager();
  manager.Create(1, TimerOption(5.0));
  manager.Play(1);
  engine_.SetApplicationPaused(true);
  EXPECT_TRUE(prefs_.HasKey("jtime"));  // saved on pause, not only at quit
  // Scale zero stops scaled time and now_ does not move, so the ten seconds can only be noticed
  // through the engine's unscaled time.
  engine_.Time().SetTimeScale(0);
  engine_.StepSeconds(10.0f);
  engine_.Time().SetTimeScale(1);
  recorder_.events.clear();
  engine_.SetApplicationPaused(false);
  // Coming back raises nothing by itself. The gap is charged at the next step, where 10 seconds
  // exceed the 5 on the timer and it ends with one zero announcement.
  EXPECT_TRUE(recorder_.events.empty());
  manager.Step(0.02f);
  EXPECT_EQ(recorder_.events, (std::vector<std::string>{"1v0.000000", "1e"}));
}

TEST_F(JTimeTest, ClosedTimeIsTakenOffRunningTimersAtLoad) {
  struct Case {
    int64_t closedSeconds;
    double remaining;
    TimerState state;
  };
  // From 100 seconds, a gap of 30 leaves 70, and a gap of 200 stops at 0 and marks the timer
  // elapsed. A clock set back by an hour gives a negative gap, which adds 3600 and leaves 3700.
  for (const Case& c : {Case{30, 70, TimerState::Playing}, Case{200, 0, TimerState::Elapsed},
                        Case{-3600, 3700, TimerState::Playing}}) {
    std::vector<TimerModel> timers(2);
    timers[0].Id = 1;
    timers[0].Play(TimerOption(100.0));
    timers[1].Id = 2;
    timers[1].Play(TimerOption(100.0));
    timers[1].Pause();
    TimersStorer::Save(timers, [this] { return now_; });
    const DateTime later = now_ + TimeSpan(c.closedSeconds * TimeSpan::TicksPerSecond);
    std::vector<TimerModel>& loaded = TimersStorer::Load([&] { return later; });
    ASSERT_EQ(loaded.size(), 2u) << c.closedSeconds;
    EXPECT_DOUBLE_EQ(loaded[0].RemainingTime, c.remaining) << c.closedSeconds;
    EXPECT_EQ(loaded[0].State, c.state) << c.closedSeconds;
    // The paused timer keeps its full time in every case, because only playing timers are charged
    // for the gap.
    EXPECT_DOUBLE_EQ(loaded[1].RemainingTime, 100.0);
    EXPECT_EQ(loaded[1].State, TimerState::Paused);
  }
}

TEST_F(JTimeTest, StoredFormRoundTripsAndMalformedValuesAreDropped) {
  // Saving no timers still records the closing time, with an empty string for the list.
  TimersStorer::Save({}, [this] { return now_; });
  const auto stored = nlohmann::json::parse(prefs_.GetString("jtime"));
  EXPECT_EQ(stored.at("ClosedAppDateTicks").get<int64_t>(), now_.Ticks());
  EXPECT_EQ(stored.at("TimersString").get<std::string>(), "");
  EXPECT_TRUE(TimersStorer::Load([this] { return now_; }).empty());

  std::vector<TimerModel> timers(1);
  timers[0].Id = 4;
  timers[0].Play(TimerOption(0.1));
  timers[0].CountDown(0.03);
  TimersStorer::Save(timers, [this] { return now_; });
  const std::string good = nlohmann::json::parse(prefs_.GetString("jtime"))["TimersString"];
  // Field order and the short form 0.1 are part of the stored text, so a change of either shows
  // here.
  EXPECT_EQ(good.rfind("{\"Id\":4,\"DefaultInitialTime\":0.1,", 0), 0u);
  EXPECT_EQ(nlohmann::json::parse(good).size(), 7u);  // the seven fields, nothing else
  EXPECT_DOUBLE_EQ(TimersStorer::Load([this] { return now_; })[0].RemainingTime, 0.1 - 0.03);

  host::LogCapture log;
  // The section sign separates timers. The middle entry has text where a number belongs and is
  // dropped with one warning, while its neighbours load. Both of those have id 4, so loading does
  // not merge duplicates.
  nlohmann::json mixed{{"ClosedAppDateTicks", now_.Ticks()}, {"TimersString", good + "\u00A7{\"Id\":\"x\"}\u00A7" + good}};
  prefs_.SetString("jtime", mixed.dump());
  EXPECT_EQ(TimersStorer::Load([this] { return now_; }).size(), 2u);
  EXPECT_EQ(log.Count(host::LogLevel::Warning), 1u);

  prefs_.SetString("jtime", "{not json");
  EXPECT_TRUE(TimersStorer::Load([this] { return now_; }).empty());
  // The count runs on from the start of the capture, so each further bad value adds exactly one
  // warning.
  EXPECT_EQ(log.Count(host::LogLevel::Warning), 2u);

  // A stored timer nested without end is read without recursion and dropped like any other.
  const std::string deep = std::string(100'000, '[') + std::string(100'000, ']');
  prefs_.SetString("jtime", nlohmann::json{{"ClosedAppDateTicks", now_.Ticks()}, {"TimersString", deep}}.dump());
  EXPECT_TRUE(TimersStorer::Load([this] { return now_; }).empty());
  EXPECT_EQ(log.Count(host::LogLevel::Warning), 3u);
}

TEST_F(JTimeTest, QuitSavesAndAListenerKillingItsTimerLeavesTheOthers) {
  JTimeManager& manager = NewManager();
  for (int32_t id : {1, 2, 3}) manager.Create(id, TimerOption(id == 2 ? 0.5 : 10.0));
  for (int32_t id : {1, 2, 3}) manager.Play(id);
  recorder_.killFromElapsed = &manager;
  recorder_.killId = 2;
  // Timer 2 has half a second and elapses on the second step, where the recorder kills it. Timers
  // 1 and 3 must each lose exactly 0.5 and stand at 9.5; a skipped or doubly counted neighbour
  // would show there.
  manager.Step(0.25f);
  manager.Step(0.25f);
  EXPECT_FALSE(manager.Exists(2));
  EXPECT_DOUBLE_EQ(manager.GetTimeToGo(1).TotalSeconds(), 9.5);
  EXPECT_DOUBLE_EQ(manager.GetTimeToGo(3).TotalSeconds(), 9.5);

  engine_.Quit();
  std::vector<TimerModel>& loaded = TimersStorer::Load([this] { return now_; });
  ASSERT_EQ(loaded.size(), 2u);
  // Only timers 1 and 3 were left to save at quit, and they keep their order, so index 1 holds id
  // 3.
  EXPECT_EQ(loaded[1].Id, 3);
}

}  // namespace
}  // namespace Morvane::Library::Time

namespace Morvane::Library::Time {
namespace {

TEST_F(JTimeTest, TheFrontFindsTheManagerInTheScene) {
  host::LogCapture log;
  EXPECT_FALSE(JTime::Exists(3));  // no manager yet: refused with a warning
  EXPECT_TRUE(log.Contains(host::LogLevel::Warning, "no JTimeManager"));
  // The earlier miss is not remembered: once a manager exists in the scene, the static calls reach
  // it without Init.
  NewManager();
  JTime::Create(3, TimerOption(2.0));
  JTime::Play(3);
  EXPECT_EQ(JTime::GetState(3), TimerState::Playing);
  // The share left is a fraction from 1 down to 0, not a number out of a hundred.
  EXPECT_FLOAT_EQ(JTime::GetPercToGo(3), 1.0f);
  JTime::Init([] { return System::DateTime(); });
  EXPECT_TRUE(log.Contains(host::LogLevel::Warning, "JTime is been already inited"));
  JTime::Kill(3);
  EXPECT_FALSE(JTime::Exists(3));
}

}  // namespace
}  // namespace Morvane::Library::Time
