/*
 * Checks the developer entries that DebugPanelSetup puts on the shared debug panel, calling them
 * by name as the panel would. Actions run through Invoke, values go through GetValue and SetValue.
 * Coin values reach the wallet by way of a CurrencyGodPowers component in the scene, so the tests
 * compare the panel, the component and the wallet before and after it exists. Stores have to be in
 * place before the characters are loaded and the entries are set up.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "characters/unlock/unlock_chars_model.h"
#include "characters/wallets/soft_currency_wallet_model.h"
#include "core/save/save_regions.h"
#include "foundation/store/jdata.h"
#include "host/engine/engine.h"
#include "host/log/log.h"
#include "host/scene/scene.h"
#include "host/scene/scene_object.h"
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

  // The stores are declared before the engine and therefore outlive it when the members are
  // destroyed.
  host::Prefs prefs = host::Prefs::InMemory();
  host::RegionStore region = host::RegionStore::InMemory();
  host::Engine engine;
};

TEST_F(DebugEntriesTest, EveryEntryIsThereInItsCategoryAndRunsByName) {
  platform::DebugPanel& panel = platform::DebugPanel::Instance();
  ASSERT_TRUE(DebugPanelSetup::IsSetUp());
  ASSERT_TRUE(panel.IsSetUp());
  DebugPanelSetup::SetUp();  // the build state step runs twice: still one of each
  struct Listed {
    std::string category;
    std::string name;
    bool action;
    // Compares category, name and kind together, so an entry that moved to another category counts
    // as wrong.
    bool operator==(const Listed&) const = default;
  };
  std::vector<Listed> listed;
  for (const platform::DebugEntry* entry : panel.Entries()) {
    listed.push_back({entry->category, entry->name, entry->IsAction()});
  }
  const std::vector<Listed> expected{
      {"Rewarded Video", "RideoAval", true},
      {"Rewarded Video", "ShowRideo", true},
      {"God Powers", "CurrentCoins", false},
      {"God Powers", "UnlockAllChars", true},
      {"God Powers", "LockAllChars", true},
      {"God Powers", "GiveFreeGiftNow", true},
      {"Notification", "PushNotificationTest", true},
      {"Notification", "LocalNotificationTest", true},
      {"Json Data", "PrintJsonDataCurrentlyUsed", true},
      {"Daily Chain", "ActivateDailyReward", true},
      {"Daily Chain", "BreakDailyChain", true},
      {"Daily Chain", "ZZEmptyPlaceholder", true},
  };
  // Stops here on a different count, since the loop below indexes both lists by the same position.
  // Comparing by position makes the order of the entries part of the check.
  ASSERT_EQ(listed.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_TRUE(listed[i] == expected[i]) << i << ": " << listed[i].category << "/" << listed[i].name;
  }

  host::LogCapture capture;
  for (const Listed& entry : expected) {
    // CurrentCoins is a value and is left out of the run; the last check shows that invoking it is
    // refused.
    if (entry.action) {
      EXPECT_TRUE(panel.Invoke(entry.name)) << entry.name;
    }
  }
  // Invoke returning true says the entry was found and run; these two messages show that the code
  // behind it did its work.
  EXPECT_TRUE(capture.Contains(host::LogLevel::Normal, "Test push notification executed."));
  EXPECT_TRUE(capture.Contains(host::LogLevel::Normal, "Daily chain Broken"));
  EXPECT_FALSE(panel.Invoke("Nobody"));
  EXPECT_TRUE(capture.Contains(host::LogLevel::Warning, "No debug entry named Nobody"));
  EXPECT_FALSE(panel.Invoke("CurrentCoins")) << "a value is not run";
}

TEST_F(DebugEntriesTest, UnlockAllThenLockAllKeepsTheDefaults) {
  platform::DebugPanel& panel = platform::DebugPanel::Instance();
  ASSERT_TRUE(panel.Invoke("UnlockAllChars"));
  // 70 includes the three defaults, so locking closes the other 67 and leaves 3.
  EXPECT_EQ(UnlockCharsModel::me()->OpenCharsNumber(), 70);
  ASSERT_TRUE(panel.Invoke("LockAllChars"));
  EXPECT_EQ(UnlockCharsModel::me()->OpenCharsNumber(), 3);
}

TEST_F(DebugEntriesTest, CurrentCoinsWaitsForTheSwitchAndSetsTheBalance) {
  platform::DebugPanel& panel = platform::DebugPanel::Instance();
  // The entry exists without a switch and then reads as 0, which is why the optional can be opened
  // directly.
  EXPECT_EQ(std::get<float>(*panel.GetValue("CurrentCoins")), 0.0f) << "no switch registered";
  // Accepted although no switch is there yet: the wallet stays as it is and the 500 is held back.
  ASSERT_TRUE(panel.SetValue("CurrentCoins", 500.0f));
  EXPECT_NE(SoftCurrencyWalletModel::me()->GetBalance(), 500.0f);
  // Adding the component is enough to bring the waiting 500 into the wallet; no second SetValue is
  // needed.
  engine.GetScene().CreateObject("God").AddComponent<CurrencyGodPowers>();
  EXPECT_EQ(SoftCurrencyWalletModel::me()->GetBalance(), 500.0f);
  EXPECT_EQ(std::get<float>(*panel.GetValue("CurrentCoins")), 500.0f);
}

// The switch's coin value in the inspector: the first validation only marks itself seen,
// every edit after it sets the balance; the entry goes with the switch.
TEST_F(DebugEntriesTest, TheSwitchsFirstCoinEditIsSkippedAndEachLaterOneSetsTheBalance) {
  platform::DebugPanel& panel = platform::DebugPanel::Instance();
  SoftCurrencyWalletModel& wallet = *SoftCurrencyWalletModel::me();
  // Set before the component exists, because the component copies the balance when it is created.
  wallet.SetBalance(30);
  host::SceneObject& object = engine.GetScene().CreateObject("God");
  auto& powers = object.AddComponent<CurrencyGodPowers>();
  EXPECT_EQ(powers.Coins, 30.0f) << "reads the balance when created";
  EXPECT_FALSE(powers.FirstValidateSkipped);

  // This entry belongs to the component and is separate from CurrentCoins. The first edit changes
  // the field to 500 but leaves the wallet at 30.
  ASSERT_TRUE(panel.SetValue("CurrencyGodPowers.Coins", 500.0f));
  EXPECT_TRUE(powers.FirstValidateSkipped);
  EXPECT_EQ(powers.Coins, 500.0f);
  EXPECT_EQ(wallet.GetBalance(), 30.0f);
  // One step up and one down: the edit replaces the balance and does not add to it.
  for (const float coins : {700.0f, 40.0f}) {
    ASSERT_TRUE(panel.SetValue("CurrencyGodPowers.Coins", coins));
    EXPECT_EQ(wallet.GetBalance(), coins);
    EXPECT_EQ(std::get<float>(*panel.GetValue("CurrencyGodPowers.Coins")), coins);
  }

  // After this powers refers to a destroyed component, so the check goes through the panel, where
  // the missing entry gives an empty optional.
  engine.GetScene().DestroyImmediate(object);
  EXPECT_FALSE(panel.GetValue("CurrencyGodPowers.Coins").has_value());
}

}  // namespace
