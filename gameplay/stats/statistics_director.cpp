/*
 * Keeps all-time and daily game counters in memory and in the key-value store. Creation drops the
 * daily keys of another date, loads the counters and then subscribes to ended sessions. Each
 * session goes through AddToKey and RaiseKey, which work from the stored value and refresh the
 * member with the result, and one commit closes the batch. All-time values set from outside reach
 * the store through the same RaiseKey, so they can only lift it.
 */
#include "gameplay/stats/statistics_director.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/signals/jsignall.h"
#include "foundation/store/jdata.h"
#include "foundation/store/pg_keys.h"
#include "gameplay/shared/time_span_text.h"
#include "gameplay/stats/saturating_sum.h"
#include "host/log/log.h"
#include "host/store/stored_range.h"

using Morvane::Library::JSignal::JSignall;
using Morvane::Persistency::JData;
using Keys = PGKeys::xStats;
using System::TimeSpan;

namespace {

// Counters only grow from zero: a negative stored one is damage, not a count.
int32_t LoadCount(int32_t key) {
  return host::StoredInRange(JData::LoadInt(key, 0), 0, std::numeric_limits<int32_t>::max(), "statistic", key);
}

// An absent key reads as zero. A negative time is replaced here because AddToKey would otherwise
// carry it into the next sum and save it again.
TimeSpan LoadDuration(int32_t key) {
  const TimeSpan stored = JData::LoadTimeSpan(key, TimeSpan::Zero());
  if (!(stored < TimeSpan::Zero())) return stored;
  host::Log::Warning("Stored play time under key " + std::to_string(key) + " is negative; zero is used");
  return TimeSpan::Zero();
}

// Adds to what the store holds (not to the value in memory) and keeps the sum in both.
void AddToKey(int32_t key, int32_t amount, int32_t& inMemory) {
  // A value that was only set in memory is lost here: with 40 stored, 55 in memory and an amount
  // of 5, both end at 45. Write such values back with CommitChangesAfterCloudLoad before the next
  // session ends.
  inMemory = SaturatingAdd(LoadCount(key), amount);
  JData::SaveInt(key, inMemory);
}

void AddToKey(int32_t key, TimeSpan amount, TimeSpan& inMemory) {
  inMemory = SaturatingAdd(LoadDuration(key), amount);
  JData::SaveTimeSpan(key, inMemory);
}

// Stores the candidate only when it beats what the store holds; memory keeps the larger.
void RaiseKey(int32_t key, int32_t candidate, int32_t& inMemory) {
  // The candidate is passed by value, so a caller may give the same member as candidate and
  // target. With 80 stored and a candidate of 60 nothing is written and memory becomes 80; an
  // equal candidate is not written either.
  const int32_t stored = LoadCount(key);
  if (candidate > stored) JData::SaveInt(key, candidate);
  inMemory = std::max(stored, candidate);
}

void RaiseKey(int32_t key, TimeSpan candidate, TimeSpan& inMemory) {
  const TimeSpan stored = LoadDuration(key);
  if (candidate > stored) JData::SaveTimeSpan(key, candidate);
  inMemory = std::max(stored, candidate);
}

// Returns the type's default value, so the caller clears the member in the same statement that
// deletes its key.
template <class T>
T ResetStat(int32_t key) {
  JData::Delete(key);
  return T{};
}

}  // namespace

void StatisticsDirector::OnCreate() {
  Singo<StatisticsDirector>::OnCreate();
  // An instance marked for destruction must neither touch the stored counters nor subscribe, or a
  // session could be added twice.
  if (IsBeingDestroyed()) return;
  ValidateTodayStats();
  LoadInitValues();
  // Subscribed last because UpdateStats tests gamesPlayedAllTime_ in memory before a helper has
  // refreshed it, so the load must have run.
  JSignall<GpSessionEndedSignal>::AddListener<&StatisticsDirector::UpdateStats>(this);
}

// The bus would otherwise keep a listener on a destroyed director.
void StatisticsDirector::OnDestroy() {
  JSignall<GpSessionEndedSignal>::RemoveListener<&StatisticsDirector::UpdateStats>(this);
}

StatsOneGameManager* StatisticsDirector::xOneGameStats() {
  // A failed search is tried again on the next call. The result can be null, which UpdateStats
  // checks.
  if (!oneGameStats_) oneGameStats_ = GetComponentInChildren<StatsOneGameManager>();
  return oneGameStats_.Get();
}

float StatisticsDirector::Average(int32_t sum, int32_t games) {
  // The smallest float stands in for a zero divisor and vanishes in rounding from one game up, so
  // 30 points over 4 games give exactly 7.5. With no games, 5 points overflow to infinity, which
  // the next line turns into 0.
  const float average =
      static_cast<float>(sum) / (static_cast<float>(games) + std::numeric_limits<float>::denorm_min());
  return std::isfinite(average) ? average : 0.0f;
}

void StatisticsDirector::ValidateTodayStats() {
  const System::DateTime today = System::DateTime::Today();
  // Without a stored date the daily counters are kept and merely dated. The test is for a
  // different day, not a later one, so a clock set back also resets them.
  if (JData::Exists(Keys::TodayStatsDate) &&
      JData::LoadDateTime(Keys::TodayStatsDate, System::DateTime()) != today) {
    ResetTodayStats();
  }
  JData::SaveDateTime(Keys::TodayStatsDate, today);
  JData::CommitChanges();
}

void StatisticsDirector::ResetTodayStats() {
  scoreSumToday_ = ResetStat<int32_t>(Keys::ScoreSumToday);
  gamesPlayedToday_ = ResetStat<int32_t>(Keys::GamePlayedToday);
  highScoreToday_ = ResetStat<int32_t>(Keys::HighScoreToday);
  timePlayedToday_ = ResetStat<TimeSpan>(Keys::TimePlayedToday);
  growsToday_ = ResetStat<int32_t>(Keys::GrowsToday);
  perfectTapsToday_ = ResetStat<int32_t>(Keys::PerfectTapsToday);
  shrinksToday_ = ResetStat<int32_t>(Keys::ShrinksToday);
}

void StatisticsDirector::LoadInitValues() {
  // Every value passes through a checking loader, so a negative stored entry does not reach the
  // members.
  scoreSumAllTime_ = LoadCount(Keys::ScoreSumAllTime);
  scoreSumToday_ = LoadCount(Keys::ScoreSumToday);
  gamesPlayedAllTime_ = LoadCount(Keys::GamePlayedAllTime);
  gamesPlayedToday_ = LoadCount(Keys::GamePlayedToday);
  highScoreAllTime_ = LoadCount(Keys::HighScoreAllTime);
  highScoreToday_ = LoadCount(Keys::HighScoreToday);
  timePlayedAllTime_ = LoadDuration(Keys::TimePlayedAllTime);
  timePlayedToday_ = LoadDuration(Keys::TimePlayedToday);
  growsAllTime_ = LoadCount(Keys::GrowsAllTime);
  growsToday_ = LoadCount(Keys::GrowsToday);
  perfectTapsAllTime_ = LoadCount(Keys::PerfectTapsAllTime);
  perfectTapsToday_ = LoadCount(Keys::PerfectTapsToday);
  shrinksAllTime_ = LoadCount(Keys::ShrinksAllTime);
  shrinksToday_ = LoadCount(Keys::ShrinksToday);
}

void StatisticsDirector::UpdateStats(GpSessionEndedSignal signal) {
  AddToKey(Keys::ScoreSumAllTime, signal.Score, scoreSumAllTime_);
  AddToKey(Keys::ScoreSumToday, signal.Score, scoreSumToday_);
  // Tests the count before this game is added. With 10 counted games the next one still counts at
  // any score; with 11 it needs a score of at least 4. The condition is evaluated once, so both
  // counters move together.
  if (gamesPlayedAllTime_ <= MIN_SCORE_RULE_AFTER_THESE_GAMES || signal.Score > MIN_SCORE_TO_LEGIT_PLAYED_GAME) {
    AddToKey(Keys::GamePlayedAllTime, 1, gamesPlayedAllTime_);
    AddToKey(Keys::GamePlayedToday, 1, gamesPlayedToday_);
  }
  RaiseKey(Keys::HighScoreAllTime, signal.HighScore, highScoreAllTime_);
  RaiseKey(Keys::HighScoreToday, signal.Score, highScoreToday_);
  AddToKey(Keys::TimePlayedAllTime, signal.PlayingTime, timePlayedAllTime_);
  AddToKey(Keys::TimePlayedToday, signal.PlayingTime, timePlayedToday_);

  // The counts stay zero when the per-game objects are not found, and the rest of the session is
  // still recorded. They are read here because the next GameToBeStarted clears them.
  int32_t growths = 0, perfects = 0, shrinks = 0;
  if (StatsOneGameManager* oneGame = xOneGameStats()) {
    if (ParkingStatsController* parks = oneGame->yParkingStats()) {
      growths = parks->Growths();
      perfects = parks->PerfectTaps();
      shrinks = parks->Shrinks();
    }
  }
  AddToKey(Keys::GrowsAllTime, growths, growsAllTime_);
  AddToKey(Keys::GrowsToday, growths, growsToday_);
  AddToKey(Keys::PerfectTapsAllTime, perfects, perfectTapsAllTime_);
  AddToKey(Keys::PerfectTapsToday, perfects, perfectTapsToday_);
  AddToKey(Keys::ShrinksAllTime, shrinks, shrinksAllTime_);
  AddToKey(Keys::ShrinksToday, shrinks, shrinksToday_);
  // One commit after all the keys, so the session's changes are handed over together.
  JData::CommitChanges();
}

void StatisticsDirector::CommitChangesAfterCloudLoad() {
  // Each member is both candidate and target, so the larger of memory and store ends up in both.
  // The daily counters take no part in this.
  RaiseKey(Keys::ScoreSumAllTime, scoreSumAllTime_, scoreSumAllTime_);
  RaiseKey(Keys::GamePlayedAllTime, gamesPlayedAllTime_, gamesPlayedAllTime_);
  RaiseKey(Keys::HighScoreAllTime, highScoreAllTime_, highScoreAllTime_);
  RaiseKey(Keys::TimePlayedAllTime, timePlayedAllTime_, timePlayedAllTime_);
  RaiseKey(Keys::GrowsAllTime, growsAllTime_, growsAllTime_);
  RaiseKey(Keys::PerfectTapsAllTime, perfectTapsAllTime_, perfectTapsAllTime_);
  RaiseKey(Keys::ShrinksAllTime, shrinksAllTime_, shrinksAllTime_);
}

std::string StatisticsDirector::PrintCloudData() const {
  std::string text;
  // Only a size hint to spare reallocations; longer text still fits.
  text.reserve(500);
  text += "Score Sum All Time: " + std::to_string(scoreSumAllTime_) + "\n";
  text += "Games Played All Time: " + std::to_string(gamesPlayedAllTime_) + "\n";
  text += "High Score All Time: " + std::to_string(highScoreAllTime_) + "\n";
  text += "Time Played All Time: " + TimeSpanText(timePlayedAllTime_);
  return text;
}
