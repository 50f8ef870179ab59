/*
 * Plays a losing game for each case and checks the analytics it sends. Coins are put in the wallet
 * once before the game and, in one case, again during it, so the reported earnings can be told
 * apart from the balance. The helpers flatten an event's pairs for comparison.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/scene/game_scene.h"
#include "characters/wallets/soft_currency_wallet_model.h"
#include "gameplay/path/path_walker.h"
#include "tests/flows/main_road/game_run.h"
#include "tests/support/captured_analytics.h"

namespace {

using test_support::AnalyticsEvent;

// Keeps the pairs' own order, so comparing the result also catches reordered keys.
std::vector<std::string> Keys(const AnalyticsEvent& event) {
  std::vector<std::string> keys;
  for (const auto& pair : event.pairs) keys.push_back(pair.first);
  return keys;
}

std::string Value(const AnalyticsEvent& event, const std::string& key) {
  for (const auto& pair : event.pairs) {
    if (pair.first == key) return pair.second;
  }
  // A visible marker makes a missing key differ from one sent with an empty value.
  return "<none>";
}

// From home with `coinsBefore` in the wallet, picks up `pickedUp` during the game and
// loses it by walking past the zone.
void PlayAndLose(GameRun& run, float coinsBefore, float pickedUp) {
  ASSERT_TRUE(run.StepUntil([&] { return run.HomeEntered() && run.ButtonLive("PlayInvisibleButton"); }, 8.0f));
  SoftCurrencyWalletModel::me()->Deposit(coinsBefore);
  run.Tap();
  ASSERT_TRUE(run.WaitForScreen("GPScreenUnit"));
  // The second deposit waits until the character walks, so that it falls within the game and not
  // before it.
  ASSERT_TRUE(run.StepUntil(
      [&] {
        const auto* walker = run.Scene().FindFirstActive<PathWalker>();
        return walker != nullptr && walker->IsWalking();
      },
      3.0f));
  if (pickedUp > 0.0f) SoftCurrencyWalletModel::me()->Deposit(pickedUp);
  // Nothing taps after the game has started, so the walk runs on until an ending is recorded.
  ASSERT_TRUE(run.StepUntil([] { return !app::ReadGameSummary().lastGameEnd.empty(); }, 15.0f));
}

TEST(LossAnalytics, GamePlayedCarriesItsPairsInOrderAndOnlyThatGamesCoins) {
  struct Case {
    const char* name;
    float before;
    float pickedUp;
    const char* earned;
    bool coinsEvent;
  };
  // With 40 coins before and 3 picked up, the expected figure is 3, not 43. With 25 before and
  // none picked up, it is 0 and no separate coins event may appear.
  for (const Case& c : {Case{"coins before and picked up", 40.0f, 3.0f, "3", true},
                        Case{"coins before, none picked up", 25.0f, 0.0f, "0", false}}) {
    SCOPED_TRACE(c.name);
    GameRun run;
    test_support::CapturedAnalytics analytics;
    PlayAndLose(run, c.before, c.pickedUp);

    const auto played = analytics.Named("GamePlayed");
    // Stops here on a wrong count, because the checks below index the first event.
    ASSERT_EQ(played.size(), 1u);
    EXPECT_EQ(Keys(played[0]), (std::vector<std::string>{"Score", "Best score", "Best score exceedeed",
                                                         "Game duration (s)", "Char Id selected", "Coins earned in GP",
                                                         "GP raw speed", "GP scale speed %"}));
    EXPECT_EQ(Value(played[0], "Score"), "0");
    EXPECT_EQ(Value(played[0], "Coins earned in GP"), c.earned);

    const auto earned = analytics.Named("Coins Earned");
    if (c.coinsEvent) {
      ASSERT_EQ(earned.size(), 1u);
      EXPECT_EQ(earned[0].pairs, (std::vector<std::pair<std::string, std::string>>{
                                     {"Coins origin", "From gameplay"}, {"Coins quantity", c.earned}}));
    } else {
      EXPECT_TRUE(earned.empty());
    }
  }
}

}  // namespace
