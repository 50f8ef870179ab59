#include <gtest/gtest.h>

#include <filesystem>

#include "characters/gacha/gacha_machine_monos.h"
#include "characters/unlock/unlock_chars_model.h"
#include "characters/wallets/soft_currency_wallet_model.h"
#include "foundation/store/jdata.h"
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

}  // namespace
