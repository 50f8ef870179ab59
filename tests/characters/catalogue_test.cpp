/*
 * Checks the character catalogue from two sides. The plain tests read the static tables: the
 * counts for each way to unlock, the gacha list, the pairing of quests with rewards, names, and
 * the answers for an id that has no record. The fixture tests need stored preferences, a scene or
 * the ownership model, and cover the watch-first flag, reading a character from an object's name,
 * and running quest rewards. The counts are fixed numbers that depend on one another, so adding or
 * moving a character changes several of them together.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "characters/catalogue/char_bij.h"
#include "characters/catalogue/character_identifier.h"
#include "characters/catalogue/rewards_bij.h"
#include "foundation/store/jdata.h"
#include "host/loc/localization.h"
#include "host/log/log.h"
#include "host/scene/scene_object.h"
#include "tests/characters/economy_fixture.h"

namespace {

using enum IDCharacter;

TEST(CharBij, TableHoldsEveryCharacterWithTheCountsOfEachWayToUnlock) {
  EXPECT_EQ(CharBij::CharInfoTableOrder().size(), 70u);
  EXPECT_EQ(CharBij::GetAllChars_list().size(), 70u);
  std::map<Unlockability, int> counts;
  for (IDCharacter id : CharBij::GetAllChars_list()) {
    // An id without a record would still answer with an unlockability, so its presence is asserted
    // before it is counted.
    ASSERT_TRUE(CharBij::HasRecord(id)) << CharBij::IdText(id);
    ++counts[CharBij::GetCharUnlockability(id)];
  }
  // The seven counts add up to the whole table: 2 + 1 + 49 + 1 + 1 + 1 + 15 = 70, which leaves no
  // character with another value. operator[] gives zero for a way nobody has, so a missing group
  // fails its comparison.
  EXPECT_EQ(counts[Unlockability::UnlockedByDefault], 2);
  EXPECT_EQ(counts[Unlockability::OnlyByGachine], 1);
  EXPECT_EQ(counts[Unlockability::BothGachineAndIap], 49);
  EXPECT_EQ(counts[Unlockability::OnlyByIAP], 1);
  EXPECT_EQ(counts[Unlockability::OnlyTwitter], 1);
  EXPECT_EQ(counts[Unlockability::OnlyFacebook], 1);
  EXPECT_EQ(counts[Unlockability::ByQuest], 15);

  const auto& all = CharBij::GetAllChars_list();
  EXPECT_EQ(all.front(), Default);
  EXPECT_EQ(all[1], Pineapple);
  EXPECT_EQ(all.back(), Random);
  // Three characters are open from the start although only two count as UnlockedByDefault, so this
  // list can't be derived from that value alone.
  EXPECT_EQ(CharBij::GetDefaultOpenChars(), (std::vector<IDCharacter>{Default, Random, TheMoney}));
}

TEST(CharBij, GachaListHasFiftyCharactersAndNoneObtainedAnotherWay) {
  std::vector<IDCharacter>& gacha = CharBij::GetCharsUnlockableByGachine_list();
  // Fifty is the one gacha-only character plus the 49 that can also be bought.
  ASSERT_EQ(gacha.size(), 50u);
  EXPECT_EQ(gacha.front(), Pineapple);
  for (IDCharacter excluded : {TheMoney, TheWatch, Bird, Pig, Default, Random}) {
    EXPECT_EQ(std::ranges::count(gacha, excluded), 0) << CharBij::IdText(excluded);
  }
  for (IDCharacter id : gacha) EXPECT_EQ(CharBij::GetQuestIdByCharId(id), -1);
  // The list comes back as a mutable reference. Emptying it through that reference must not
  // shorten what the next call gives.
  gacha.clear();
  EXPECT_EQ(CharBij::GetCharsUnlockableByGachine_list().size(), 50u) << "rebuilt whole at each call";
}

TEST(CharBij, QuestCharactersAndRewardsAgree) {
  int questChars = 0;
  for (IDCharacter id : CharBij::CharInfoTableOrder()) {
    if (CharBij::GetCharUnlockability(id) != Unlockability::ByQuest) continue;
    ++questChars;
    // The character's quest id is the key into the rewards, and Find answers null for a quest
    // without one. Together with the equal totals of 15 below, this ties the two tables.
    EXPECT_NE(RewardsBij::Find(CharBij::GetQuestIdByCharId(id)), nullptr) << CharBij::IdText(id);
  }
  EXPECT_EQ(questChars, 15);
  EXPECT_EQ(RewardsBij::Rewards().size(), 15u);
  // Rewards are not sorted by quest id: 500 comes first, although quests 100 and 101 exist.
  EXPECT_EQ(RewardsBij::Rewards().front().first, 500);
  EXPECT_EQ(CharBij::GetQuestIdByCharId(Kelvane), 400);
}

TEST(CharBij, RecordsFlagsAndResourceNames) {
  EXPECT_FALSE(CharBij::HasCustomSound_Grow(Pineapple));
  EXPECT_TRUE(CharBij::HasCustomSound_Cut(Pineapple));
  EXPECT_FALSE(CharBij::HasCustomSound_Cut(Formaggio));
  EXPECT_TRUE(CharBij::HasInfo(TheMoney));
  EXPECT_EQ(CharBij::getInfoSprite(TheMoney), 95);
  EXPECT_EQ(CharBij::GetCharInfoObj(TheMoney).charInfoLocaKey, "Characters/TheMoneyInfo");
  EXPECT_FALSE(CharBij::HasInfo(Pineapple));
  EXPECT_EQ(CharBij::GetSkinResourcePath(Valdric), "CharSkin_Valdric");
  EXPECT_EQ(CharBij::GetUIResourcePath(Random), "CharUI_Random");
  EXPECT_EQ(CharBij::GetIDCharachterFromString("Tennis"), Tennis);
  // The lookup is exact about case and answers nullopt, not a default character, when nothing
  // matches.
  EXPECT_EQ(CharBij::GetIDCharachterFromString("tennis"), std::nullopt);
}

TEST(CharBij, AnIdWithoutARecordAnswersTheDefaultsAndARandomRecordWithAWarning) {
  // A cast makes an id outside the table. The simple getters answer neutral values for it, while
  // GetCharInfoObj must return a reference to something and so picks a random record and warns.
  const auto absent = static_cast<IDCharacter>(3003);
  EXPECT_EQ(CharBij::GetCharUnlockability(absent), Unlockability::TemporarilyUnset);
  EXPECT_EQ(CharBij::GetQuestIdByCharId(absent), -1);
  EXPECT_FALSE(CharBij::HasCustomSound_Grow(absent));
  EXPECT_EQ(CharBij::getInfoSprite(absent), 0);
  host::LogCapture capture;
  CharBij::GetCharInfoObj(absent);
  EXPECT_TRUE(capture.Contains(host::LogLevel::Warning, "No such id char: 3003, returning random char."));
}

TEST(CharBij, AnalyticsNameIsTheEnglishNameCutToTwentyCharacters) {
  host::Localization::Shared().SetTable("English", {{"Characters/Pizza", "Pizza Margherita"},
                                                    {"Characters/Tennis", "A tennis ball of championships"}});
  EXPECT_EQ(CharBij::GetCharGPNameEngTruncated(Pizza), "Pizza Margherita");
  // The cut falls inside a word: "A tennis ball of cha" is exactly 20 characters. "Pizza
  // Margherita" has 16 and stays whole.
  EXPECT_EQ(CharBij::GetCharGPNameEngTruncated(Tennis), "A tennis ball of cha");
  EXPECT_EQ(CharBij::GetCharGPNameEngTruncated(Kiwi), "Kiwi") << "no English entry: the value name";
  // The localization object is shared by the whole process, so the made-up table is replaced
  // before other tests read it.
  host::Localization::Shared().ReloadTables();
}

class CatalogueSceneTest : public EconomyFixture {};

TEST_F(CatalogueSceneTest, WatchFirstFlagIsStoredAndCommitted) {
  CharInfoObject& kelvane = CharBij::GetCharInfoObj(Kelvane);
  // Starts as true so that the false below proves the method wrote to it. The return value says
  // whether the character has such a flag at all, and the parameter says whether it is set. For
  // Pineapple both are false.
  bool watched = true;
  EXPECT_TRUE(kelvane.IsMustWatchBeforeKnow_BeenSet(watched));
  EXPECT_FALSE(watched);
  kelvane.P_Watched_MustWatchBefore();
  EXPECT_TRUE(kelvane.IsMustWatchBeforeKnow_BeenSet(watched));
  EXPECT_TRUE(watched);
  // The flag is stored under the number 795002 written as text, the same id that is deleted at the
  // end.
  EXPECT_TRUE(prefs.HasKey("795002"));
  EXPECT_FALSE(prefs.HasUnsavedChanges()) << "committed at once";
  EXPECT_FALSE(CharBij::GetCharInfoObj(Pineapple).IsMustWatchBeforeKnow_BeenSet(watched));
  EXPECT_FALSE(watched);
  Morvane::Persistency::JData::Delete(795002, true);
}

TEST_F(CatalogueSceneTest, IdentifierReadsTheCharacterFromTheObjectName) {
  struct Case {
    const char* name;
    IDCharacter expected;
    const char* finalName;
    bool error;
  };
  for (const Case& c : {Case{"CharUI_Tennis(Clone)", Tennis, "CharUI_Tennis", false},
                        Case{"CharSkin_Pineapple", Pineapple, "CharSkin_Pineapple", false},
                        Case{"CharSkin_NoSuchOne", Default, "CharSkin_NoSuchOne", true}}) {
    // A new capture for each case keeps the error of one name from counting against another.
    host::LogCapture capture;
    host::SceneObject& object = engine.GetScene().CreateObject(c.name);
    const auto& identifier = object.AddComponent<CharacterIdentifier>();
    EXPECT_EQ(identifier.GetIDCharacter(), c.expected) << c.name;
    // The "(Clone)" ending is removed from the object itself, not just ignored while reading. An
    // unknown character leaves the name alone, answers Default and logs an error.
    EXPECT_EQ(object.Name(), c.finalName);
    EXPECT_EQ(capture.Count(host::LogLevel::Error) > 0, c.error) << c.name;
  }
}

TEST_F(CatalogueSceneTest, QuestRewardOfAnOpenCharacterOnlyLogs) {
  // Quest 100 rewards Monkey, so opening it first makes the reward find it already taken.
  UnlockCharsModel::me()->UnlockChar(Monkey);
  host::LogCapture capture;
  (*RewardsBij::Find(100))();
  EXPECT_TRUE(capture.Contains(host::LogLevel::Warning, "Rewared already taken: Monkey"));
}

TEST_F(CatalogueSceneTest, QuestRewardUnlocksALockedCharacter) {
  (*RewardsBij::Find(101))();
  EXPECT_TRUE(UnlockCharsModel::me()->IsCharOpen(Uovo));
}

}  // namespace
