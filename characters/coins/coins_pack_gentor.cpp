/*
 * Draws a pack by weight, cuts it to whole coins and lets at most one increase rule change it.
 * Rules are held as plain pointers that are not deleted here, so each must outlive the generator.
 */
#include "characters/coins/coins_pack_gentor.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "foundation/random/random_util.h"
#include "host/math/scalar.h"

namespace {

// Truncation toward zero, kept inside the int range; a pack of no finite size pays nothing.
int32_t ToCoins(float coins) { return std::isfinite(coins) ? host::Scalar::TruncToInt(coins) : 0; }

}  // namespace

int32_t CoinsPackGentor::GetCoinsPack() {
  LastPackGenerated = ToCoins(Morvane::Library::Random::RandomUtil::ChooseByRate(_packs));
  // Past this check a valid rule exists, so the pointer used below is not null.
  if (!IsAnyIncreaseRuleValid()) return LastPackGenerated;
  // The rule sees the truncated amount: a draw of 12.9 reaches it as 12.
  LastPackGenerated = GetRuleWithHighestPriority()->GetIncreasedCoins(LastPackGenerated);
  return LastPackGenerated;
}

void CoinsPackGentor::AddCoinsPackIncreaseRule(ICoinsPackIncreaseRule* rule) {
  if (rule == nullptr || std::ranges::find(_increaseRules, rule) != _increaseRules.end()) return;
  _increaseRules.push_back(rule);
}

bool CoinsPackGentor::IsAnyIncreaseRuleValid() const {
  return std::ranges::any_of(_increaseRules, [](const ICoinsPackIncreaseRule* rule) { return rule->IsValid(); });
}

const ICoinsPackIncreaseRule* CoinsPackGentor::GetRuleWithHighestPriority() const {
  const ICoinsPackIncreaseRule* best = nullptr;
  // Wider than 32 bits, so even a rule with the lowest 32-bit priority can win.
  int64_t bestPriority = std::numeric_limits<int64_t>::min();
  for (const ICoinsPackIncreaseRule* rule : _increaseRules) {
    // Strictly greater: among equal priorities the rule added first wins.
    if (rule->IsValid() && rule->GetPriority() > bestPriority) {
      best = rule;
      bestPriority = rule->GetPriority();
    }
  }
  return best;
}
