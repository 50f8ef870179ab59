/*
 * The time since the last recorded reward decides whether the chain waits, moves on or starts
 * again. TryShowPopup settles the index first, then checks that the popup can be shown, pays and
 * records the day, and only then opens it. The stored date and index carry the chain between runs,
 * while paidSecretCharacter lasts only for this one.
 */
#include "meta/daily/daily_chain_controller.h"

#include <string>

#include "characters/unlock/unlock_chars_model.h"
#include "characters/wallets/soft_currency_wallet_model.h"
#include "foundation/log/jlog.h"
#include "foundation/store/jdata.h"
#include "foundation/store/pg_keys.h"
#include "host/log/log.h"
#include "host/store/store_hold.h"
#include "meta/timers/trusted_time.h"
#include "navigation/idui.h"
#include "navigation/juliet.h"

using Morvane::Persistency::JData;

namespace {

constexpr int32_t kDateKey = PGKeys::xDailyChain::LastChainOpenedData;
constexpr int32_t kIndexKey = PGKeys::xDailyChain::LastChainIndex;

}  // namespace

// Without trusted time the answer is 0, the same as a reward taken just now. With no stored date
// the count runs from the earliest date, which is far outside the window and so starts a chain.
double DailyChainController::GetHoursSinceLastReward() const {
  const std::optional<System::DateTime> now = TrustedTime::Now();
  const System::DateTime last = JData::LoadDateTime(kDateKey, System::DateTime(System::DateTime::MinTicks));
  if (!now) return 0.0;
  return (*now - last).TotalHours();
}

int32_t DailyChainController::GetChainIndex() const {
  const int32_t stored = JData::LoadInt(kIndexKey, -1);
  // -1 is valid and means that no day has been recorded; adding one gives row 0, and
  // GetCurrentDaysInRow gives 0.
  if (stored < -1 || stored > LastChainIndex) {
    host::Log::Warning("Daily chain: stored index " + std::to_string(stored) + " is outside 0 to " +
                       std::to_string(LastChainIndex) + "; the chain starts again");
    return -1;
  }
  return stored;
}

int32_t DailyChainController::GetCoinsBundle(int32_t chainIndex) const {
  // Index 2 gives 40 coins, while -1 or 5 gives 0 instead of reading outside the array.
  if (chainIndex < 0 || chainIndex > LastChainIndex) return 0;
  return ChainBudles[static_cast<size_t>(chainIndex)];
}

System::DateTime DailyChainController::NextRewardDate() const {
  const System::DateTime last = JData::LoadDateTime(kDateKey, System::DateTime(System::DateTime::MinTicks));
  return last + System::TimeSpan(static_cast<int64_t>(HoursWaitForReward * System::TimeSpan::TicksPerHour));
}

void DailyChainController::TryShowPopup(bool& popupShowed) {
  popupShowed = false;
  const std::optional<System::DateTime> now = TrustedTime::Now();
  if (!now) {
    host::Log::Warning("Daily chain: no trusted time, no daily reward now");
    return;
  }
  const double hours = GetHoursSinceLastReward();
  int32_t index = GetChainIndex();
  JLog::DailyChain([hours] { return "Seconds SiceLastReward = " + std::to_string(hours * 3600.0); });
  // Exactly 18 hours is still too early. Negative hours, from a recorded date ahead of the current
  // time, pass this test and start the chain again below.
  if (hours >= 0 && hours <= HoursWaitForReward) {
    JLog::DailyChain([] { return std::string("Daily chain already opened today"); });
    return;
  }
  // With the default hours, 20 hours after index 1 leads to index 2 and 40 coins, while 40 hours
  // leads back to index 0 and 20 coins. Exactly 36 hours still continues the chain.
  if (hours > HoursWaitForReward && hours <= HoursWaitForReward + HoursWindowRewardAvailable) {
    ++index;
    JLog::DailyChain([] { return std::string("Increase daily chain"); });
    if (index > LastChainIndex) {
      index = 0;
      JLog::DailyChain([] { return std::string("Daily chain restarted"); });
    }
  } else {
    index = 0;
    JLog::DailyChain([] { return std::string("Daily chain resetted"); });
  }
  // Nothing is recorded for a reward nobody could see: the next opening tries again.
  if (!Juliet::IsWarmuppable<int32_t>(IDUI::Pop::DailyChain)) {
    host::Log::Warning("Daily chain: the popup cannot be shown; the day is kept for later");
    return;
  }
  {
    // The reward and the day it was paid reach the disk together.
    host::StoreHold hold;
    // Paying also sets paidSecretCharacter, which the popup's rows read during Warmup, so it has
    // to come before the popup is prepared.
    PayDay(index);
    JData::SaveDateTime(kDateKey, *now);
    JData::SaveInt(kIndexKey, index);
    JData::CommitChanges();
  }
  JLog::DailyChain([index] { return "Show chain at index: " + std::to_string(index); });
  Juliet::Warmup(IDUI::Pop::DailyChain, index);
  Juliet::AddUnit(IDUI::Pop::DailyChain);
  popupShowed = true;
}

void DailyChainController::PayDay(int32_t chainIndex) {
  // The lock is read before UnlockChar changes it. The assignment also clears the flag left by an
  // earlier secret day.
  paidSecretCharacter = chainIndex == SecretCharRow && UnlockCharsModel::me()->IsCharLocked(IDCharacter::TheWatch);
  if (paidSecretCharacter) {
    UnlockCharsModel::me()->UnlockChar(IDCharacter::TheWatch);
    // The hook may be unset, and calling an empty std::function throws.
    if (forceQuestAchievement) forceQuestAchievement(SecretCharQuest);
    return;
  }
  // The last row comes here too once the character is unlocked, and then pays its 100 coins.
  SoftCurrencyWalletModel::me()->Deposit(static_cast<float>(GetCoinsBundle(chainIndex)));
}

void DailyChainController::MoveLastRewardBack(double hours) {
  const std::optional<System::DateTime> now = TrustedTime::Now();
  if (!now) return;
  JData::SaveDateTime(kDateKey, *now - System::TimeSpan(static_cast<int64_t>(hours * System::TimeSpan::TicksPerHour)),
                      true);
}

// The extra 0.01 hour is 36 seconds, enough to get past the limit, since exactly 18 hours still
// counts as too early.
void DailyChainController::ForceNextDailyChainGift() { MoveLastRewardBack(HoursWaitForReward + 0.01); }

void DailyChainController::ForceChainBreak() {
  // With the default hours this puts the last reward 37 hours back, one hour beyond the window.
  MoveLastRewardBack(HoursWaitForReward + HoursWindowRewardAvailable + 1.0);
}
