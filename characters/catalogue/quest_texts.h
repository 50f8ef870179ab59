#pragma once

#include <cstdint>
#include <string>

#include "registry/types/id_character.h"

// What a quest asks, told by the quests, which sit above the characters and publish it
// in the keeper under this interface.
class IQuestDescriptions {
 public:
  virtual ~IQuestDescriptions() = default;
  // The empty text for a quest that is not known.
  virtual std::string GetQuestDescription(int32_t idQuest, bool forceShowIfSecret) = 0;
};

// The selection screen's label under a locked quest character: what the quest asks.
class ILockedByQuestButton {
 public:
  virtual ~ILockedByQuestButton() = default;
  virtual void SetInfo(IDCharacter idChar) = 0;
};
