#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "characters/catalogue/char_info_object.h"
#include "registry/types/id_character.h"
#include "characters/catalogue/id_character_comparer.h"
#include "foundation/collections/bijection_table.h"

// The fixed catalogue of playable characters: one record per IDCharacter, the names by
// which their resources load, their display and analytics names, and the lists the
// ownership model, the gacha and the selection screen start from. Built once on first use.
class CharBij {
 public:
  static constexpr std::string_view CharSkinPrefix = "CharSkin_";
  static constexpr std::string_view CherUIPrefix = "CharUI_";
  static constexpr std::string_view LOLCALIZE_CHAR_CATEGORY = "Characters/";
  static constexpr int32_t CharsCardinality = 70;

  CharBij() = delete;

  // The records in the order they were entered, which every walk of the table follows.
  static const std::vector<IDCharacter>& CharInfoTableOrder();
  static bool HasRecord(IDCharacter id);

  // A record for an id without one is a caller's error: it is logged and a random
  // record is returned, so the game goes on.
  static CharInfoObject& GetCharInfoObj(IDCharacter id);
  static Unlockability GetCharUnlockability(IDCharacter id);
  static int32_t GetQuestIdByCharId(IDCharacter id);
  static bool HasCustomSound_Grow(IDCharacter id);
  static bool HasCustomSound_Cut(IDCharacter id);
  static bool HasInfo(IDCharacter id);
  static int32_t getInfoSprite(IDCharacter id);

  // Default, Random and TheMoney: the characters open from the first start.
  static std::vector<IDCharacter> GetDefaultOpenChars();
  // The shared list of gacha characters, rebuilt at each call; callers may edit it.
  static std::vector<IDCharacter>& GetCharsUnlockableByGachine_list();
  // Every id in enumeration order: by value read as unsigned, so Random comes last.
  static const std::vector<IDCharacter>& GetAllChars_list();
  static const std::unordered_set<IDCharacter, IDCharacterComparer, IDCharacterComparer>& GetAllChars_set();
  static const std::unordered_set<int32_t>& GetAllCharsValues();
  static bool IsCharValue(int32_t value) { return GetAllCharsValues().contains(value); }

  static const std::string& GetSkinResourcePath(IDCharacter id);
  static const std::string& GetUIResourcePath(IDCharacter id);
  static std::string GetCharGPName(IDCharacter id);
  static std::string GetCharGPNameEngTruncated(IDCharacter id);
  static std::optional<IDCharacter> GetIDCharachterFromString(std::string_view name);
  static std::string_view ValueName(IDCharacter id);
  // The value name, or the number for an integer that names no character.
  static std::string IdText(IDCharacter id);
};
