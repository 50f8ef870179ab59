/*
 * Checks the free-gift countdown from its stored state up to the text a player reads. The model is
 * first driven directly, with Start, DecreaseTimer, Save and Load, against an in-memory store and
 * a clock the test moves. The ticker tests then let engine frames and application pauses drive the
 * same model. The text test leaves the model out and fires TimerStateChanged itself, the signal
 * that links timers to their display.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <iterator>
#include <limits>
#include <vector>

#include "registry/pg_sig.h"
#include "foundation/constants/game_constants.h"
#include "foundation/store/jdata.h"
#include "foundation/store/pg_keys.h"
#include "host/engine/engine.h"
#include "host/log/log.h"
#include "host/scene/scene.h"
#include "host/scene/scene_object.h"
#include "host/store/prefs.h"
#include "meta/timers/app_timer_counter_monom.h"
#include "meta/timers/next_free_gift_timer_model.h"
#include "meta/timers/timer_text_updater_view.h"
#include "host/loc/localization.h"
#include "host/ui/ui_text.h"
#include "meta/timers/trusted_time.h"
#include "platform/clock/trusted_clock.h"

namespace {

using Morvane::Persistency::JData;
using namespace std::chrono_literals;

class GiftTimerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The store and the clock are set through static calls, so both must point at this test's own
    // objects before the timer is prepared and reads them.
    JData::UsePrefs(prefs);
    clock.Set(std::chrono::system_clock::time_point{} + std::chrono::hours(24 * 365 * 50));
    TrustedTime::Use(&clock);
    // The closing date is static and would carry over from an earlier test, so it starts as the
    // value that means no closing date.
    GameConstants::App::DateWhenAppWasClosed = GameConstants::App::IMPOSSIBLE_DATE_4CLOSING_APP;
    timer.Postor();
    pgSIG::GP().TimerStateChanged.AddListener<&GiftTimerTest::Changed>(this);
  }
  void TearDown() override {
    pgSIG::GP().TimerStateChanged.RemoveListener<&GiftTimerTest::Changed>(this);
    // The clock is a member of this fixture, so TrustedTime must let go of it before it is
    // destroyed.
    TrustedTime::Use(nullptr);
  }
  void Changed(IDTimers, System::TimeSpan) { ++changes; }

  // The app closes now (the ticker's save) and comes back `away` later.
  void CloseFor(std::chrono::seconds away) {
    // The closing date and the count are saved before the clock moves, and the date is read back
    // after, so the next Load() sees exactly `away` between them. Now() is dereferenced, so a
    // clock must be in use.
    JData::SaveDateTime(791001, *TrustedTime::Now(), true);
    timer.Save();
    clock.Advance(away);
    GameConstants::App::LoadDateAppClosed();
  }

  host::Prefs prefs = host::Prefs::InMemory();
  host::Engine engine;
  platform::ScriptedTrustedClock clock;
  NextFreeGiftTimerModel timer;
  int changes = 0;
};

TEST_F(GiftTimerTest, NewInstallLoadsIdleWithTheDefaultCountStored) {
  timer.Load();
  EXPECT_FALSE(timer.IsEnabled());
  EXPECT_FALSE(timer.HasElapsed());
  EXPECT_EQ(timer.CurrentTimerSecs(), 300);
  EXPECT_EQ(JData::LoadFloat(791002, 0), 300000.0f);
  EXPECT_EQ(timer.GetNextWaitToShow(), 0);
}

// Start() takes the wait at the stored index, then moves the index on by one, stopping at 7. The
// eighth gift is the first to wait 21640 s, and later ones repeat it.
TEST_F(GiftTimerTest, OpenedGiftsWaitLongerEachTimeUpToTheLastWait) {
  std::vector<int> waits, stored;
  for (int gift = 0; gift < 10; ++gift) {
    timer.Start();
    waits.push_back(timer.CurrentTimerSecs());
    stored.push_back(JData::LoadInt(791005, -1));
  }
  EXPECT_EQ(waits, (std::vector<int>{85, 200, 400, 940, 1840, 3640, 10840, 21640, 21640, 21640}));
  EXPECT_EQ(stored, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 7, 7, 7}));
  EXPECT_FALSE(prefs.HasUnsavedChanges());
}

TEST_F(GiftTimerTest, AnIndexOutsideTheWaitTableIsBroughtBackIntoIt) {
  for (int index : {12, -3}) {
    // A fresh capture for each index makes each one log its own warning. Index 12 is brought down
    // to 7, the 21640 s wait, and -3 up to 0, the 85 s wait.
    host::LogCapture capture;
    timer.SetNextWaitToShow(index);
    EXPECT_TRUE(capture.Contains(host::LogLevel::Warning, "outside the table"));
    timer.Start();
    EXPECT_EQ(timer.CurrentTimerSecs(), index > 0 ? 21640 : 85);
  }
  JData::SaveInt(791005, 99, true);
  timer.Load();
  EXPECT_EQ(timer.GetNextWaitToShow(), 7);
  EXPECT_EQ(JData::LoadInt(791005, -1), 7);
}

// The seconds count drops on the first frame that falls below it: to 84 at 0.1 s, to 83 at 1.1 s,
// and so to 60 at 24.1 s. That makes 25 signals. The frame limit only keeps a timer that never
// elapses from looping forever.
TEST_F(GiftTimerTest, EightyFiveSecondsElapseWhenSixtyAreLeft) {
  timer.Start();
  int frames = 0;
  while (!timer.HasElapsed() && frames < 1000) {
    timer.DecreaseTimer(0.1f);
    ++frames;
  }
  EXPECT_EQ(timer.CurrentTimerSecs(), 60);
  EXPECT_NEAR(frames * 0.1f, 24.1f, 0.05f);
  EXPECT_EQ(changes, 25);
  EXPECT_FALSE(timer.IsEnabled());
}

// The base class Start is called by name to set a plain count without touching the gift waits. The
// milliseconds lose the whole 3 s at once, while the seconds count follows by one a call: 99, 98,
// 97.
TEST_F(GiftTimerTest, ALongFrameTakesOffOneWholeSecondAtATime) {
  timer.TimerCountdownBaseModel::Start(100);
  timer.DecreaseTimer(3.0f);
  EXPECT_EQ(timer.CurrentTimerMills(), 97000.0f);
  EXPECT_EQ(timer.CurrentTimerSecs(), 99);
  timer.DecreaseTimer(0.0f);
  timer.DecreaseTimer(0.0f);
  EXPECT_EQ(timer.CurrentTimerSecs(), 97);
}

TEST_F(GiftTimerTest, TimeAwayIsTakenOffAtLoadWithTheOffsetAndRoundedUp) {
  timer.SetNextWaitToShow(3);
  timer.Start();  // 940 s
  timer.DecreaseTimer(0.25f);
  CloseFor(10min);
  timer.Load();
  // Besides the time away, loading takes off a fixed 300 ms. That leaves 339450 ms, which rounds
  // up to 340 s.
  EXPECT_FLOAT_EQ(timer.CurrentTimerMills(), 940000.0f - 250.0f - 600000.0f - 300.0f);
  EXPECT_EQ(timer.CurrentTimerSecs(), 340);
  EXPECT_TRUE(timer.IsEnabled());
}

TEST_F(GiftTimerTest, AWaitThatRanOutWhileAwayKeepsItsPlaceOnTheLadder) {
  timer.Start();  // the first gift: 85 s, the next wait is the second
  CloseFor(10min);
  // A second model stands for the restarted app and knows only what was stored. The index stays at
  // 1 because Start() moves it, not the running out of a wait.
  NextFreeGiftTimerModel later;
  later.Postor();
  later.Load();
  EXPECT_TRUE(later.HasElapsed());
  EXPECT_EQ(later.GetNextWaitToShow(), 1);
  EXPECT_EQ(JData::LoadInt(791005, -1), 1);
}

TEST_F(GiftTimerTest, AStoredCountLongerThanAnyWaitIsBroughtDownToTheLongest) {
  timer.Start();
  CloseFor(0s);
  // The oversized count is written after CloseFor, whose Save() would otherwise overwrite it with
  // the real one.
  JData::SaveFloat(791002, 1.0e12f, true);
  host::LogCapture capture;
  timer.Load();
  EXPECT_LE(timer.CurrentTimerSecs(), 21640);
  EXPECT_TRUE(capture.Contains(host::LogLevel::Warning, "longer than any wait"));
}

// The time away would be minus one hour here. It counts as zero, so the wait does not grow and
// only the 300 ms offset is taken off.
TEST_F(GiftTimerTest, AClockBehindTheClosingDateCountsNoTimeAway) {
  timer.TimerCountdownBaseModel::Start(200);
  CloseFor(-1h);
  timer.Load();
  EXPECT_FLOAT_EQ(timer.CurrentTimerMills(), 200000.0f - 300.0f);
}

// The first absence leaves 300 - 200 - 0.3 = 99.7 s, shown as 100. The second leaves about 54 s,
// and anything under a minute counts as elapsed.
TEST_F(GiftTimerTest, ANeverStartedTimerRunsDownWhileAwayAndEndsUnderAMinute) {
  timer.Load();  // 300 s stored, idle
  CloseFor(200s);
  timer.Load();
  EXPECT_FALSE(timer.HasElapsed());
  EXPECT_EQ(timer.CurrentTimerSecs(), 100);
  CloseFor(45s);
  timer.Load();
  EXPECT_TRUE(timer.HasElapsed());
}

class TickerTest : public GiftTimerTest {
 protected:
  void SetUp() override {
    GiftTimerTest::SetUp();
    ticker = &engine.GetScene().CreateObject("Timers").AddComponent<AppTimerCounterMonom>();
    timer.Load();
    ticker->AddTimers({&timer});
  }
  AppTimerCounterMonom* ticker = nullptr;
};

TEST_F(TickerTest, TicksEveryFrameAndCountsTimeAwayOnceAcrossAPause) {
  timer.SetNextWaitToShow(3);
  timer.Start();  // 940 s
  engine.StepSeconds(10.0f);
  EXPECT_NEAR(timer.CurrentTimerMills(), 930000.0f, 20.0f);
  const float beforePause = timer.CurrentTimerMills();
  engine.SetApplicationPaused(true);
  engine.SetApplicationFocused(false);
  // Only the trusted clock moves and no frame is stepped, so the whole drop comes from the
  // handling of the return. Counting it twice would take off another 100 s.
  clock.Advance(100s);
  engine.SetApplicationPaused(false);
  engine.SetApplicationFocused(true);  // the same return reported a second time
  EXPECT_NEAR(timer.CurrentTimerMills(), beforePause - 100000.0f - 300.0f, 1.0f);
  EXPECT_EQ(timer.CurrentTimerSecs(), static_cast<int>(std::ceil(timer.CurrentTimerMills() / 1000.0f)));
}

// Destroys the ticker at once when a timer reports a second gone.
struct TickerRemover {
  host::Ref<AppTimerCounterMonom> ticker;
  void Changed(IDTimers, System::TimeSpan) {
    // A signal that comes after the destruction finds the reference empty and does nothing.
    if (AppTimerCounterMonom* live = ticker.Get()) live->GetScene().DestroyImmediate(live->Object());
  }
};

// The first frame takes `timer` below 200 s, so it signals at once and the ticker is destroyed in
// the middle of its loop. `other` comes later in the list and must keep its full count.
TEST_F(TickerTest, ATimerSignalThatDestroysTheTickerEndsItsFrame) {
  NextFreeGiftTimerModel other;
  other.Postor();
  ticker->AddTimers({&timer, &other});
  timer.TimerCountdownBaseModel::Start(200);
  other.TimerCountdownBaseModel::Start(200);
  TickerRemover remover{ticker};
  pgSIG::GP().TimerStateChanged.AddListener<&TickerRemover::Changed>(&remover);
  engine.StepFrame();
  pgSIG::GP().TimerStateChanged.RemoveListener<&TickerRemover::Changed>(&remover);
  EXPECT_FALSE(remover.ticker);
  EXPECT_LT(timer.CurrentTimerMills(), 200000.0f);
  EXPECT_FLOAT_EQ(other.CurrentTimerMills(), 200000.0f) << "the timers after it went with the ticker";
}

TEST_F(TickerTest, MakeTimerElapseEndsTheGiftWaitNow) {
  timer.Start();
  ticker->MakeTimerElapse(IDTimers::TimeToNextFreeGift);
  engine.StepFrame();
  EXPECT_TRUE(timer.HasElapsed());
}

}  // namespace

namespace {

TEST(TimerText, ShowsTheSpanInHoursAndMinutesOrBelowAnHourInMinutesAlone) {
  host::Engine engine;
  // The localization tables are shared by the whole program, so the test sets its own short units
  // and reloads the real tables at the end.
  host::Localization::Shared().SetTable("English", {{"Mix/Hour", "h"}, {"Mix/Minute", "m"}});
  host::SceneObject& object = engine.GetScene().CreateObject("GiftTime");
  auto& text = object.AddComponent<host::UIText>();
  auto& view = object.AddComponent<TimerTextUpdaterView>();
  view.AutoUpdateText = true;
  int updates = 0;
  view.timerUpdated().Add(host::Delegate<void()>::FromCallable(&updates, &updates, [&updates] { ++updates; }));
  struct Case {
    int64_t seconds;  // the span the timer reports
    const char* text;
  };
  // Seconds are dropped, not rounded; days are not shown; nothing is taken off the span.
  const Case cases[] = {
      {2 * 3600 + 6 * 60 + 59, "<sprite=0> 2h 6m"}, {3600 + 5 * 60, "<sprite=0> 1h 5m"},
      {3600 + 46 * 60, "<sprite=0> 1h 46m"},        {3600, "<sprite=0> 1h 0m"},
      {3599, "<sprite=0> 59m"},                     {10 * 60 + 30, "<sprite=0> 10m"},
      {9 * 60 + 59, "<sprite=0> 9m"},               {85, "<sprite=0> 1m"},
      {59, "<sprite=0> 0m"},                        {26 * 3600 + 13 * 60, "<sprite=0> 2h 13m"},
  };
  for (const Case& c : cases) {
    pgSIG::GP().TimerStateChanged.Fire(IDTimers::TimeToNextFreeGift,
                                       System::TimeSpan(c.seconds * System::TimeSpan::TicksPerSecond));
    EXPECT_EQ(text.Text(), c.text) << c.seconds;
  }
  EXPECT_EQ(updates, static_cast<int>(std::size(cases)));
  host::Localization::Shared().ReloadTables();
}

}  // namespace
