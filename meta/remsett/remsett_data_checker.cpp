/*
 * Judges downloaded values before they are taken over: counts must be at least 1, and a coin table
 * needs rates that sum to 1, a limited number of rows and payable amounts. The functions keep no
 * state and change no value, so the caller decides what a refusal means.
 */
#include "meta/remsett/remsett_data_checker.h"

#include <cmath>
#include <string>

#include "host/log/log.h"
#include "meta/remsett/number_text.h"

namespace {

bool IsPositive(int32_t value, const char* label) {
  if (value >= 1) return true;
  host::Log::Warning(std::string("Attention: ") + label + " server data not valid. Value is " + std::to_string(value) +
                     ". It must be positive");
  return false;
}


// Both coin bounds are inclusive: 1 and 10000 pass, 0.5 and 10001 fail. The rate has no upper
// bound here because the sum check limits it.
bool IsPayableRow(const CoinPackRate& row) {
  return std::isfinite(row.coins) && std::isfinite(row.rate) && row.rate >= 0.0f &&
         row.coins >= RemsettDataChecker::MinPackCoins && row.coins <= RemsettDataChecker::MaxPackCoins;
}

}  // namespace

bool RemsettDataChecker::is_interstitialFrequency_OK(int32_t value) {
  return IsPositive(value, "Interstitial Frequency");
}

bool RemsettDataChecker::is_rewardedFrequency_OK(int32_t value) { return IsPositive(value, "Rewarded Frequency"); }

bool RemsettDataChecker::is_overlapDelay_OK(int32_t value) { return IsPositive(value, "Overlap Delay"); }

bool RemsettDataChecker::is_showFirstAd_OK(int32_t value) { return IsPositive(value, "Show First Ad"); }

bool RemsettDataChecker::is_coinsPack_OK(std::span<const CoinPackRate> coinsPack) {
  float sum = 0.0f;
  for (const CoinPackRate& row : coinsPack) sum += row.rate;
  // Negating the less-than also refuses a sum that is not a number, for which the comparison is
  // false. An empty table sums to 0 and fails here.
  if (!(std::fabs(sum - 1.0f) < 1e-5f)) {
    host::Log::Warning("Attention: coins pack server data not valid. Sum is " + NumberText(sum) +
                       ", but it must be 1.");
    return false;
  }
  // Every video pays from this table: a negative, zero or enormous pack, or a rate that
  // is negative or not a number, must never reach the wallet.
  if (coinsPack.size() > MaxPackRows) {
    host::Log::Warning("Attention: coins pack server data not valid. It has " + std::to_string(coinsPack.size()) +
                       " rows, at most " + std::to_string(MaxPackRows) + " are allowed.");
    return false;
  }
  // A good sum does not prove the rows: rates of 1.5 and -0.5 add up to 1 and are caught here.
  for (const CoinPackRate& row : coinsPack) {
    if (!IsPayableRow(row)) {
      host::Log::Warning("Attention: coins pack server data not valid. Row (" + NumberText(row.coins) + ", " +
                         NumberText(row.rate) + ") must pay 1 to 10000 coins with a rate of 0 or more.");
      return false;
    }
  }
  return true;
}
