/*
 * Doubles a coin pack, clamped at both ends of the range; it is valid only while TheMoney is open,
 * and creation pushes it into Keeper.
 */
#include "characters/coins/the_money_char_increase_rule.h"

#include <limits>

#include "characters/unlock/unlock_chars_model.h"
#include "core/keeper/keeper.h"

bool TheMoneyCharIncreaseRule::IsValid() const { return UnlockCharsModel::me()->IsCharOpen(IDCharacter::TheMoney); }

int32_t TheMoneyCharIncreaseRule::GetIncreasedCoins(int32_t coins) const {
  // Doubling stays within the int range, so an outsized pack cannot wrap negative.
  constexpr int32_t kHalfMax = std::numeric_limits<int32_t>::max() / 2;
  constexpr int32_t kHalfMin = std::numeric_limits<int32_t>::min() / 2;
  // 1073741823 still doubles, to 2147483646, while 1073741824 is clamped to 2147483647;
  // -1073741824 still doubles, exactly to the minimum.
  if (coins > kHalfMax) return std::numeric_limits<int32_t>::max();
  if (coins < kHalfMin) return std::numeric_limits<int32_t>::min();
  return coins * 2;
}

void TheMoneyCharIncreaseRule::OnCreate() { Morvane::Library::Keeper::Keeper::Push(this); }
