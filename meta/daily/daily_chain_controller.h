#pragma once

#include <array>
#include <cstdint>
#include <functional>

#include "core/singletons/singo.h"
#include "foundation/time/date_time.h"

// The five-day daily reward chain. A day is due more than 18 hours and at most 36 hours
// after the last one; later the chain starts again. The day's reward is paid here, in the
// same commit that records the day, and only once the popup can be shown: a day is never
// recorded without its reward. The popup then only shows what was paid.
class DailyChainController : public Singo<DailyChainController> {
 public:
  static constexpr std::array<int32_t, 5> ChainBudles{20, 30, 40, 50, 100};
  static constexpr int32_t LastChainIndex = 4;
  // The row that gives the secret character while it is locked: five days in a row.
  static constexpr int32_t SecretCharRow = 4;
  static constexpr int32_t SecretCharQuest = 500;

  double HoursWaitForReward = 18.0;
  double HoursWindowRewardAvailable = 18.0;

  // Marks a quest achieved without its reward; the quests set it.
  static inline std::function<void(int32_t)> forceQuestAchievement;

  void TryShowPopup(bool& popupShowed);
  double GetHoursSinceLastReward() const;
  int32_t GetChainIndex() const;
  int32_t GetCoinsBundle(int32_t chainIndex) const;
  System::DateTime NextRewardDate() const;
  int32_t GetCurrentDaysInRow() const { return GetChainIndex() + 1; }
  // Whether the day last recorded in this run gave the secret character.
  bool PaidSecretCharacter() const { return paidSecretCharacter; }

  // Developer hooks: the next check finds the next day due, or a broken chain.
  void ForceNextDailyChainGift();
  void ForceChainBreak();

 private:
  void MoveLastRewardBack(double hours);
  void PayDay(int32_t chainIndex);

  bool paidSecretCharacter = false;
};
