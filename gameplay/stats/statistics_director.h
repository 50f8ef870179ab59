/*
 * Holds the game counters mostly as pairs, one for all time and one for today. The getters and
 * averages read memory only, which is filled at creation and refreshed when a session ends. The
 * all-time setters change memory alone and need the write-back to last.
 */
#pragma once

#include <cstdint>
#include <string>

#include "core/singletons/singo.h"
#include "foundation/time/date_time.h"
#include "registry/types/gp_session_ended_signal.h"
#include "gameplay/stats/stats_one_game_manager.h"
#include "host/scene/ref.h"

// The all-time and today counters of the games played, each persisted under its own key.
class StatisticsDirector : public Singo<StatisticsDirector> {
 public:
  // Inclusive bound: the score rule starts once more than this many games are counted.
  static constexpr int32_t MIN_SCORE_RULE_AFTER_THESE_GAMES = 10;
  // Exclusive bound: under the rule a score of 3 is not counted as a game, while 4 is.
  static constexpr int32_t MIN_SCORE_TO_LEGIT_PLAYED_GAME = 3;

  int32_t ScoreSumAllTime() const { return scoreSumAllTime_; }
  int32_t ScoreSumToday() const { return scoreSumToday_; }
  int32_t GamesPlayedAllTime() const { return gamesPlayedAllTime_; }
  int32_t GamesPlayedToday() const { return gamesPlayedToday_; }
  int32_t HighScoreAllTime() const { return highScoreAllTime_; }
  int32_t HighScoreToday() const { return highScoreToday_; }
  System::TimeSpan TimePlayedAllTime() const { return timePlayedAllTime_; }
  System::TimeSpan TimePlayedToday() const { return timePlayedToday_; }
  int32_t GrowsAllTime() const { return growsAllTime_; }
  int32_t GrowsToday() const { return growsToday_; }
  int32_t PerfectTapsAllTime() const { return perfectTapsAllTime_; }
  int32_t PerfectTapsToday() const { return perfectTapsToday_; }
  int32_t ShrinksAllTime() const { return shrinksAllTime_; }
  int32_t ShrinksToday() const { return shrinksToday_; }

  // Memory only: the cloud merge and the developer tools raise these, then write them
  // back with CommitChangesAfterCloudLoad.
  void SetScoreSumAllTime(int32_t value) { scoreSumAllTime_ = value; }
  // Acts before it is written back: the all-time average and the ease GameSpeedDirector picks at
  // the next start read this member.
  void SetGamesPlayedAllTime(int32_t value) { gamesPlayedAllTime_ = value; }
  // A value below the stored one does not survive the write-back, which lifts the member to the
  // stored score again.
  void SetHighScoreAllTime(int32_t value) { highScoreAllTime_ = value; }
  void SetTimePlayedAllTime(System::TimeSpan value) { timePlayedAllTime_ = value; }
  void SetGrowsAllTime(int32_t value) { growsAllTime_ = value; }
  void SetPerfectTapsAllTime(int32_t value) { perfectTapsAllTime_ = value; }
  void SetShrinksAllTime(int32_t value) { shrinksAllTime_ = value; }

  // Sum over counted games; 0 when none is counted (never NaN or infinite).
  float AverageScoreAllTime() const { return Average(scoreSumAllTime_, gamesPlayedAllTime_); }
  float AverageScoreToday() const { return Average(scoreSumToday_, gamesPlayedToday_); }

  // Found among the children when first needed.
  StatsOneGameManager* xOneGameStats();

  // Must run before the next game is requested, since it reads the parking counters of the game
  // just ended.
  void UpdateStats(GpSessionEndedSignal signal);
  void CommitChangesAfterCloudLoad();
  std::string PrintCloudData() const;

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  // Divides as float, so 7 points over 2 games give 3.5 rather than 3.
  static float Average(int32_t sum, int32_t games);

  void ValidateTodayStats();
  void ResetTodayStats();
  // Overwrites the members with the stored values, so calling it after a setter and before the
  // write-back would lose the set value.
  void LoadInitValues();

  // The counters are zero until OnCreate loads them.
  int32_t scoreSumAllTime_ = 0;
  int32_t scoreSumToday_ = 0;
  int32_t gamesPlayedAllTime_ = 0;
  int32_t gamesPlayedToday_ = 0;
  int32_t highScoreAllTime_ = 0;
  int32_t highScoreToday_ = 0;
  System::TimeSpan timePlayedAllTime_;
  System::TimeSpan timePlayedToday_;
  int32_t growsAllTime_ = 0;
  int32_t growsToday_ = 0;
  int32_t perfectTapsAllTime_ = 0;
  int32_t perfectTapsToday_ = 0;
  int32_t shrinksAllTime_ = 0;
  int32_t shrinksToday_ = 0;
  // Empty until xOneGameStats finds the child; go through that method, which also repeats the
  // search when the reference is empty.
  host::Ref<StatsOneGameManager> oneGameStats_;
};
