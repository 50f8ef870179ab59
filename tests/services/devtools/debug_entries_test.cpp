#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "characters/unlock/unlock_chars_model.h"
#include "characters/wallets/soft_currency_wallet_model.h"
#include "core/save/save_regions.h"
#include "foundation/store/jdata.h"
#include "host/engine/engine.h"
#include "host/store/prefs.h"
#include "host/store/region_store.h"
#include "platform/debug_panel/debug_panel.h"
#include "services/devtools/currency_god_powers.h"
#include "services/devtools/debug_panel_setup.h"

namespace {

class DebugEntriesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Morvane::Persistency::JData::UsePrefs(prefs);
    region.CreateRegion(SaveRegions::DefaultRegion, "test password", true);
    SaveRegions::Use(region);
    UnlockCharsModel::me()->Load();
    DebugPanelSetup::SetUp();
  }

  host::Prefs prefs = host::Prefs::InMemory();
  host::RegionStore region = host::RegionStore::InMemory();
  host::Engine engine;
};

TEST_F(DebugEntriesTest, EveryEntryIsThereByNameInItsCategory) {
  platform::DebugPanel& panel = platform::DebugPanel::Instance();
  ASSERT_TRUE(DebugPanelSetup::IsSetUp());
  std::vector<std::string> daily;
  for (const platform::DebugEntry* entry : panel.Entries()) {
    if (entry->category == "Daily Chain") daily.push_back(entry->name);
  }
  EXPECT_EQ(daily, (std::vector<std::string>{"ActivateDailyReward", "BreakDailyChain", "ZZEmptyPlaceholder"}));
  for (const char* name : {"RideoAval", "ShowRideo", "UnlockAllChars", "LockAllChars", "GiveFreeGiftNow",
                           "PushNotificationTest", "LocalNotificationTest", "PrintJsonDataCurrentlyUsed"}) {
    EXPECT_TRUE(panel.Invoke(name)) << name;
  }
}

TEST_F(DebugEntriesTest, UnlockAllThenLockAllKeepsTheDefaults) {
  platform::DebugPanel& panel = platform::DebugPanel::Instance();
  ASSERT_TRUE(panel.Invoke("UnlockAllChars"));
  EXPECT_EQ(UnlockCharsModel::me()->OpenCharsNumber(), 70);
  ASSERT_TRUE(panel.Invoke("LockAllChars"));
  EXPECT_EQ(UnlockCharsModel::me()->OpenCharsNumber(), 3);
}

TEST_F(DebugEntriesTest, CurrentCoinsWaitsForTheSwitchAndSetsTheBalance) {
  platform::DebugPanel& panel = platform::DebugPanel::Instance();
  EXPECT_EQ(std::get<float>(*panel.GetValue("CurrentCoins")), 0.0f) << "no switch registered";
  ASSERT_TRUE(panel.SetValue("CurrentCoins", 500.0f));
  EXPECT_NE(SoftCurrencyWalletModel::me()->GetBalance(), 500.0f);
  engine.GetScene().CreateObject("God").AddComponent<CurrencyGodPowers>();
  EXPECT_EQ(SoftCurrencyWalletModel::me()->GetBalance(), 500.0f);
  EXPECT_EQ(std::get<float>(*panel.GetValue("CurrentCoins")), 500.0f);
}

}  // namespace
