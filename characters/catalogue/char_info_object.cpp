/*
 * Fills a character's record through setters that return the record itself, and keeps the
 * watched-video flag in persistent storage. That flag is read and written under VideoWatchedKey,
 * so the key must be set before either happens.
 */
#include "characters/catalogue/char_info_object.h"

#include <utility>

#include "foundation/store/jdata.h"

using Morvane::Persistency::JData;

CharInfoObject& CharInfoObject::SetUnlockability(Unlockability unlockability) {
  charUnlockability = unlockability;
  return *this;
}

// Sets the way and the quest together, so a quest character cannot be left without its number.
CharInfoObject& CharInfoObject::SetUnlockabilityByQuest(int32_t quest) {
  charUnlockability = Unlockability::ByQuest;
  questId = quest;
  return *this;
}

CharInfoObject& CharInfoObject::SetCustomSound_Grow() {
  HasCustomGrowSound = true;
  return *this;
}

CharInfoObject& CharInfoObject::SetCustomSound_Cut() {
  HasCustomCutSound = true;
  return *this;
}

CharInfoObject& CharInfoObject::SetMustWatchAdBeforeKnow(int32_t videoWatchedKey) {
  mustWatchBefore = true;
  VideoWatchedKey = videoWatchedKey;
  return *this;
}

CharInfoObject& CharInfoObject::SetInfo(std::string charInfoLocKey, int32_t sprite) {
  charInfoLocaKey = std::move(charInfoLocKey);
  spriteId = sprite;
  hasInfo = true;
  return *this;
}

bool CharInfoObject::IsMustWatchBeforeKnow_BeenSet(bool& hasWatched) const {
  // Storage is read only when the rule is set; without it the key is still 0 and names no flag.
  hasWatched = mustWatchBefore && JData::LoadBool(VideoWatchedKey, false);
  return mustWatchBefore;
}

void CharInfoObject::P_Watched_MustWatchBefore() {
  // This member lives in memory only; the check above reads the stored flag.
  pWatchedMustWatchBefore = true;
  // Committed at once: the player paid for this with a video, a later crash must not undo it.
  JData::SaveBool(VideoWatchedKey, true, /*autoCommit=*/true);
}
