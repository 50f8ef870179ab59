/*
 * Checks the money side of the economy: balances that are kept in range, stored and signalled, and
 * coin packs drawn from a table and raised by a rule. The wallets store through JData, soft
 * currency under key 1004 and hard currency under 1005, so tests either plant a value there and
 * call Load, or change a balance and read the key. For a pack, an entry is drawn, cut to a whole
 * number and then handed to the one rule that wins. The restart test swaps the prefs behind JData
 * and has to put the fixture's own back.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "characters/coins/coins_pack_gentor.h"
#include "characters/coins/the_money_char_increase_rule.h"
#include "characters/wallets/hard_currency_wallet_model.h"
#include "characters/wallets/soft_currency_wallet_model.h"
#include "characters/wallets/wallet_bij.h"
#include "registry/pg_sig.h"
#include "foundation/random/random_util.h"
#include "foundation/store/jdata.h"
#include "core/keeper/keeper.h"
#include "host/log/log.h"
#include "host/scene/scene_object.h"
#include "tests/characters/economy_fixture.h"

namespace {

using Morvane::Persistency::JData;

class WalletTest : public EconomyFixture {
 protected:
  void SetUp() override {
    EconomyFixture::SetUp();
    pgSIG::Pennox().SoftCurrencyQntUpdated.AddListener<&WalletTest::Updated>(this);
    soft.Load();
    // Drops whatever Load signalled, so the list holds just what the test itself causes.
    balances.clear();
  }
  void TearDown() override { pgSIG::Pennox().SoftCurrencyQntUpdated.RemoveListener<&WalletTest::Updated>(this); }
  void Updated(float balance) { balances.push_back(balance); }

  SoftCurrencyWalletModel& soft = *SoftCurrencyWalletModel::me();
  std::vector<float> balances;
};

TEST_F(WalletTest, OverdrawEndsAtZeroAfterSignallingTheDifference) {
  soft.SetBalance(40);
  balances.clear();
  soft.Withdraw(100);
  // 40 - 100 = -60 is signalled first and the corrected 0 second, so a listener has to cope with a
  // negative balance in between.
  EXPECT_EQ(balances, (std::vector<float>{-60, 0}));
  EXPECT_EQ(soft.GetBalance(), 0);
  EXPECT_EQ(JData::LoadFloat(1004, -1), 0);
}

TEST_F(WalletTest, CreditCheckIncludesTheExactBalance) {
  soft.SetBalance(100);
  EXPECT_TRUE(soft.EnoughCredit(100));
  EXPECT_FALSE(soft.EnoughCredit(100.5f));
}

TEST_F(WalletTest, FloatBalanceSurvivesARestartAndEachWalletKeepsItsKey) {
  const auto file = std::filesystem::temp_directory_path() / ("vemto-wallet-" + std::to_string(::getpid()) + ".db");
  std::filesystem::remove(file);
  {
    // The block stands for the first run. These prefs are destroyed at its end, so JData must not
    // be used again until UsePrefs has been given the reopened ones.
    host::Prefs stored(file);
    JData::UsePrefs(stored);
    soft.SetBalance(12.5f);
    HardCurrencyWalletModel::me()->Deposit(3);
    soft.CommitChanges();
  }
  host::Prefs restarted(file);
  JData::UsePrefs(restarted);
  // Without this load the wallet would still have 12.5 in memory, and the check would say nothing
  // about the file.
  soft.Load();
  EXPECT_EQ(soft.GetBalance(), 12.5f);
  EXPECT_EQ(JData::LoadFloat(1005, -1), 3);
  // Back to the fixture's prefs before restarted is destroyed at the end of the test.
  JData::UsePrefs(prefs);
  std::filesystem::remove(file);
  EXPECT_EQ(&WalletBij::GetWalletFromCurrency(Currency::Hard), HardCurrencyWalletModel::me());
  // A value outside the known currencies falls back to the soft wallet.
  EXPECT_EQ(&WalletBij::GetWalletFromCurrency(static_cast<Currency>(7)), SoftCurrencyWalletModel::me());
}

TEST_F(WalletTest, AStoredBalanceOutOfRangeIsClampedOnLoadWithAWarning) {
  struct Case {
    float stored;
    float loaded;
  };
  // Finite values move to the nearer end of the range, -40 to 0 and 3.0e9 to MaxBalance. Infinity
  // and NaN are not clamped but replaced by InitialBalance.
  for (const Case& c : {Case{12.5f, 12.5f}, Case{-40.0f, 0.0f}, Case{3.0e9f, CurrencyWallet::MaxBalance},
                        Case{std::numeric_limits<float>::infinity(), CurrencyWallet::InitialBalance},
                        Case{std::numeric_limits<float>::quiet_NaN(), CurrencyWallet::InitialBalance}}) {
    JData::SaveFloat(1004, c.stored);
    host::LogCapture capture;
    soft.Load();
    EXPECT_EQ(soft.GetBalance(), c.loaded) << c.stored;
    // A warning is due exactly when the value had to change. This covers NaN as well, since NaN
    // compares unequal to everything.
    EXPECT_EQ(capture.Contains(host::LogLevel::Warning, "Stored balance under key 1004"), c.stored != c.loaded)
        << c.stored;
  }
}

TEST_F(WalletTest, ADepositPastTheStoredRangeStopsThereWithAWarning) {
  // Leaves room for 100 of the 1000 coins deposited below.
  soft.SetBalance(CurrencyWallet::MaxBalance - 100);
  host::LogCapture capture;
  soft.Deposit(1000);
  EXPECT_EQ(soft.GetBalance(), CurrencyWallet::MaxBalance);
  EXPECT_TRUE(capture.Contains(host::LogLevel::Warning, "would take the balance past"));
  EXPECT_EQ(JData::LoadFloat(1004, 0), CurrencyWallet::MaxBalance) << "what the next start reads back";
}

TEST_F(WalletTest, NonFiniteAmountsLeaveTheBalanceAlone) {
  soft.SetBalance(50);
  soft.Deposit(std::numeric_limits<float>::quiet_NaN());
  soft.Withdraw(std::numeric_limits<float>::infinity());
  EXPECT_EQ(soft.GetBalance(), 50);
}

// A generator of a fixed table, as the gift and video generators are.
class TableGentor : public CoinsPackGentor {
 public:
  explicit TableGentor(PackTable table) : CoinsPackGentor(std::move(table)) {}
};

// Adds a fixed amount, so the size of the pack tells which rule was applied.
struct FixedRule : ICoinsPackIncreaseRule {
  FixedRule(int priority, int added, bool valid = true) : priority(priority), added(added), valid(valid) {}
  int32_t GetPriority() const override { return priority; }
  bool IsValid() const override { return valid; }
  int32_t GetIncreasedCoins(int32_t coins) const override { return coins + added; }
  int priority;
  int added;
  bool valid;
};

class CoinsPackTest : public EconomyFixture {};

TEST_F(CoinsPackTest, MoneyRuleDoublesASingleEntryTableAndRegistersItself) {
  host::SceneObject& object = engine.GetScene().CreateObject("Rules");
  auto& money = object.AddComponent<TheMoneyCharIncreaseRule>();
  // The test registers nothing itself: adding the component to an object is enough for the keeper
  // to find it.
  EXPECT_EQ(Morvane::Library::Keeper::Keeper::Get<TheMoneyCharIncreaseRule>(), &money);
  TableGentor gentor({{30.9f, 1.0f}});
  gentor.AddCoinsPackIncreaseRule(&money);
  // Adding the same rule again must have no effect; doubling twice would give 120.
  gentor.AddCoinsPackIncreaseRule(&money);
  // The cut to a whole number comes before the doubling; the other way round, 61.8 would give 61.
  EXPECT_EQ(gentor.GetCoinsPack(), 60) << "30.9 truncates to 30, doubled once";
  EXPECT_EQ(gentor.LastPackGenerated, 60);
  // Twice the largest int32 does not fit, so the rule stops at the largest value.
  EXPECT_EQ(money.GetIncreasedCoins(std::numeric_limits<int32_t>::max()), std::numeric_limits<int32_t>::max());
}

TEST_F(CoinsPackTest, HighestPriorityWinsAndTheFirstAddedAmongEquals) {
  FixedRule first(1, 1), second(1, 2), later(2, 100), invalid(9, 1000, false);
  TableGentor gentor({{10, 1.0f}});
  gentor.AddCoinsPackIncreaseRule(&first);
  gentor.AddCoinsPackIncreaseRule(&second);
  gentor.AddCoinsPackIncreaseRule(&invalid);
  // 10 + 1 = 11: first and second tie at priority 1 and the earlier one wins. The invalid rule is
  // passed over despite its priority of 9; it would have given 1010.
  EXPECT_EQ(gentor.GetCoinsPack(), 11);
  gentor.AddCoinsPackIncreaseRule(&later);
  // The rules do not add up: 10 + 100 = 110 comes from later alone. It was added after a pack had
  // been drawn, so the winner is chosen anew for the next pack.
  EXPECT_EQ(gentor.GetCoinsPack(), 110);
}

TEST_F(CoinsPackTest, DrawOnABoundaryGoesToTheEarlierEntryAndHugePacksStayInRange) {
  const CoinsPackGentor::PackTable table{{30, 0.15f}, {50, 0.85f}};
  using Morvane::Library::Random::RandomUtil;
  // The first entry owns the draws up to and including its share of 0.15.
  EXPECT_EQ(RandomUtil::EntryForDraw(table, 0.15f)->Element, 30);
  TableGentor huge({{1e12f, 1.0f}});
  // Converting a float beyond the int32 range is undefined in C++, so 1e12 has to be bounded
  // before it becomes an integer.
  EXPECT_EQ(huge.GetCoinsPack(), std::numeric_limits<int32_t>::max());
  TableGentor empty({});
  // With no entry to draw from, the generator throws and does not pass off 0 coins as a pack.
  EXPECT_ANY_THROW(empty.GetCoinsPack());
}

}  // namespace
