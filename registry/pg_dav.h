#pragma once

#include <cstdint>
#include <vector>

#include "foundation/store/dav.h"

// The two persisted quest lists (integer arrays that default to empty), made once, at
// first use or when start-up forces the registry.
class pgDAV {
 public:
  using QuestList = Morvane::Persistency::IDav<std::vector<int32_t>>;

  pgDAV() = delete;

  static QuestList& AchievedQuests();      // key 391001
  static QuestList& QuestsToBeRewarded();  // key 391002

  static void StaticInit();
};
