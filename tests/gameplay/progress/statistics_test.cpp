/*
 * Tests how finished games turn into the counters of today and of all time, and how these are
 * loaded, cleared and saved. A test seeds the store, calls Create, which loads it, and then sends
 * game signals. Taps and parks gather in the one-game components, and the session-ended signal
 * adds them to the totals. Starting a game clears the one-game values, so a test that skips this
 * signal carries them over.
 */
#include "gameplay/stats/statistics_director.h"

#include <chrono>
#include <limits>

#include "registry/pg_sig.h"
#include "core/signals/jsignall.h"
#include "foundation/store/pg_keys.h"
#include "host/time/wall_clock.h"
#include "tests/gameplay/progress/progress_fixture.h"

namespace {

using Morvane::Library::JSignal::JSignall;
using Morvane::Persistency::JData;
using Keys = PGKeys::xStats;
using System::TimeSpan;

// Supplies the statistics objects and short ways to end a game or report a park, so that no real
// game has to run.
class StatisticsTest : public ProgressFixture {
 protected:
  // The one-game components are attached below the root before the director is added, so they are
  // there when it starts. What is to be loaded must be saved before this call.
  StatisticsDirector& Create() {
    host::SceneObject& root = engine.GetScene().CreateObject("Statistics");
    host::SceneObject& oneGame = engine.GetScene().CreateObject("OneGame");
    oneGame.SetParent(&root);
    oneGame.AddComponent<StatsOneGameManager>();
    oneGame.AddComponent<ParkingStatsController>();
    oneGame.AddComponent<PerfectTapsInArowController>();
    return root.AddComponent<StatisticsDirector>();
  }

  static void EndGame(int32_t score, int32_t highScore = 0, double seconds = 10) {
    JSignall<GpSessionEndedSignal>::Fire(GpSessionEndedSignal{TimeSpan::FromSeconds(seconds), score, highScore});
  }
  static void Park(ParkingMode mode) { pgSIG::Char().CharParked.Fire(ParkingInfoTO{mode, std::nullopt}); }
};

TEST_F(StatisticsTest, FirstStartWritesTodayWithoutResetting) {
  // A counter without a stored date. With no day to compare, the 40 is kept and only the date is
  // added.
  JData::SaveInt(Keys::ScoreSumToday, 40);
  StatisticsDirector& stats = Create();
  EXPECT_EQ(stats.ScoreSumToday(), 40);
  EXPECT_EQ(JData::LoadDateTime(Keys::TodayStatsDate, System::DateTime()), System::DateTime::Today());
}

TEST_F(StatisticsTest, TheDayIsTheDevicesLocalDayNotTheMachines) {
  using namespace std::chrono;
  // 23:30 UTC is already the next day an hour east of it.
  host::WallClock::Simulate(sys_days{year{2031} / 5 / 4} + hours{23} + minutes{30}, hours{1});
  struct RealClockAgain {
    ~RealClockAgain() { host::WallClock::UseRealTime(); }
  } restore;
  EXPECT_EQ(System::DateTime::UtcNow(), System::DateTime(2031, 5, 4, 23, 30, 0, System::DateTimeKind::Utc));
  EXPECT_EQ(System::DateTime::Now(), System::DateTime(2031, 5, 5, 0, 30, 0, System::DateTimeKind::Local));
  // In UTC it is still 4 May, the same as the stored day, so a comparison in UTC would keep the
  // 40. Locally it is 5 May and the counter is cleared.
  JData::SaveDateTime(Keys::TodayStatsDate, System::DateTime(2031, 5, 4));
  JData::SaveInt(Keys::ScoreSumToday, 40);
  StatisticsDirector& stats = Create();
  EXPECT_EQ(stats.ScoreSumToday(), 0) << "a new device day clears today's counters";
  EXPECT_EQ(JData::LoadDateTime(Keys::TodayStatsDate, System::DateTime()), System::DateTime(2031, 5, 5));
}

TEST_F(StatisticsTest, AnotherDayClearsOnlyTheTodayCounters) {
  // The simulated day is 10 March 2026. One stored date is the day before and one lies years
  // ahead: it is enough that the day differs, so a clock that was set back clears the counters
  // too.
  for (const System::DateTime stored : {System::DateTime(2026, 3, 9), System::DateTime(2030, 1, 1)}) {
    JData::SaveDateTime(Keys::TodayStatsDate, stored);
    JData::SaveInt(Keys::ScoreSumToday, 40);
    JData::SaveInt(Keys::GrowsToday, 2);
    JData::SaveTimeSpan(Keys::TimePlayedToday, TimeSpan::FromSeconds(30));
    JData::SaveInt(Keys::ScoreSumAllTime, 400);
    StatisticsDirector& stats = Create();
    EXPECT_EQ(stats.ScoreSumToday(), 0);
    EXPECT_EQ(stats.GrowsToday(), 0);
    EXPECT_EQ(stats.TimePlayedToday(), TimeSpan::Zero());
    // The entry is removed from the store, not written as 0.
    EXPECT_FALSE(JData::Exists(Keys::ScoreSumToday));
    EXPECT_EQ(stats.ScoreSumAllTime(), 400);
    // Removes this round's director and lets a frame pass, so that the next round loads with a new
    // one.
    engine.GetScene().Destroy(stats.Object());
    engine.StepFrame();
  }
}

TEST_F(StatisticsTest, NegativeStoredCountersLoadAsZeroAndCountOnFromThere) {
  // The smallest integer is the extreme case of a damaged counter. Had it been kept, the two games
  // below would have left it far below zero. The valid 7 next to it shows that only negative
  // values are replaced.
  JData::SaveInt(Keys::GamePlayedAllTime, std::numeric_limits<int32_t>::min());
  JData::SaveInt(Keys::ScoreSumAllTime, -5);
  JData::SaveTimeSpan(Keys::TimePlayedAllTime, TimeSpan::FromSeconds(-30));
  JData::SaveInt(Keys::GrowsAllTime, 7);
  StatisticsDirector& stats = Create();
  EXPECT_EQ(stats.GamesPlayedAllTime(), 0);
  EXPECT_EQ(stats.ScoreSumAllTime(), 0);
  EXPECT_EQ(stats.TimePlayedAllTime(), TimeSpan::Zero());
  EXPECT_EQ(stats.GrowsAllTime(), 7);
  EndGame(5, 5, 10);
  EndGame(5, 5, 10);
  EXPECT_EQ(stats.GamesPlayedAllTime(), 2);
  EXPECT_EQ(JData::LoadInt(Keys::GamePlayedAllTime, -1), 2);
  EXPECT_EQ(stats.ScoreSumAllTime(), 10);
  EXPECT_EQ(stats.TimePlayedAllTime(), TimeSpan::FromSeconds(20));
}

TEST_F(StatisticsTest, CountingRuleAfterTheEleventhGame) {
  StatisticsDirector& stats = Create();
  // Even games without a single point count here, because the rule for short games starts only
  // after eleven.
  for (int i = 0; i < 11; ++i) EndGame(0);
  EXPECT_EQ(stats.GamesPlayedAllTime(), 11) << "the first eleven games always count";
  // 3 points in 5 seconds are too little to count as a game now, while 4 points in 10 seconds
  // below do. The average therefore divides 3 + 4 = 7 points by 12 games, not 13.
  EndGame(3, 0, 5);
  EXPECT_EQ(stats.GamesPlayedAllTime(), 11);
  EXPECT_EQ(stats.ScoreSumAllTime(), 3) << "an uncounted game is still summed";
  EXPECT_EQ(stats.HighScoreToday(), 3);
  EndGame(4);
  EXPECT_EQ(stats.GamesPlayedAllTime(), 12);
  EXPECT_EQ(stats.GamesPlayedToday(), 12);
  EXPECT_FLOAT_EQ(stats.AverageScoreAllTime(), 7.0f / 12.0f);
}

TEST_F(StatisticsTest, HighScoresTimeAndParksOfAGame) {
  StatisticsDirector& stats = Create();
  pgSIG::GP().GameToBeStarted.Fire();
  pgSIG::GP().GameTapEvent.Fire(GameTapEvent::Perfect);
  pgSIG::GP().GameTapEvent.Fire(GameTapEvent::Grow);
  pgSIG::GP().GameTapEvent.Fire(GameTapEvent::Shrink);
  EndGame(5, 9, 1.5);
  // No new game was started in between, so the single perfect, grow and shrink taps are added a
  // second time. That is why those totals are 2.
  EndGame(2, 9, 1.5);
  EXPECT_EQ(stats.HighScoreAllTime(), 9) << "the all-time high takes the record's best score";
  EXPECT_EQ(stats.HighScoreToday(), 5) << "today's high takes the game's own score";
  EXPECT_EQ(stats.TimePlayedAllTime(), TimeSpan::FromSeconds(3));
  EXPECT_EQ(stats.PerfectTapsAllTime(), 2);
  EXPECT_EQ(stats.GrowsToday(), 2);
  EXPECT_EQ(stats.ShrinksAllTime(), 2);
  EXPECT_EQ(stats.PrintCloudData(),
            "Score Sum All Time: 7\nGames Played All Time: 2\nHigh Score All Time: 9\nTime Played All Time: 00:00:03");
}

TEST_F(StatisticsTest, AveragesAreZeroWithoutCountedGames) {
  // Points without games, which would be a division by zero if the average did not check the
  // number of games first.
  JData::SaveInt(Keys::ScoreSumAllTime, 50);
  StatisticsDirector& stats = Create();
  EXPECT_EQ(stats.AverageScoreAllTime(), 0.0f);
  EXPECT_EQ(stats.AverageScoreToday(), 0.0f);
}

TEST_F(StatisticsTest, PerfectRuns) {
  Create();
  PerfectTapsInArowController* runs = StatisticsDirector::me()->xOneGameStats()->yPerfectTapsInArow();
  const struct {
    std::vector<ParkingMode> parks;
    int longest;
  } cases[] = {
      {{ParkingMode::Perfect, ParkingMode::Perfect, ParkingMode::Good, ParkingMode::Perfect}, 2},
      {{ParkingMode::Perfect, ParkingMode::Perfect, ParkingMode::Perfect, ParkingMode::Missed}, 3},
  };
  for (const auto& c : cases) {
    // Clears the run between the cases. Otherwise the perfect park ending the first case would
    // join the three of the second and make 4.
    pgSIG::GP().GameToBeStarted.Fire();
    for (ParkingMode mode : c.parks) Park(mode);
    // The longest run is kept when a good or missed park breaks it: two, then one gives 2, and
    // three followed by a miss stays 3.
    EXPECT_EQ(runs->PerfectTaps(), c.longest);
  }
}

TEST_F(StatisticsTest, CloudRaiseIsWrittenBackAndSumsSaturate) {
  StatisticsDirector& stats = Create();
  stats.SetGrowsAllTime(50);
  // After the commit, the next game adds to the raised value: 50 + 1 = 51, not 0 + 1.
  stats.CommitChangesAfterCloudLoad();
  pgSIG::GP().GameToBeStarted.Fire();
  pgSIG::GP().GameTapEvent.Fire(GameTapEvent::Grow);
  EndGame(1);
  EXPECT_EQ(stats.GrowsAllTime(), 51);

  stats.SetScoreSumAllTime(std::numeric_limits<int32_t>::max());
  stats.SetTimePlayedAllTime(TimeSpan(std::numeric_limits<int64_t>::max()));
  stats.CommitChangesAfterCloudLoad();
  // Another 100 points and 10 seconds would overflow both totals, which stay at their maximum and
  // do not turn negative.
  EndGame(100);
  EXPECT_EQ(stats.ScoreSumAllTime(), std::numeric_limits<int32_t>::max());
  EXPECT_EQ(stats.TimePlayedAllTime().Ticks(), std::numeric_limits<int64_t>::max());
}

}  // namespace
