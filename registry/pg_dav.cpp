/*
 * Keeps both lists in one function-local static, so reaching either one constructs the pair, and
 * StaticInit only has to touch the holder.
 */
#include "registry/pg_dav.h"

namespace {

using Morvane::Persistency::ArrayDav;

struct Values {
  ArrayDav<int32_t> AchievedQuests{391001, {}};
  ArrayDav<int32_t> QuestsToBeRewarded{391002, {}};
};

Values& Registry() {
  static Values values;
  return values;
}

}  // namespace

pgDAV::QuestList& pgDAV::AchievedQuests() { return Registry().AchievedQuests; }
pgDAV::QuestList& pgDAV::QuestsToBeRewarded() { return Registry().QuestsToBeRewarded; }

void pgDAV::StaticInit() { Registry(); }
