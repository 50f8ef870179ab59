#include <gtest/gtest.h>

#include <set>
#include <string>

#include "gameplay/stats/statistics_director.h"
#include "meta/quests/quest_goals.h"
#include "tests/characters/economy_fixture.h"

namespace {

class QuestGoalsTest : public EconomyFixture {};

// A goal of either base that measures a value the test sets.
template <class Base>
class Measured : public Base {
 public:
  explicit Measured(int32_t target) : Base(target, false) {}
  int32_t GetCheckValue() override { return value; }
  std::string GetExplicitDescription() override { return "goal"; }
  int32_t value = 0;
};

// "Best" asks for at least the target and counts progress towards it; "exactly" asks for
// the target itself and is all or nothing.
TEST_F(QuestGoalsTest, BestIsAtLeastTheTargetAndExactlyIsTheTargetItself) {
  const struct {
    int32_t value;
    int32_t target;
    bool bestMet;
    float bestProgress;
    bool exactlyMet;
  } cases[] = {
      {68, 69, false, 68.0f / 69.0f, false}, {69, 69, true, 1, true}, {70, 69, true, 1, false},
      {46, 45, true, 1, false},              {0, 5, false, 0, false}, {4, 5, false, 0.8f, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.value << " of " << c.target);
    Measured<QuestGoalBaseBest> best(c.target);
    Measured<QuestGoalBaseExactly> exactly(c.target);
    best.value = exactly.value = c.value;
    EXPECT_EQ(best.CheckAchievement(), c.bestMet);
    EXPECT_FLOAT_EQ(best.GetCompletionPerc(), c.bestProgress);
    EXPECT_EQ(exactly.CheckAchievement(), c.exactlyMet);
    EXPECT_FLOAT_EQ(exactly.GetCompletionPerc(), c.exactlyMet ? 1.0f : 0.0f);
  }
}

// The scores of one game, its longest perfect run and its cuts must be hit exactly; the
// others are thresholds. Quests 401 and 700 keep their goal secret.
TEST_F(QuestGoalsTest, EachQuestOfTheTableStandsOnItsRule) {
  const std::set<int32_t> exactly{300, 301, 400, 401, 402, 700};
  const std::set<int32_t> best{100, 101, 102, 200, 201, 202, 203, 600};
  for (const Quest& quest : QuestBij::GetInitialQuestSettings()) {
    SCOPED_TRACE(quest.Id);
    EXPECT_EQ(dynamic_cast<QuestGoalBaseExactly*>(quest.QuestGoal.get()) != nullptr, exactly.contains(quest.Id));
    EXPECT_EQ(dynamic_cast<QuestGoalBaseBest*>(quest.QuestGoal.get()) != nullptr, best.contains(quest.Id));
    EXPECT_EQ(quest.QuestGoal->SecretDescription(), quest.Id == 401 || quest.Id == 700);
  }
}

// The played-games goal shows the count so far only past two thirds of the way; today's
// growths always show theirs; a secret goal shows its text only when forced.
TEST_F(QuestGoalsTest, DescriptionsShowProgressWhereTheirGoalSaysSo) {
  StatisticsDirector& stats = *StatisticsDirector::me();
  PlayedGames_Best_Total_QuestGoal played(5, false);
  stats.SetGamesPlayedAllTime(3);
  EXPECT_FALSE(played.GetDescription(false).ends_with(")")) << played.GetDescription(false);
  stats.SetGamesPlayedAllTime(4);
  EXPECT_TRUE(played.GetDescription(false).ends_with(" (4/5)")) << played.GetDescription(false);
  EXPECT_TRUE(Growths_Best_Oneday_QuestGoal(100, false).GetDescription(false).ends_with(" (0/100)"));
  Shrinks_Exactly_Onegame_QuestGoal secret(21, true);
  EXPECT_NE(secret.GetDescription(false), secret.GetDescription(true));
  EXPECT_EQ(secret.GetDescription(true), secret.GetExplicitDescription());
}

}  // namespace
