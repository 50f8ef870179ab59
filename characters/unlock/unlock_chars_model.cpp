/*
 * Tracks which characters are owned and keeps the saved list in step. Load and SetOpenedChars
 * start from a list of ids, clean it and derive the charsState flags from it; unlocking works the
 * other way, changing a flag and rebuilding the lists from the flags in commitChange. Load has to
 * come first, since it fills charsState with every catalogue character, and the rebuilding code
 * uses at(), which throws for an id that is not there.
 */
#include "characters/unlock/unlock_chars_model.h"

#include <algorithm>

#include "characters/catalogue/char_bij.h"
#include "registry/pg_sig.h"
#include "core/save/save_regions.h"

namespace {

bool Contains(const std::vector<IDCharacter>& list, IDCharacter id) {
  return std::ranges::find(list, id) != list.end();
}

}  // namespace

void UnlockCharsModel::varsInit() {
  charsState.clear();
  for (IDCharacter id : CharBij::GetAllChars_list()) charsState.emplace(id, false);
  curr_OPEN_Chars.clear();
  curr_LOCKED_Chars.clear();
  curr_OPEN_Chars_int.clear();
}

void UnlockCharsModel::Load() {
  varsInit();
  const std::optional<std::vector<int32_t>> stored =
      SaveRegions::Store().GetIntList(SaveRegions::UnlockedCharsList, SaveRegions::DefaultRegion);
  if (stored) {
    curr_OPEN_Chars_int = *stored;
    for (int32_t value : curr_OPEN_Chars_int) curr_OPEN_Chars.push_back(static_cast<IDCharacter>(value));
    // Written back only if cleaning changed something; Save also rebuilds the integer list, which
    // otherwise already equals the stored one.
    if (normaliseOpenList()) Save();
  } else {
    // First start, or a region that could not be read: the characters everybody owns.
    curr_OPEN_Chars = CharBij::GetDefaultOpenChars();
    for (IDCharacter id : curr_OPEN_Chars) curr_OPEN_Chars_int.push_back(static_cast<int32_t>(id));
  }
  SetStatesDict();
}

// Kept ids stay in their given order and missing defaults go at the end: a list of A, A and a
// foreign id becomes A followed by the default-open characters.
bool UnlockCharsModel::normaliseOpenList() {
  std::vector<IDCharacter> kept;
  kept.reserve(curr_OPEN_Chars.size() + 3);
  for (IDCharacter id : curr_OPEN_Chars) {
    // Foreign ids are dropped; repeats would inflate the count the gacha odds and the
    // cloud merge rely on.
    if (CharBij::IsCharValue(static_cast<int32_t>(id)) && !Contains(kept, id)) kept.push_back(id);
  }
  for (IDCharacter id : CharBij::GetDefaultOpenChars()) {
    if (!Contains(kept, id)) kept.push_back(id);
  }
  // Order counts in this comparison, but since kept ids never swap places, only a dropped or added
  // id makes it true.
  const bool changed = kept != curr_OPEN_Chars;
  curr_OPEN_Chars = std::move(kept);
  return changed;
}

void UnlockCharsModel::SetStatesDict() {
  // Only sets flags to true, so it relies on varsInit having cleared them and on the list holding
  // catalogue ids alone.
  for (IDCharacter id : curr_OPEN_Chars) charsState[id] = true;
  curr_LOCKED_Chars.clear();
  for (IDCharacter id : CharBij::GetAllChars_list()) {
    if (!charsState.at(id)) curr_LOCKED_Chars.push_back(id);
  }
}

void UnlockCharsModel::Save() {
  curr_OPEN_Chars_int.clear();
  for (IDCharacter id : curr_OPEN_Chars) curr_OPEN_Chars_int.push_back(static_cast<int32_t>(id));
  SaveRegions::Store().SetIntList(SaveRegions::UnlockedCharsList, curr_OPEN_Chars_int, SaveRegions::DefaultRegion);
}

bool UnlockCharsModel::IsCharOpen(IDCharacter id) const {
  const auto found = charsState.find(id);
  return found != charsState.end() && found->second;
}

void UnlockCharsModel::UnlockChar(IDCharacter id) {
  const auto found = charsState.find(id);
  // An unknown or already open character causes no save and no signal.
  if (found == charsState.end() || found->second) return;
  found->second = true;
  commitChange();
}

void UnlockCharsModel::updateListsState() {
  // The lists come out in catalogue order here, whatever order the loaded list had.
  curr_LOCKED_Chars.clear();
  curr_OPEN_Chars.clear();
  curr_OPEN_Chars_int.clear();
  for (IDCharacter id : CharBij::GetAllChars_list()) {
    if (charsState.at(id)) {
      curr_OPEN_Chars.push_back(id);
      curr_OPEN_Chars_int.push_back(static_cast<int32_t>(id));
    } else {
      curr_LOCKED_Chars.push_back(id);
    }
  }
}

void UnlockCharsModel::commitChange() {
  // The lists are rebuilt first because Save writes from them, and the signal comes last so that
  // listeners see the finished, saved state.
  updateListsState();
  Save();
  pgSIG::Char().NewCharOpened.Fire();
}

// Fills a vector of its own, so removing ids from it does not lock a character; a second call
// overwrites what an earlier caller still holds.
std::vector<IDCharacter>& UnlockCharsModel::Get_OpenChars_set() {
  _curr_OPEN_Chars_set.clear();
  for (IDCharacter id : CharBij::GetAllChars_list()) {
    if (charsState.at(id)) _curr_OPEN_Chars_set.push_back(id);
  }
  return _curr_OPEN_Chars_set;
}

void UnlockCharsModel::SetOpenedChars(std::span<const int32_t> openChars) {
  // Clears the flags too, so a character missing from the given list is locked again unless it is
  // open by default. NewCharOpened is not fired on this path.
  varsInit();
  for (int32_t value : openChars) curr_OPEN_Chars.push_back(static_cast<IDCharacter>(value));
  normaliseOpenList();
  SetStatesDict();
  // Saved whether or not the list needed mending: it is what the next start loads.
  Save();
}

void UnlockCharsModel::GOD_UnlockAllChars() {
  for (auto& [id, open] : charsState) open = true;
  commitChange();
}

void UnlockCharsModel::GOD_ClearWonChars() {
  const std::vector<IDCharacter> defaults = CharBij::GetDefaultOpenChars();
  // Sets each flag both ways: won characters close, and a default one that was closed opens.
  for (auto& [id, open] : charsState) open = Contains(defaults, id);
  commitChange();
}
