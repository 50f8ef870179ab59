/*
 * Turns one constant row per character into records and derived lists, held in a single
 * function-local catalogue that the static queries read. Two sources feed it: the rows give the
 * record table and its order, while the enum's members give the names, resource paths and the
 * lists of all ids. An enum member without a row therefore appears among all characters but has no
 * record. Most queries go through Find and give a neutral answer for such an id; GetCharInfoObj
 * gives a random record instead.
 */
#include "characters/catalogue/char_bij.h"

#include <algorithm>
#include <array>

#include "foundation/helpers/string_builder_extensions.h"
#include "foundation/random/random_util.h"
#include "host/loc/localization.h"
#include "host/log/log.h"

namespace {

using Morvane::Library::Zidovaz::BijectionTable;

constexpr size_t kEnglishNameLength = 20;
constexpr int32_t kNoKey = 0;

// The row array is sized by CharsCardinality. One row too many does not compile, but one too few
// leaves a zero-filled row at the end, so the constant and the rows have to change together.
struct Row {
  IDCharacter id;
  Unlockability unlockability;
  int32_t quest;  // -1: none
  bool customGrow;
  bool customCut;
  // Key under which the watched flag is stored. Players' saved flags depend on it, so a key in use
  // must keep its number.
  int32_t watchFirstKey;  // 0: none
};

constexpr Unlockability kDefault = Unlockability::UnlockedByDefault;
constexpr Unlockability kGacha = Unlockability::BothGachineAndIap;
constexpr Unlockability kQuest = Unlockability::ByQuest;
using enum IDCharacter;

// clang-format off
constexpr std::array<Row, CharBij::CharsCardinality> kRows{{
    {Default, kDefault, -1, false, false, kNoKey},
    {Random, kDefault, -1, false, false, kNoKey},
    {Pineapple, kGacha, -1, false, true, kNoKey},
    {Pesca, kGacha, -1, false, true, kNoKey},
    {Mela, kGacha, -1, true, true, kNoKey},
    {Strawberry, kGacha, -1, false, true, kNoKey},
    {Limone, kGacha, -1, false, true, kNoKey},
    {Anguria, kGacha, -1, false, true, kNoKey},
    {Arancia, kGacha, -1, false, true, kNoKey},
    {Kiwi, kGacha, -1, false, true, kNoKey},
    {Pane, kGacha, -1, true, true, kNoKey},
    {Biscotto, kGacha, -1, true, true, kNoKey},
    {Pizza, kQuest, 201, true, true, kNoKey},
    {Formaggio, kGacha, -1, true, false, kNoKey},
    {Uovo, kQuest, 101, true, true, kNoKey},
    {Sushi, kQuest, 600, true, true, kNoKey},
    {Hamburger, kGacha, -1, true, true, kNoKey},
    {Valdric, Unlockability::OnlyByGachine, -1, true, true, kNoKey},
    {Pestalo, kGacha, -1, true, true, kNoKey},
    {Kelvane, kQuest, 400, true, true, 795002},
    {Sorvina, kGacha, -1, true, true, kNoKey},
    {Tobbert, kGacha, -1, true, true, kNoKey},
    {Quillon, kGacha, -1, true, true, kNoKey},
    {Fendrik, kGacha, -1, true, true, kNoKey},
    {Grundel, kQuest, 402, true, true, 795004},
    {Pallowe, kGacha, -1, true, true, kNoKey},
    {TheNakedMan, kGacha, -1, true, true, kNoKey},
    {Zanthea, kGacha, -1, true, true, kNoKey},
    {Legno, kGacha, -1, true, true, kNoKey},
    {Terra, kGacha, -1, false, true, kNoKey},
    {Pietra, kGacha, -1, true, true, kNoKey},
    {Mattone, kGacha, -1, false, true, kNoKey},
    {Erba, kGacha, -1, true, true, kNoKey},
    {Lumivar, kQuest, 200, true, true, kNoKey},
    {CaptainPelko, kQuest, 301, true, true, 795006},
    {CutWoman, kGacha, -1, true, true, kNoKey},
    {GreenBeast, kQuest, 102, true, true, kNoKey},
    {Ostrand, kGacha, -1, true, true, kNoKey},
    {Lyrandel, kGacha, -1, true, true, kNoKey},
    {ThugLife, kQuest, 700, true, true, kNoKey},
    {Infermiera, kGacha, -1, true, true, kNoKey},
    {ThePlumber, kQuest, 203, true, true, kNoKey},
    {BeachGirl, kQuest, 401, true, true, kNoKey},
    {TheBrannock, kGacha, -1, true, true, kNoKey},
    {TheMoney, Unlockability::OnlyByIAP, -1, true, true, kNoKey},
    {TheWatch, kQuest, 500, true, true, kNoKey},
    {Cubrix, kGacha, -1, true, true, kNoKey},
    {Panda, kGacha, -1, true, true, kNoKey},
    {Monkey, kQuest, 100, true, true, kNoKey},
    {Leon, kQuest, 202, true, true, kNoKey},
    {Bird, Unlockability::OnlyTwitter, -1, true, true, kNoKey},
    {Dog, kGacha, -1, true, true, kNoKey},
    {Cat, kGacha, -1, true, true, kNoKey},
    {Cow, kGacha, -1, true, true, kNoKey},
    {Pig, Unlockability::OnlyFacebook, -1, true, true, kNoKey},
    {Bear, kGacha, -1, true, true, kNoKey},
    {PC, kGacha, -1, true, true, kNoKey},
    {Floppy, kGacha, -1, true, true, kNoKey},
    {AudioCass, kGacha, -1, true, true, kNoKey},
    {TV, kGacha, -1, true, true, kNoKey},
    {Pockette, kGacha, -1, true, true, kNoKey},
    {Tourbin, kGacha, -1, true, true, kNoKey},
    {Baseball, kGacha, -1, true, true, kNoKey},
    {Basket, kGacha, -1, true, true, kNoKey},
    {Bowling, kGacha, -1, true, true, kNoKey},
    {Calcio, kGacha, -1, true, true, kNoKey},
    {Golf, kGacha, -1, true, true, kNoKey},
    {Rugby, kGacha, -1, true, true, kNoKey},
    {Tennis, kQuest, 300, true, true, 795005},
    {Volley, kGacha, -1, true, true, kNoKey},
}};
// clang-format on

CharInfoObject MakeRecord(const Row& row) {
  CharInfoObject record;
  // The quest number is read only for quest rows; for the others the record keeps its own default
  // of -1, whatever the row holds.
  if (row.unlockability == kQuest) {
    record.SetUnlockabilityByQuest(row.quest);
  } else {
    record.SetUnlockability(row.unlockability);
  }
  if (row.customGrow) record.SetCustomSound_Grow();
  if (row.customCut) record.SetCustomSound_Cut();
  // Setting any key also switches the rule on, so a row without one must not reach the setter.
  if (row.watchFirstKey != kNoKey) record.SetMustWatchAdBeforeKnow(row.watchFirstKey);
  // The one record with an info text, set here by id rather than through a column that would be
  // empty in the other rows.
  if (row.id == TheMoney) record.SetInfo("Characters/TheMoneyInfo", 95);
  return record;
}

// Members are filled once by the constructor. Afterwards gachaList is rewritten by its query, and
// records can change through the reference GetCharInfoObj returns.
struct Catalogue {
  std::unordered_map<IDCharacter, CharInfoObject, IDCharacterComparer, IDCharacterComparer> table{
      CharBij::CharsCardinality, IDCharacterComparer::Instance, IDCharacterComparer::Instance};
  std::vector<IDCharacter> tableOrder;
  BijectionTable<IDCharacter, std::string> skinResources;
  BijectionTable<IDCharacter, std::string> uiResources;
  std::vector<IDCharacter> allChars;
  std::unordered_set<IDCharacter, IDCharacterComparer, IDCharacterComparer> allCharsSet{
      CharBij::CharsCardinality, IDCharacterComparer::Instance, IDCharacterComparer::Instance};
  std::unordered_set<int32_t> allValues;
  std::vector<IDCharacter> gachaList;

  Catalogue() {
    for (const Row& row : kRows) {
      // The hash table has no useful order of its own, so the order of entry is kept beside it.
      // Every id in tableOrder has a record, which is why later lookups can use at().
      table.emplace(row.id, MakeRecord(row));
      tableOrder.push_back(row.id);
    }
    for (const auto& member : EnumMembers<IDCharacter>()) allChars.push_back(member.value);
    // Compared as unsigned, a negative id sorts after the positive ones: -1 becomes 4294967295.
    std::ranges::sort(allChars, {}, [](IDCharacter id) { return static_cast<uint32_t>(id); });
    for (IDCharacter id : allChars) {
      const std::string name(CharBij::ValueName(id));
      // Pineapple gives "CharSkin_Pineapple" here and "CharUI_Pineapple" below. Renaming an enum
      // member therefore changes the resource names it loads by.
      skinResources.Add(id, std::string(CharBij::CharSkinPrefix) + name);
      uiResources.Add(id, std::string(CharBij::CherUIPrefix) + name);
      allCharsSet.insert(id);
      allValues.insert(static_cast<int32_t>(id));
    }
    // Room for every record at once. Clearing a vector keeps its capacity, so rebuilding the gacha
    // list does not allocate as long as callers add nothing beyond that size.
    gachaList.reserve(tableOrder.size());
  }
};

// Built at the first call, which C++ guarantees to happen once even when threads race for it. That
// guarantee does not cover later changes to the records or to the gacha list.
Catalogue& Get() {
  static Catalogue catalogue;
  return catalogue;
}

// The pointer stays valid for the life of the program, since no entry is erased and unordered_map
// nodes do not move. Null means that the id has no row.
const CharInfoObject* Find(IDCharacter id) {
  const auto& table = Get().table;
  const auto found = table.find(id);
  return found != table.end() ? &found->second : nullptr;
}

}  // namespace

const std::vector<IDCharacter>& CharBij::CharInfoTableOrder() { return Get().tableOrder; }

bool CharBij::HasRecord(IDCharacter id) { return Find(id) != nullptr; }

// The result is the shared record itself, not a copy: a setter called on it changes what every
// later query answers for that character.
CharInfoObject& CharBij::GetCharInfoObj(IDCharacter id) {
  Catalogue& catalogue = Get();
  const auto found = catalogue.table.find(id);
  if (found != catalogue.table.end()) return found->second;
  host::Log::Warning("No such id char: " + IdText(id) + ", returning random char.");
  return catalogue.table.at(Morvane::Library::Random::RandomUtil::Choose(catalogue.tableOrder));
}

// TemporarilyUnset appears in no row, so callers can tell an unknown id from a real answer.
Unlockability CharBij::GetCharUnlockability(IDCharacter id) {
  const CharInfoObject* record = Find(id);
  return record != nullptr ? record->charUnlockability : Unlockability::TemporarilyUnset;
}

// Gives -1 both for an unknown id and for a character that no quest unlocks; HasRecord tells the
// two apart.
int32_t CharBij::GetQuestIdByCharId(IDCharacter id) {
  const CharInfoObject* record = Find(id);
  return record != nullptr ? record->questId : -1;
}

bool CharBij::HasCustomSound_Grow(IDCharacter id) {
  const CharInfoObject* record = Find(id);
  return record != nullptr && record->HasCustomGrowSound;
}

bool CharBij::HasCustomSound_Cut(IDCharacter id) {
  const CharInfoObject* record = Find(id);
  return record != nullptr && record->HasCustomCutSound;
}

bool CharBij::HasInfo(IDCharacter id) {
  const CharInfoObject* record = Find(id);
  return record != nullptr && record->hasInfo;
}

// Zero is also the default of a record without info, so ask HasInfo first before using the number.
int32_t CharBij::getInfoSprite(IDCharacter id) {
  const CharInfoObject* record = Find(id);
  return record != nullptr ? record->spriteId : 0;
}

// A fresh vector in table order, which the caller owns, unlike the gacha list below.
std::vector<IDCharacter> CharBij::GetDefaultOpenChars() {
  std::vector<IDCharacter> open;
  for (IDCharacter id : Get().tableOrder) {
    const Unlockability way = Get().table.at(id).charUnlockability;
    if (way == Unlockability::UnlockedByDefault || way == Unlockability::OnlyByIAP) open.push_back(id);
  }
  return open;
}

// Whatever a caller removed or added is undone by the next call, and a reference kept from an
// earlier call sees the new content. Code that needs its own version across calls must copy it.
std::vector<IDCharacter>& CharBij::GetCharsUnlockableByGachine_list() {
  Catalogue& catalogue = Get();
  catalogue.gachaList.clear();
  for (IDCharacter id : catalogue.tableOrder) {
    const Unlockability way = catalogue.table.at(id).charUnlockability;
    // Characters sold only by purchase, given by a social network or earned by a quest stay out,
    // so a draw from this list cannot give them away.
    if (way == Unlockability::OnlyByGachine || way == Unlockability::BothGachineAndIap) {
      catalogue.gachaList.push_back(id);
    }
  }
  return catalogue.gachaList;
}

const std::vector<IDCharacter>& CharBij::GetAllChars_list() { return Get().allChars; }

const std::unordered_set<IDCharacter, IDCharacterComparer, IDCharacterComparer>& CharBij::GetAllChars_set() {
  return Get().allCharsSet;
}

const std::unordered_set<int32_t>& CharBij::GetAllCharsValues() { return Get().allValues; }

const std::string& CharBij::GetSkinResourcePath(IDCharacter id) { return Get().skinResources[id]; }

const std::string& CharBij::GetUIResourcePath(IDCharacter id) { return Get().uiResources[id]; }

// The term is the category followed by the value name, such as "Characters/Pineapple", translated
// into the language currently in use.
std::string CharBij::GetCharGPName(IDCharacter id) {
  return host::Localization::Shared().Translate(std::string(LOLCALIZE_CHAR_CATEGORY) + std::string(ValueName(id)));
}

// Asks for the default language explicitly, so one character reports the same name whatever
// language the player has chosen.
std::string CharBij::GetCharGPNameEngTruncated(IDCharacter id) {
  const std::string term = std::string(LOLCALIZE_CHAR_CATEGORY) + std::string(ValueName(id));
  const std::optional<std::string> english =
      host::Localization::Shared().TranslateIn(term, host::Localization::kDefaultLanguage);
  // Without an English entry the value name still tells analytics which character it was.
  return Morvane::Library::Extensions::StringExtensions::Truncate(english ? *english : IdText(id), kEnglishNameLength);
}

// The match is exact, case included: "Pineapple" is found, "pineapple" is not. An empty or unknown
// name gives no value, and the caller decides what that means.
std::optional<IDCharacter> CharBij::GetIDCharachterFromString(std::string_view name) {
  for (const auto& member : EnumMembers<IDCharacter>()) {
    if (member.name == name) return member.value;
  }
  return std::nullopt;
}

// Walks the enum's members rather than the rows, so it also names an id without a record. An empty
// view means that the integer belongs to no member.
std::string_view CharBij::ValueName(IDCharacter id) {
  for (const auto& member : EnumMembers<IDCharacter>()) {
    if (member.value == id) return member.name;
  }
  return {};
}

// Never empty, so log lines can always show which id was meant.
std::string CharBij::IdText(IDCharacter id) {
  const std::string_view name = ValueName(id);
  return name.empty() ? std::to_string(static_cast<int32_t>(id)) : std::string(name);
}
