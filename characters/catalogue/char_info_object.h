#pragma once

#include <cstdint>
#include <string>

#include "characters/catalogue/unlockability.h"

// One character's catalogue record, built with chaining setters.
class CharInfoObject {
 public:
  CharInfoObject& SetUnlockability(Unlockability unlockability);
  CharInfoObject& SetUnlockabilityByQuest(int32_t questId);
  CharInfoObject& SetCustomSound_Grow();
  CharInfoObject& SetCustomSound_Cut();
  CharInfoObject& SetMustWatchAdBeforeKnow(int32_t videoWatchedKey);
  CharInfoObject& SetInfo(std::string charInfoLocKey, int32_t spriteId);

  // Whether the way to get the character stays hidden until a video was watched;
  // `hasWatched` is the stored flag, false for a record without the rule.
  bool IsMustWatchBeforeKnow_BeenSet(bool& hasWatched) const;
  void P_Watched_MustWatchBefore();

  Unlockability charUnlockability = Unlockability::TemporarilyUnset;
  int32_t questId = -1;
  bool HasCustomGrowSound = false;
  bool HasCustomCutSound = false;
  bool mustWatchBefore = false;
  bool pWatchedMustWatchBefore = false;
  int32_t VideoWatchedKey = 0;
  std::string charInfoLocaKey;
  bool hasInfo = false;
  int32_t spriteId = 0;
};
