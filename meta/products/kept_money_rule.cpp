/*
 * Passes a pack generator's questions on to the money rule that the Keeper holds at that moment,
 * with a neutral answer when there is none.
 */
#include "meta/products/kept_money_rule.h"

#include "characters/coins/the_money_char_increase_rule.h"
#include "core/keeper/keeper.h"

namespace {

// May be null, so each caller checks it, and the pointer is used only within the call.
const TheMoneyCharIncreaseRule* Rule() {
  return Morvane::Library::Keeper::Keeper::Get<TheMoneyCharIncreaseRule>();
}

}  // namespace

KeptMoneyRule& KeptMoneyRule::Shared() {
  static KeptMoneyRule rule;
  return rule;
}

int32_t KeptMoneyRule::GetPriority() const {
  const TheMoneyCharIncreaseRule* rule = Rule();
  return rule != nullptr ? rule->GetPriority() : 0;
}

bool KeptMoneyRule::IsValid() const {
  const TheMoneyCharIncreaseRule* rule = Rule();
  return rule != nullptr && rule->IsValid();
}

// Without a rule the coins come back unchanged: 80 stays 80.
int32_t KeptMoneyRule::GetIncreasedCoins(int32_t coins) const {
  const TheMoneyCharIncreaseRule* rule = Rule();
  return rule != nullptr ? rule->GetIncreasedCoins(coins) : coins;
}
