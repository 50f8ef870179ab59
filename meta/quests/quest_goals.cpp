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

StatisticsDirector* Stats() { return StatisticsDirector::isInScene() ? StatisticsDirector::me() : nullptr; }

int32_t HighScore() { return Stats() != nullptr ? Stats()->HighScoreAllTime() : 0; }
int32_t GamesPlayed() { return Stats() != nullptr ? Stats()->GamesPlayedAllTime() : 0; }
int32_t GrowsToday() { return Stats() != nullptr ? Stats()->GrowsToday() : 0; }
int32_t GameScore() { return ScoreModel::isInScene() ? ScoreModel::me()->GetCurrentScore() : 0; }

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

constexpr float kShowPlayedAbove = 0.66f;

std::shared_ptr<IQuestGoal> Best(int32_t target, bool secret, const char* term, TableQuestGoal::Measure measure,
                                 TableQuestGoal::Suffix suffix = {}) {
  return std::make_shared<TableQuestGoal>(target, secret, false, term, std::move(measure), std::move(suffix));
}

std::shared_ptr<IQuestGoal> Exactly(int32_t target, bool secret, const char* term, TableQuestGoal::Measure measure) {
  return std::make_shared<TableQuestGoal>(target, secret, true, term, std::move(measure));
}

std::shared_ptr<IQuestGoal> HighScoreGoal(int32_t target) {
  return Best(target, false, "Quests/Score_Best_AllTime", HighScore, [](TableQuestGoal&) {
    return " (" + host::Format(Translate("LoseScreen/Best"), HighScore()) + ")";
  });
}

std::shared_ptr<IQuestGoal> PlayedGoal(int32_t target) {
  return Best(target, false, "Quests/PlayedGames_Best_Total", GamesPlayed, [](TableQuestGoal& goal) {
    return goal.GetCompletionPerc() > kShowPlayedAbove ? Progress(goal.GetCheckValue(), goal.TargetValue())
                                                       : std::string();
  });
}

}  // namespace

float QuestGoalBase::GetCompletionPerc() {
  if (TargetValue() == 0) return 1.0f;
  return std::clamp(static_cast<float>(GetCheckValue()) / static_cast<float>(TargetValue()), 0.0f, 1.0f);
}

std::string QuestGoalBase::GetDescription(bool forceShowIfSecret) {
  if (SecretDescription() && !forceShowIfSecret) return Translate("Quests/ItsASecret");
  return GetExplicitDescription();
}

bool TableQuestGoal::CheckAchievement() {
  return exactly_ ? GetCheckValue() == TargetValue() : GetCheckValue() >= TargetValue();
}

float TableQuestGoal::GetCompletionPerc() {
  if (exactly_) return CheckAchievement() ? 1.0f : 0.0f;
  return QuestGoalBase::GetCompletionPerc();
}

std::string TableQuestGoal::GetExplicitDescription() {
  std::string text = host::Format(Translate(term_), TargetValue());
  if (suffix_) text += suffix_(*this);
  return text;
}

std::string PlayDays_Best_Inarow_QuestGoal::GetDescription(bool forceShowIfSecret) {
  if (secret_ && !forceShowIfSecret) return Translate("Quests/ItsASecret");
  std::string text = host::Format(Translate("Quests/PlayDays_Best_Inarow"), target_);
  const int32_t days = DailyChainController::isInScene() ? DailyChainController::me()->GetCurrentDaysInRow() : 0;
  if (days > 0) text += Progress(days, target_);
  return text;
}

std::vector<Quest> QuestBij::GetInitialQuestSettings() {
  const char* exactScore = "Quests/Score_Exactly_Onegame";
  return {
      {500, std::make_shared<PlayDays_Best_Inarow_QuestGoal>(5, false)},
      {100, HighScoreGoal(50)},
      {101, HighScoreGoal(100)},
      {102, HighScoreGoal(300)},
      {200, PlayedGoal(5)},
      {201, PlayedGoal(50)},
      {202, PlayedGoal(100)},
      {203, PlayedGoal(200)},
      {300, Exactly(45, false, "Quests/PerfectTaps_Exactly_Inarow", LongestPerfectRun)},
      {301, Exactly(100, false, "Quests/PerfectTaps_Exactly_Inarow", LongestPerfectRun)},
      {400, Exactly(23, false, exactScore, GameScore)},
      {401, Exactly(69, true, exactScore, GameScore)},
      {402, Exactly(234, false, exactScore, GameScore)},
      {600, Best(100, false, "Quests/Growths_Best_Oneday", GrowsToday,
                 [](TableQuestGoal& goal) { return Progress(goal.GetCheckValue(), goal.TargetValue()); })},
      {700, Exactly(21, true, "Quests/Shrinks_Exactly_Onegame", GameShrinks)},
  };
}
