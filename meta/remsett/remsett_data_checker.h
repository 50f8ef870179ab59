#pragma once

#include <cstdint>
#include <span>

#include "meta/remsett/current_remsetts.h"

// The checks a downloaded value passes before it replaces the one in force; each failed
// check writes its warning.
class RemsettDataChecker {
 public:
  // Bounds of a pack table that the game can pay safely.
  static constexpr size_t MaxPackRows = 32;
  static constexpr float MinPackCoins = 1.0f;
  static constexpr float MaxPackCoins = 10000.0f;

  RemsettDataChecker() = delete;

  static bool is_interstitialFrequency_OK(int32_t value);
  static bool is_rewardedFrequency_OK(int32_t value);
  static bool is_overlapDelay_OK(int32_t value);
  static bool is_showFirstAd_OK(int32_t value);
  // The rates sum to 1 within 1e-5, and every row is a payable pack with a usable rate.
  static bool is_coinsPack_OK(std::span<const CoinPackRate> coinsPack);
};
