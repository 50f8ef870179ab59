#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "characters/catalogue/char_bij.h"
#include "characters/gacha/gacha_machine_anim_view.h"
#include "characters/gacha/gacha_machine_monos.h"
#include "characters/gacha/prizes_manager.h"
#include "characters/wallets/soft_currency_wallet_model.h"
#include "foundation/analytics/tracy.h"
#include "foundation/waller/waller.h"
#include "tests/characters/economy_fixture.h"
#include "tests/support/captured_analytics.h"

namespace {

using enum IDCharacter;

class GachaTest : public EconomyFixture {
 protected:
  void SetUp() override {
    EconomyFixture::SetUp();
    Morvane::Library::Waller::Settings().DeclareAnimations({GachaMachineAnimView::PrintAnimation}).Apply();
  }
  void OpenNonGachaCharacters() {
    for (IDCharacter id : CharBij::GetAllChars_list()) {
      const Unlockability way = CharBij::GetCharUnlockability(id);
      if (way != Unlockability::OnlyByGachine && way != Unlockability::BothGachineAndIap) {
        UnlockCharsModel::me()->UnlockChar(id);
      }
    }
  }
  void OpenAllGachaCharacters() {
    for (IDCharacter id : CharBij::GetCharsUnlockableByGachine_list()) UnlockCharsModel::me()->UnlockChar(id);
  }

  PrizesManager& prizes = *PrizesManager::me();
};

TEST_F(GachaTest, ChanceOfANewCharacterFallsAboveSixtyPercentOpen) {
  struct Case {
    int open;
    float chance;
  };
  for (const Case& c : {Case{10, 0.5f}, Case{41, 0.5f}, Case{42, 0.4f}, Case{70, 0.4f}}) {
    EXPECT_EQ(PrizesManager::NewCharChance(c.open), c.chance) << c.open;
  }
}

TEST_F(GachaTest, BelowTenOpenEveryDrawIsNew) {
  for (uint32_t seed = 0; seed < 6; ++seed) {
    host::Random::Shared().Seed(seed);
    ASSERT_LT(UnlockCharsModel::me()->OpenCharsNumber(), PrizesManager::MINIMUM_FOR_REPEAT);
    IDCharacter prize = Default;
    EXPECT_FALSE(prizes.GetRandomPrizeWithUnlocked(prize));
    EXPECT_TRUE(UnlockCharsModel::me()->IsCharOpen(prize));
    EXPECT_NE(std::ranges::count(CharBij::GetCharsUnlockableByGachine_list(), prize), 0);
  }
}

TEST_F(GachaTest, WithNoGachaCharacterOwnedAFailedRollStillGivesANewOne) {
  OpenNonGachaCharacters();
  ASSERT_GE(UnlockCharsModel::me()->OpenCharsNumber(), PrizesManager::MINIMUM_FOR_REPEAT);
  for (uint32_t seed = 0; seed < 8; ++seed) {
    UnlockCharsModel::me()->GOD_ClearWonChars();
    OpenNonGachaCharacters();
    host::Random::Shared().Seed(seed);
    IDCharacter prize = Default;
    EXPECT_FALSE(prizes.GetRandomPrizeWithUnlocked(prize)) << "seed " << seed;
  }
}

TEST_F(GachaTest, WithEveryGachaCharacterOwnedEveryBuyIsARepeat) {
  OpenAllGachaCharacters();
  EXPECT_FALSE(prizes.AnyPrize());
  GachaMachineMonos& machine = *GachaMachineMonos::me();
  SoftCurrencyWalletModel::me()->SetBalance(200);
  for (GachaUnlockAlgorithm rule : {GachaUnlockAlgorithm::OnlyNew, GachaUnlockAlgorithm::ForceNewOnce}) {
    machine.gachaUnlockAlgorithm = rule;
    machine.BuyPrize();
    EXPECT_TRUE(machine.LastGrantedPrizeAlreadyUnlocked());
  }
}

TEST_F(GachaTest, ForcedBuyGivesANewCharacterAndResetsTheRule) {
  GachaMachineMonos& machine = *GachaMachineMonos::me();
  machine.gachaUnlockAlgorithm = GachaUnlockAlgorithm::OnlyNew;
  SoftCurrencyWalletModel::me()->SetBalance(100);
  const std::vector<IDCharacter> before = prizes.GetCurrentlyAvailablePrizes();
  EXPECT_TRUE(machine.BuyPrizeForceNew());
  EXPECT_FALSE(machine.LastGrantedPrizeAlreadyUnlocked());
  EXPECT_NE(std::ranges::count(before, machine.LastGrantedPrize()), 0);
  EXPECT_EQ(machine.gachaUnlockAlgorithm, GachaUnlockAlgorithm::HalfProbNewOrOld);
  EXPECT_EQ(prizes.GetCurrentlyAvailablePrizes().size(), before.size() - 1);
}

TEST_F(GachaTest, ABuyTakesThePriceAndOneShortOfItIsRefused) {
  SoftCurrencyWalletModel& wallet = *SoftCurrencyWalletModel::me();
  GachaMachineMonos& machine = *GachaMachineMonos::me();
  wallet.SetBalance(250);
  EXPECT_TRUE(machine.BuyPrize());
  EXPECT_EQ(wallet.GetBalance(), 150);
  EXPECT_TRUE(UnlockCharsModel::me()->IsCharOpen(machine.LastGrantedPrize()));
  const std::vector<IDCharacter> open = UnlockCharsModel::me()->Get_OpenChars_list();
  const IDCharacter last = machine.LastGrantedPrize();
  for (float balance : {99.5f, 30.0f, 0.0f}) {
    wallet.SetBalance(balance);
    EXPECT_FALSE(machine.BuyPrize()) << balance;
    EXPECT_FALSE(machine.BuyPrizeForceNew()) << balance;
    EXPECT_EQ(wallet.GetBalance(), balance);
  }
  EXPECT_EQ(UnlockCharsModel::me()->Get_OpenChars_list(), open);
  EXPECT_EQ(machine.LastGrantedPrize(), last);
}

TEST_F(GachaTest, ABuyReportsThePrizeAndTheUnlockInThatOrder) {
  test_support::CapturedAnalytics analytics;
  SoftCurrencyWalletModel::me()->SetBalance(250);
  GachaMachineMonos& machine = *GachaMachineMonos::me();
  machine.BuyPrize();
  const std::string name = CharBij::GetCharGPNameEngTruncated(machine.LastGrantedPrize());
  ASSERT_FALSE(name.empty());
  using Pairs = std::vector<std::pair<std::string, std::string>>;
  ASSERT_EQ(analytics.Events().size(), 2u);
  EXPECT_EQ(analytics.Events()[0].id, "Prize Bought From Gachine");
  EXPECT_EQ(analytics.Events()[0].pairs, (Pairs{{"Prize wom from Gachine", name}}));
  EXPECT_EQ(analytics.Events()[1].id, "Char Unlocked");
  EXPECT_EQ(analytics.Events()[1].pairs, (Pairs{{"Name char unlocked", name}, {"Origin char unlocked", "Gachine"}}));
}

}  // namespace
