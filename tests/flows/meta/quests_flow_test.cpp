#include <gtest/gtest.h>

#include <vector>

#include "characters/unlock/unlock_chars_model.h"
#include "registry/pg_dav.h"
#include "foundation/store/jdata.h"
#include "foundation/store/pg_keys.h"
#include "gameplay/stats/statistics_director.h"
#include "meta/quests/quests_director.h"
#include "tests/flows/meta/meta_flow.h"
#include "navigation/juliet.h"

namespace {

std::vector<int32_t> Pending() { return pgDAV::QuestsToBeRewarded().Load(); }

// The fifth game played achieves quest 200 as the lose screen comes in.
void AchieveTheFifthGameQuest(GameRun& run) {
  Morvane::Persistency::JData::SaveInt(PGKeys::xStats::GamePlayedAllTime, 4);
  StatisticsDirector::me()->SetGamesPlayedAllTime(4);
  meta_flow::LoseAGame(run);
  EXPECT_TRUE(QuestsDirector::me()->AchievedQuest().contains(200));
  EXPECT_EQ(pgDAV::AchievedQuests().Load(), std::vector<int32_t>{200});
  EXPECT_EQ(Pending(), std::vector<int32_t>{200}) << "stored at once";
}

// The alert queue gives one entry per arrival at home, after what start-up queued there:
// arrivals (through the options screen and back) until the reward has been given.
int ArrivalsUntilRewarded(GameRun& run) {
  int arrivals = 0;
  while (!Pending().empty() && arrivals < 3) {
    EXPECT_TRUE(run.StepUntil([&] { return run.ButtonLive("OptionsButton"); }, 10.0f));
    EXPECT_TRUE(run.TapButton("OptionsButton"));
    EXPECT_TRUE(run.StepUntil([&] { return run.ButtonLive("OptionsBackButton"); }, 5.0f));
    EXPECT_TRUE(run.TapButton("OptionsBackButton"));
    EXPECT_TRUE(run.StepUntil([] { return !Juliet::IsAnyBusy(); }, 5.0f));
    run.Step(3);
    ++arrivals;
  }
  return arrivals;
}

TEST(QuestsFlow, AQuestIsRewardedAtTheNextArrivalHome) {
  GameRun run;
  const size_t open = UnlockCharsModel::me()->Get_OpenChars_list().size();
  AchieveTheFifthGameQuest(run);
  EXPECT_EQ(UnlockCharsModel::me()->Get_OpenChars_list().size(), open) << "nothing before home";
  ASSERT_TRUE(run.TapButton("RetryButton"));
  // Retry's arrival runs what start-up queued, the first daily reward; the arrival back
  // from its popup gives the quest's reward.
  ASSERT_TRUE(run.WaitForHome());
  run.Step(3);
  EXPECT_EQ(ArrivalsUntilRewarded(run), 0);
  EXPECT_EQ(UnlockCharsModel::me()->Get_OpenChars_list().size(), open + 1);
  EXPECT_TRUE(Pending().empty());
}

TEST(QuestsFlow, AGameKilledBeforeHomeGivesTheRewardNextTime) {
  GameRun run;
  const size_t open = UnlockCharsModel::me()->Get_OpenChars_list().size();
  AchieveTheFifthGameQuest(run);
  run.Restart();
  EXPECT_EQ(Pending(), std::vector<int32_t>{200});
  // This opening's first arrival brings the daily popup at once.
  ASSERT_TRUE(run.WaitForHome());
  run.Step(3);
  EXPECT_EQ(ArrivalsUntilRewarded(run), 0) << "queued again at start-up, first in line: given as the popup closes";
  EXPECT_EQ(UnlockCharsModel::me()->Get_OpenChars_list().size(), open + 1);
  EXPECT_TRUE(Pending().empty());
  EXPECT_TRUE(QuestsDirector::me()->AchievedQuest().contains(200)) << "achieved for good";
}

}  // namespace
