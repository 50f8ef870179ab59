#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "registry/types/id_character.h"

// Quest id to the reward that the quest pays, run by the quest rewarder.
class RewardsBij {
 public:
  RewardsBij() = delete;

  // Entered in a fixed order; a std::map would reorder it, so the order is kept aside.
  static const std::vector<std::pair<int32_t, std::function<void()>>>& Rewards();
  // The reward of one quest, or null for a quest that pays nothing here.
  static const std::function<void()>* Find(int32_t questId);
  static void RewardChar(IDCharacter id);
};
