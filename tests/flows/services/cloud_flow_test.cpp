/*
 * Runs games against a cloud database in a temporary file and checks what a load does to the
 * phone's own progress: merged into a second install, kept after an offline buy, and left alone
 * when the snapshot is damaged. The game services are shared by the process, so UseCloud must
 * configure them before a run starts or restarts. A new GameRun acts as another phone, while
 * Restart reopens the same one with its saved data.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/scene/game_scene.h"
#include "characters/gacha/gacha_machine_monos.h"
#include "characters/unlock/unlock_chars_model.h"
#include "characters/wallets/soft_currency_wallet_model.h"
#include "foundation/store/jdata.h"
#include "foundation/store/pg_keys.h"
#include "gameplay/stats/statistics_director.h"
#include "host/log/log.h"
#include "meta/daily/daily_chain_controller.h"
#include "platform/game_services/cloud_database.h"
#include "platform/game_services/desktop_game_services.h"
#include "services/cloud/cloud_manager_monom.h"
#include "tests/flows/main_road/game_run.h"
#include "tests/support/temp_dir.h"
#include "navigation/models/tutorial_model.h"

namespace {

// Two installs on one account: each data directory is its own phone, the cloud file is
// shared.
class CloudFlowTest : public ::testing::Test {
 protected:
  void SetUp() override { UseCloud(cloud.Path() / "cloud.sqlite"); }
  // The shared services would otherwise still point to this test's file after its folder is
  // deleted.
  void TearDown() override { UseCloud({}); }

  static void UseCloud(const std::filesystem::path& file) {
    platform::DesktopGameServices::Settings settings = platform::DesktopGameServices::SettingsFromStandIns();
    settings.cloudPath = file;
    // The account is the same on each call, which makes separate installs count as one player.
    settings.account = "cloud-flow";
    platform::DesktopGameServices::Shared().Configure(settings);
  }

  // The manager may not be in the scene yet, so that is asked before me() is used. An answer is
  // enough: with an empty cloud there is nothing to merge, yet this still turns true.
  static bool Merged() { return CloudManagerMonom::isInScene() && CloudManagerMonom::me()->LoadAnswered(); }

  // Loses one game and goes home by Retry, which saves the snapshot.
  static void LoseAGameAndGoHome(GameRun& run) {
    ASSERT_TRUE(run.WaitForScreen("HomeScreenUnit"));
    ASSERT_TRUE(run.StepUntil([&] { return run.HomeEntered() && run.ButtonLive("PlayInvisibleButton"); }, 5.0f));
    ASSERT_TRUE(run.StepUntil(Merged, 10.0f)) << "the first load answers after the sign-in";
    TutorialModel::me()->Deactivate();
    run.Tap();
    ASSERT_TRUE(run.WaitForScreen("GPScreenUnit"));
    ASSERT_TRUE(run.StepUntil([] { return !app::ReadGameSummary().lastGameEnd.empty(); }, 15.0f));
    ASSERT_TRUE(run.WaitForRetry());
    // The count is taken before the tap, so the wait below ends on the save that Retry causes and
    // not on an earlier one.
    const int saves = CloudManagerMonom::me()->SavesWritten();
    ASSERT_TRUE(run.TapButton("RetryButton"));
    ASSERT_TRUE(run.StepUntil([&] { return CloudManagerMonom::me()->SavesWritten() > saves; }, 10.0f));
  }

  test_support::TempDir cloud;
};

TEST_F(CloudFlowTest, ProgressOfOneInstallAppearsMergedInTheOther) {
  int gamesInFirst = 0;
  float coinsInFirst = 0;
  {
    // The inner scope ends the first run before the second begins. Both reach their models through
    // the same me() calls, so the figures are copied out first.
    GameRun first;
    LoseAGameAndGoHome(first);
    gamesInFirst = StatisticsDirector::me()->GamesPlayedAllTime();
    coinsInFirst = SoftCurrencyWalletModel::me()->GetBalance();
    ASSERT_GT(gamesInFirst, 0);
  }
  GameRun second;
  ASSERT_TRUE(second.WaitForScreen("HomeScreenUnit"));
  // This phone holds as many characters as the cloud, so the cloud's balance comes with them.
  SoftCurrencyWalletModel::me()->SetBalance(5000);
  ASSERT_TRUE(second.StepUntil(Merged, 10.0f));
  EXPECT_EQ(CloudManagerMonom::me()->LoadsMerged(), 1);
  EXPECT_EQ(StatisticsDirector::me()->GamesPlayedAllTime(), gamesInFirst);
  // The tutorial was switched off only on the first install, so this state can only have come
  // through the cloud.
  EXPECT_FALSE(TutorialModel::me()->IsActive());
  // The 5000 set before the load has been replaced, which a balance left at its starting value
  // could not have shown.
  EXPECT_EQ(SoftCurrencyWalletModel::me()->GetBalance(), coinsInFirst);
  EXPECT_EQ(app::ReadGameSummary().cloudLoads, 1);
}

// Saved online with 500 coins and 3 characters, a buy offline (400 coins, 4 characters):
// the next online start keeps what the phone holds.
TEST_F(CloudFlowTest, CoinsSpentOfflineStaySpentAtTheNextOnlineStart) {
  GameRun phone;
  ASSERT_TRUE(phone.StepUntil(Merged, 10.0f));
  SoftCurrencyWalletModel::me()->SetBalance(500);
  ASSERT_EQ(UnlockCharsModel::me()->OpenCharsNumber(), 3);
  const int saves = CloudManagerMonom::me()->SavesWritten();
  // The save finishes some steps later, so the test waits for the counter before it goes offline.
  CloudManagerMonom::me()->Save();
  ASSERT_TRUE(phone.StepUntil([&] { return CloudManagerMonom::me()->SavesWritten() > saves; }, 10.0f));

  platform::DesktopGameServices::Settings offline = platform::DesktopGameServices::SettingsFromStandIns();
  offline.signInSucceeds = false;
  platform::DesktopGameServices::Shared().Configure(offline);
  phone.Restart();
  ASSERT_TRUE(phone.StepUntil([&] { return phone.HomeEntered(); }, 10.0f));
  // The buy takes 100 of the 500 coins and opens a fourth character while the cloud still holds
  // 500 and 3.
  GachaMachineMonos::me()->BuyPrize();
  phone.Step(5);
  // 400, and the day's reward when this opening brought one.
  const float held = SoftCurrencyWalletModel::me()->GetBalance();

  UseCloud(cloud.Path() / "cloud.sqlite");
  // Read before the restart, because the new opening may move the daily chain on.
  const int32_t dayBefore = Morvane::Persistency::JData::LoadInt(PGKeys::xDailyChain::LastChainIndex, -1);
  phone.Restart();
  ASSERT_TRUE(phone.StepUntil(Merged, 10.0f));
  EXPECT_EQ(CloudManagerMonom::me()->LoadsMerged(), 1);
  // The day's reward of this opening may come on top; the spent 100 never comes back.
  const int32_t dayAfter = Morvane::Persistency::JData::LoadInt(PGKeys::xDailyChain::LastChainIndex, -1);
  // If the stored index went from 0 to 1, entry 1 of the chain is added to the expected balance;
  // if it did not change, nothing is.
  const float dailyCoins = dayAfter != dayBefore ? DailyChainController::ChainBudles.at(static_cast<size_t>(dayAfter)) : 0;
  EXPECT_EQ(SoftCurrencyWalletModel::me()->GetBalance(), held + dailyCoins);
  EXPECT_EQ(UnlockCharsModel::me()->OpenCharsNumber(), 4);
}

TEST_F(CloudFlowTest, DamagedSnapshotIsIgnoredAndLogged) {
  std::string player;
  {
    GameRun first;
    LoseAGameAndGoHome(first);
    // The id is read while the first run is still signed in; the snapshot below must be stored
    // under the same player to be found.
    player = platform::DesktopGameServices::Shared().PlayerId();
  }
  std::string error;
  platform::CloudDatabase db = platform::CloudDatabase::Open(cloud.Path() / "cloud.sqlite", &error);
  ASSERT_TRUE(db) << error;
  platform::SnapshotWrite damaged;
  damaged.name = "PelkoRoad";
  // The text stops right after the colon, so it is not valid JSON, although its first field could
  // be read.
  damaged.bytes = "{\"BestScore\":12,\"Coins\":";
  ASSERT_EQ(db.SaveSnapshot(player, damaged, 4'102'444'800'000, &error), platform::CloudDatabase::SaveOutcome::Written)
      << error;

  host::LogCapture capture;
  GameRun second;
  ASSERT_TRUE(second.WaitForScreen("HomeScreenUnit"));
  SoftCurrencyWalletModel::me()->SetBalance(77);
  // The counter goes up for a damaged snapshot too, so it shows that the load was handled, not
  // that its data was used.
  ASSERT_TRUE(second.StepUntil([] { return CloudManagerMonom::me()->LoadsMerged() == 1; }, 10.0f));
  EXPECT_TRUE(capture.Contains(host::LogLevel::Warning, "Json non valido: {\"BestScore\":12"));
  EXPECT_EQ(SoftCurrencyWalletModel::me()->GetBalance(), 77.0f);
  // The first install had played a game, so zero shows that nothing of its progress came across.
  EXPECT_EQ(StatisticsDirector::me()->GamesPlayedAllTime(), 0);
}

}  // namespace
