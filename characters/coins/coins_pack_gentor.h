#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "characters/coins/i_coins_pack_increase_rule.h"
#include "foundation/random/spawn_rate.h"

// Draws a pack of coins by weighted chance; the valid increase rule of highest priority
// then transforms it.
class CoinsPackGentor {
 public:
  using PackTable = std::vector<Morvane::Library::Random::SpawnRate<float>>;

  virtual ~CoinsPackGentor() = default;

  // An empty table is an error of the caller and throws.
  int32_t GetCoinsPack();
  void addCoinsPackSpanwRates(PackTable table) { _packs = std::move(table); }
  // A rule already added is not added twice.
  void AddCoinsPackIncreaseRule(ICoinsPackIncreaseRule* rule);
  const PackTable& Packs() const { return _packs; }

  // The last pack returned, after any increase.
  int32_t LastPackGenerated = 0;

 protected:
  explicit CoinsPackGentor(PackTable table) : _packs(std::move(table)) {}

 private:
  bool IsAnyIncreaseRuleValid() const;
  const ICoinsPackIncreaseRule* GetRuleWithHighestPriority() const;

  PackTable _packs;
  std::vector<ICoinsPackIncreaseRule*> _increaseRules;  // insertion order
};
