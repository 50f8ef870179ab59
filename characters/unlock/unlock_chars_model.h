#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "registry/types/id_character.h"
#include "characters/catalogue/id_character_comparer.h"
#include "core/persistence/i_persistent.h"
#include "core/singletons/singo.h"

// Which characters the player owns. The open list lives in the save region and is written
// back after every change (the region store of SaveRegions); Default, Random and
// TheMoney are always open.
class UnlockCharsModel : public Singo<UnlockCharsModel>, public IPersistent {
 public:
  void Load() override;
  void Save() override;

  void UnlockChar(IDCharacter id);
  bool IsCharOpen(IDCharacter id) const;
  bool IsCharLocked(IDCharacter id) const { return !IsCharOpen(id); }

  const std::vector<IDCharacter>& Get_OpenChars_list() const { return curr_OPEN_Chars; }
  const std::vector<IDCharacter>& Get_LockedChars_list() const { return curr_LOCKED_Chars; }
  // The shared open "set", unique ids in enumeration order, refilled at each call; the
  // caller may remove ids from it until the next call.
  std::vector<IDCharacter>& Get_OpenChars_set();
  int32_t OpenCharsNumber() const { return static_cast<int32_t>(curr_OPEN_Chars.size()); }
  std::vector<int32_t> GetOpenedCharsInt() const { return curr_OPEN_Chars_int; }

  // The cloud merge: the given list, plus the default-open characters, becomes the open list.
  void SetOpenedChars(std::span<const int32_t> openChars);

  void GOD_UnlockAllChars();
  void GOD_ClearWonChars();

 private:
  void varsInit();
  // Keeps catalogue ids only, each once, and the default-open characters; true when the
  // list had to change.
  bool normaliseOpenList();
  void SetStatesDict();
  void updateListsState();
  void commitChange();

  std::unordered_map<IDCharacter, bool, IDCharacterComparer, IDCharacterComparer> charsState;
  std::vector<IDCharacter> curr_LOCKED_Chars;
  std::vector<IDCharacter> curr_OPEN_Chars;
  std::vector<int32_t> curr_OPEN_Chars_int;
  std::vector<IDCharacter> _curr_OPEN_Chars_set;
};
