#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "characters/gacha/gacha_machine_monos.h"
#include "characters/unlock/unlock_chars_model.h"
#include "characters/wallets/soft_currency_wallet_model.h"
#include "foundation/store/jdata.h"
#include "host/time/wall_clock.h"
#include "platform/game_services/cloud_database.h"
#include "platform/game_services/desktop_game_services.h"
#include "services/cloud/cloud_manager_monom.h"
#include "tests/flows/main_road/game_run.h"
#include "tests/flows/stores/daily_steps.h"
#include "tests/support/temp_dir.h"

// One install across real restarts, its cloud snapshot behind what happened on it: the
// merge of the next online start keeps what the install did since its last snapshot.
namespace {

using store_flows::CheckTheDay;
using store_flows::DayDue;

class CloudMergeFlowTest : public ::testing::Test {
 protected:
  void SetUp() override { UseCloud(); }
  void TearDown() override { platform::DesktopGameServices::Shared().Configure(platform::DesktopGameServices::SettingsFromStandIns()); }

  // The cloud answers after `answerDelaySeconds`, each of the sign-in and the load: late
  // enough for an arrival home to pay first.
  void UseCloud(float answerDelaySeconds = 0.1f, bool online = true) const {
    platform::DesktopGameServices::Settings settings = platform::DesktopGameServices::SettingsFromStandIns();
    settings.cloudPath = cloud.Path() / "cloud.sqlite";
    settings.account = "cloud-merge-flow";
    settings.answerDelaySeconds = answerDelaySeconds;
    settings.signInSucceeds = online;
    platform::DesktopGameServices::Shared().Configure(settings);
  }

  static bool Merged() { return CloudManagerMonom::isInScene() && CloudManagerMonom::me()->LoadAnswered(); }
  static float Coins() { return SoftCurrencyWalletModel::me()->GetBalance(); }

  static void SaveNow(GameRun& run) {
    const int saves = CloudManagerMonom::me()->SavesWritten();
    CloudManagerMonom::me()->Save();
    ASSERT_TRUE(run.StepUntil([&] { return CloudManagerMonom::me()->SavesWritten() > saves; }, 10.0f));
  }

  // The next start, online, with the cloud's answer held back until the install has
  // settled at home; the balance it holds then must come through the merge as it is.
  void ExpectTheLateMergeKeepsTheBalance(GameRun& run, float held) {
    ASSERT_FALSE(Merged()) << "the merge was to come after the arrival home";
    ASSERT_TRUE(run.StepUntil(Merged, 20.0f));
    EXPECT_EQ(CloudManagerMonom::me()->LoadsMerged(), 1);
    EXPECT_EQ(Coins(), held);
  }

  // Another install of the account opens `id` on top of the snapshot in the cloud and
  // saves, after the phone's last save.
  void OpenedOnAnotherInstall(IDCharacter id) const {
    std::string error;
    platform::CloudDatabase db = platform::CloudDatabase::Open(cloud.Path() / "cloud.sqlite", &error);
    ASSERT_TRUE(db) << error;
    const std::string player = "local:cloud-merge-flow";
    bool found = false;
    std::string bytes;
    ASSERT_TRUE(db.LoadSnapshot(player, AndroidCloudSaver::SnapshotName, &found, &bytes, &error)) << error;
    ASSERT_TRUE(found);
    nlohmann::json snapshot = nlohmann::json::parse(bytes);
    snapshot["OpenedChars"].push_back(static_cast<int32_t>(id));
    platform::SnapshotWrite write;
    write.name = AndroidCloudSaver::SnapshotName;
    write.bytes = snapshot.dump();
    const auto later = host::WallClock::Now() + std::chrono::minutes(1);
    const int64_t laterMs =
        std::chrono::duration_cast<std::chrono::milliseconds>(later.time_since_epoch()).count();
    ASSERT_EQ(db.SaveSnapshot(player, write, laterMs, &error), platform::CloudDatabase::SaveOutcome::Written) << error;
  }

  test_support::TempDir cloud;
};

// Saved at a return home, then paid the day's reward; the next day pays again at the first
// arrival home, before the cloud answers with the snapshot of the day before.
TEST_F(CloudMergeFlowTest, CoinsPaidAfterTheLastSnapshotOutliveTheNextMerge) {
  GameRun phone;
  ASSERT_TRUE(phone.StepUntil(Merged, 10.0f)) << "a new account: nothing to merge";
  DayDue(phone, 0);
  ASSERT_TRUE(phone.StepUntil(Merged, 10.0f));
  SaveNow(phone);
  const float saved = Coins();
  CheckTheDay(phone);
  ASSERT_GT(Coins(), saved) << "the day's reward after the save";

  UseCloud(/*answerDelaySeconds=*/3.0f);
  DayDue(phone, 1);
  const float before = Coins();
  CheckTheDay(phone);
  ASSERT_GT(Coins(), before) << "the next day's reward at the first arrival home";
  ExpectTheLateMergeKeepsTheBalance(phone, Coins());
}

// A draw offline that brings a character already owned: the lists stay as long as each
// other, so the cloud's balance is taken, and the coins spent stay spent.
TEST_F(CloudMergeFlowTest, ARepeatDrawOfflineStaysSpent) {
  GameRun phone;
  ASSERT_TRUE(phone.StepUntil(Merged, 10.0f));
  UnlockCharsModel::me()->GOD_UnlockAllChars();
  SoftCurrencyWalletModel::me()->SetBalance(500);
  Morvane::Persistency::JData::CommitChanges();
  SaveNow(phone);

  UseCloud(0.1f, /*online=*/false);
  phone.Restart();
  ASSERT_TRUE(phone.StepUntil([&] { return phone.HomeEntered(); }, 10.0f));
  const int32_t open = UnlockCharsModel::me()->OpenCharsNumber();
  const float before = Coins();
  GachaMachineMonos::me()->BuyPrize();
  phone.Step(5);
  ASSERT_EQ(UnlockCharsModel::me()->OpenCharsNumber(), open) << "a repeat";
  ASSERT_EQ(Coins(), before - GachaMachineMonos::PrizePrice);

  UseCloud(/*answerDelaySeconds=*/3.0f);
  phone.Restart();
  ASSERT_TRUE(phone.StepUntil([&] { return phone.HomeEntered(); }, 10.0f));
  phone.StepSeconds(1.0f);
  ExpectTheLateMergeKeepsTheBalance(phone, Coins());
}

// A character bought offline after the last save, while another install of the account
// opened another: the lists are as long as each other, and the next online start keeps both.
TEST_F(CloudMergeFlowTest, ACharacterBoughtOfflineOutlivesAListAsLongFromAnotherInstall) {
  GameRun phone;
  ASSERT_TRUE(phone.StepUntil(Merged, 10.0f));
  SaveNow(phone);
  const std::vector<IDCharacter> locked = UnlockCharsModel::me()->Get_LockedChars_list();
  ASSERT_GE(locked.size(), 2u);
  const IDCharacter elsewhere = locked[0];
  const IDCharacter here = locked[1];
  OpenedOnAnotherInstall(elsewhere);

  UseCloud(0.1f, /*online=*/false);
  phone.Restart();
  ASSERT_TRUE(phone.StepUntil([&] { return phone.HomeEntered(); }, 10.0f));
  UnlockCharsModel::me()->UnlockChar(here);
  const int32_t open = UnlockCharsModel::me()->OpenCharsNumber();

  UseCloud();
  phone.Restart();
  ASSERT_TRUE(phone.StepUntil(Merged, 20.0f));
  EXPECT_TRUE(UnlockCharsModel::me()->IsCharOpen(here)) << "bought here after the last save";
  EXPECT_TRUE(UnlockCharsModel::me()->IsCharOpen(elsewhere)) << "opened on the other install";
  EXPECT_EQ(UnlockCharsModel::me()->OpenCharsNumber(), open + 1);
}

}  // namespace
