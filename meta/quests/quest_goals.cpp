/*
 * Measures quest goals against live game statistics and words them for the player. Helpers in the
 * unnamed namespace read one number from a scene singleton, and most goal classes return it from
 * GetCheckValue; their base classes turn it into a met answer, a completion fraction and a
 * description. Those goals store no progress, so a call reads the statistics afresh. The play-days
 * goal is instead switched on through Achieve. The table at the end pairs goals and targets with
 * quest ids.
 */
#include "meta/quests/quest_goals.h"

#include <algorithm>

#include "gameplay/score/score_model.h"
#include "gameplay/stats/parking_stats_controller.h"
#include "gameplay/stats/perfect_taps_in_arow_controller.h"
#include "gameplay/stats/statistics_director.h"
#include "gameplay/stats/stats_one_game_manager.h"
#include "host/loc/format.h"
#include "host/loc/localization.h"
#include "meta/daily/daily_chain_controller.h"

namespace {

std::string Translate(const char* term) { return host::Localization::Shared().Translate(term); }

std::string Progress(int32_t value, int32_t target) { return host::Format(" ({0}/{1})", value, target); }

// Null when no director is in the scene; the readers below then give 0, so a goal with a positive
// target stays unmet.
StatisticsDirector* Stats() { return StatisticsDirector::isInScene() ? StatisticsDirector::me() : nullptr; }

int32_t HighScore() { return Stats() != nullptr ? Stats()->HighScoreAllTime() : 0; }
int32_t GamesPlayed() { return Stats() != nullptr ? Stats()->GamesPlayedAllTime() : 0; }
int32_t GrowsToday() { return Stats() != nullptr ? Stats()->GrowsToday() : 0; }
int32_t GameScore() { return ScoreModel::isInScene() ? ScoreModel::me()->GetCurrentScore() : 0; }

// Each link is tested before the next is followed, so a missing game or controller counts as 0.
int32_t LongestPerfectRun() {
  StatsOneGameManager* game = Stats() != nullptr ? Stats()->xOneGameStats() : nullptr;
  PerfectTapsInArowController* run = game != nullptr ? game->yPerfectTapsInArow() : nullptr;
  return run != nullptr ? run->PerfectTaps() : 0;
}

int32_t GameShrinks() {
  StatsOneGameManager* game = Stats() != nullptr ? Stats()->xOneGameStats() : nullptr;
  ParkingStatsController* parks = game != nullptr ? game->yParkingStats() : nullptr;
  return parks != nullptr ? parks->Shrinks() : 0;
}

}  // namespace

// A target of 0 is answered first, as complete, because the division would fail. The clamp hides
// overshoot: against a target of 50, a value of 25 gives 0.5 and 60 gives 1.0 instead of 1.2.
float QuestGoalBase::GetCompletionPerc() {
  if (TargetValue() == 0) return 1.0f;
  return std::clamp(static_cast<float>(GetCheckValue()) / static_cast<float>(TargetValue()), 0.0f, 1.0f);
}

std::string QuestGoalBase::GetDescription(bool forceShowIfSecret) {
  if (SecretDescription() && !forceShowIfSecret) return Translate("Quests/ItsASecret");
  return GetExplicitDescription();
}

std::string QuestGoalBase::TermWithTarget(const char* term) const { return host::Format(Translate(term), TargetValue()); }

int32_t Score_Best_AllTime_QuestGoal::GetCheckValue() { return HighScore(); }

// The best score has its own localised term and is appended even when it is 0.
std::string Score_Best_AllTime_QuestGoal::GetExplicitDescription() {
  return TermWithTarget("Quests/Score_Best_AllTime") + " (" + host::Format(Translate("LoseScreen/Best"), HighScore()) + ")";
}

// The base compares for equality, so overshooting loses the goal: with a target of 69, a score of
// 70 does not meet it.
int32_t Score_Exactly_Onegame_QuestGoal::GetCheckValue() { return GameScore(); }

std::string Score_Exactly_Onegame_QuestGoal::GetExplicitDescription() {
  return TermWithTarget("Quests/Score_Exactly_Onegame");
}

int32_t PlayedGames_Best_Total_QuestGoal::GetCheckValue() { return GamesPlayed(); }

std::string PlayedGames_Best_Total_QuestGoal::GetExplicitDescription() {
  std::string text = TermWithTarget("Quests/PlayedGames_Best_Total");
  // With a target of 5, 3 games give 0.6 and show no count, while 4 give 0.8 and add " (4/5)". The
  // count itself is not clamped, so 7 games read "(7/5)".
  if (GetCompletionPerc() > COMPL_RATE_FOR_SHOWING_CURRENT_PLAYED) text += Progress(GetCheckValue(), TargetValue());
  return text;
}

int32_t PerfectTaps_Exactly_Inarow_QuestGoal::GetCheckValue() { return LongestPerfectRun(); }

std::string PerfectTaps_Exactly_Inarow_QuestGoal::GetExplicitDescription() {
  return TermWithTarget("Quests/PerfectTaps_Exactly_Inarow");
}

int32_t Growths_Best_Oneday_QuestGoal::GetCheckValue() { return GrowsToday(); }

std::string Growths_Best_Oneday_QuestGoal::GetExplicitDescription() {
  return TermWithTarget("Quests/Growths_Best_Oneday") + Progress(GetCheckValue(), TargetValue());
}

int32_t Shrinks_Exactly_Onegame_QuestGoal::GetCheckValue() { return GameShrinks(); }

std::string Shrinks_Exactly_Onegame_QuestGoal::GetExplicitDescription() {
  return TermWithTarget("Quests/Shrinks_Exactly_Onegame");
}

// This class stands outside QuestGoalBase, so it makes the secret test and fills in the target
// itself.
std::string PlayDays_Best_Inarow_QuestGoal::GetDescription(bool forceShowIfSecret) {
  if (secret_ && !forceShowIfSecret) return Translate("Quests/ItsASecret");
  std::string text = host::Format(Translate("Quests/PlayDays_Best_Inarow"), target_);
  // The day count is for display: CheckAchievement looks at isAchieved, so reaching the target
  // here does not meet the goal.
  const int32_t days = DailyChainController::isInScene() ? DailyChainController::me()->GetCurrentDaysInRow() : 0;
  if (days > 0) text += Progress(days, target_);
  return text;
}

// The ids are what gets stored and what rewards are looked up by, so a changed id cuts a quest off
// from its saved state. Each call builds new goal objects, so two lists do not share an isAchieved
// flag.
std::vector<Quest> QuestBij::GetInitialQuestSettings() {
  using std::make_shared;
  return {
      {500, make_shared<PlayDays_Best_Inarow_QuestGoal>(5, false)},
      {100, make_shared<Score_Best_AllTime_QuestGoal>(50, false)},
      {101, make_shared<Score_Best_AllTime_QuestGoal>(100, false)},
      {102, make_shared<Score_Best_AllTime_QuestGoal>(300, false)},
      {200, make_shared<PlayedGames_Best_Total_QuestGoal>(5, false)},
      {201, make_shared<PlayedGames_Best_Total_QuestGoal>(50, false)},
      {202, make_shared<PlayedGames_Best_Total_QuestGoal>(100, false)},
      {203, make_shared<PlayedGames_Best_Total_QuestGoal>(200, false)},
      {300, make_shared<PerfectTaps_Exactly_Inarow_QuestGoal>(45, false)},
      {301, make_shared<PerfectTaps_Exactly_Inarow_QuestGoal>(100, false)},
      {400, make_shared<Score_Exactly_Onegame_QuestGoal>(23, false)},
      {401, make_shared<Score_Exactly_Onegame_QuestGoal>(69, true)},
      {402, make_shared<Score_Exactly_Onegame_QuestGoal>(234, false)},
      {600, make_shared<Growths_Best_Oneday_QuestGoal>(100, false)},
      {700, make_shared<Shrinks_Exactly_Onegame_QuestGoal>(21, true)},
  };
}
