/*
 * Checks how UnlockCharsModel keeps the open and locked characters in step with the list stored in
 * the default region. The tests act on the shared model and compare its lists in memory, the
 * integers in the store and the number of NewCharOpened signals. The fixture hooks that signal
 * after the base set-up and unhooks it at the end, because the listener is bound to the test
 * object. Lists are compared together with their order, which is not the same after a first start
 * and after a reset.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "characters/catalogue/char_bij.h"
#include "registry/pg_sig.h"
#include "tests/characters/economy_fixture.h"

namespace {

using enum IDCharacter;

class OwnershipTest : public EconomyFixture {
 protected:
  void SetUp() override {
    EconomyFixture::SetUp();
    pgSIG::Char().NewCharOpened.AddListener<&OwnershipTest::Opened>(this);
  }
  void TearDown() override { pgSIG::Char().NewCharOpened.RemoveListener<&OwnershipTest::Opened>(this); }
  void Opened() { ++opened; }

  // Stores a list as a previous run would have, then loads it.
  void LoadStored(const std::vector<int32_t>& stored) {
    // Written straight to the region, past the model, so that Load can be given lists with repeats
    // or foreign ids.
    region.SetIntList(SaveRegions::UnlockedCharsList, stored, SaveRegions::DefaultRegion);
    UnlockCharsModel::me()->Load();
  }

  int opened = 0;
};

TEST_F(OwnershipTest, FirstStartOpensTheDefaultsAndStoresNothing) {
  UnlockCharsModel& ownership = *UnlockCharsModel::me();
  EXPECT_EQ(ownership.Get_OpenChars_list(), (std::vector<IDCharacter>{Default, Random, TheMoney}));
  // 67 locked and 3 open characters make up the full 70.
  EXPECT_EQ(ownership.Get_LockedChars_list().size(), 67u);
  EXPECT_FALSE(region.HasValue(SaveRegions::UnlockedCharsList, SaveRegions::DefaultRegion));
  EXPECT_TRUE(ownership.IsCharOpen(TheMoney));
  EXPECT_TRUE(ownership.IsCharLocked(Pineapple));
}

TEST_F(OwnershipTest, UnlockStoresInEnumerationOrderAndSignalsOnce) {
  UnlockCharsModel& ownership = *UnlockCharsModel::me();
  ownership.UnlockChar(Pineapple);
  // The ids follow the enumeration and not the moment of unlocking: Pineapple (1000) lands between
  // Default (0) and TheMoney (9001), and Random (-1) comes last.
  EXPECT_EQ(StoredOpenList(), (std::vector<int32_t>{0, 1000, 9001, -1}));
  EXPECT_EQ(opened, 1);
  ownership.UnlockChar(Pineapple);
  EXPECT_EQ(opened, 1) << "an open character changes nothing";
  EXPECT_EQ(ownership.OpenCharsNumber(), 4);
}

TEST_F(OwnershipTest, StoredListIsMendedAndStoredAgain) {
  struct Case {
    const char* what;
    std::vector<int32_t> stored;
    std::vector<int32_t> loaded;
  };
  for (const Case& c : {
           // A list that already holds the defaults keeps its own order, so 2002 stays in front of
           // 0.
           Case{"kept as stored", {2002, 0, -1, 9001}, {2002, 0, -1, 9001}},
           Case{"foreign id dropped", {0, 3003, -1, 9001}, {0, -1, 9001}},
           Case{"repeats dropped", {0, 0, 1000, 1000, -1, 9001}, {0, 1000, -1, 9001}},
           Case{"defaults added back", {1000}, {1000, 0, -1, 9001}},
       }) {
    LoadStored(c.stored);
    std::vector<int32_t> open;
    for (IDCharacter id : UnlockCharsModel::me()->Get_OpenChars_list()) open.push_back(static_cast<int32_t>(id));
    EXPECT_EQ(open, c.loaded) << c.what;
    // Load has to write the mended list back, otherwise the store would still hold 3003 or the
    // repeats.
    EXPECT_EQ(StoredOpenList(), c.loaded) << c.what;
    // Open and locked split the 70 characters between them, so a repeat left in the open list
    // would push the sum past 70.
    EXPECT_EQ(UnlockCharsModel::me()->OpenCharsNumber() + UnlockCharsModel::me()->Get_LockedChars_list().size(), 70u);
  }
}

TEST_F(OwnershipTest, CloudListReplacesTheOpenListWithTheDefaultsKept) {
  // Neither id is a default, so the three defaults have to be appended behind Pizza and Cat.
  const std::vector<int32_t> cloud{2002, 10006};
  UnlockCharsModel::me()->SetOpenedChars(cloud);
  EXPECT_EQ(UnlockCharsModel::me()->Get_OpenChars_list(), (std::vector<IDCharacter>{Pizza, Cat, Default, Random, TheMoney}));
  EXPECT_TRUE(UnlockCharsModel::me()->IsCharOpen(Cat));
  EXPECT_EQ(opened, 0) << "the merge's caller refreshes the screens";
  // Loading again proves that SetOpenedChars stored the merged list and did not just change it in
  // memory.
  UnlockCharsModel::me()->Load();
  EXPECT_EQ(UnlockCharsModel::me()->GetOpenedCharsInt(), (std::vector<int32_t>{2002, 10006, 0, -1, 9001}));
}

TEST_F(OwnershipTest, DeveloperToolsOpenAllOrKeepOnlyTheDefaults) {
  UnlockCharsModel& ownership = *UnlockCharsModel::me();
  ownership.GOD_UnlockAllChars();
  EXPECT_EQ(ownership.OpenCharsNumber(), 70);
  EXPECT_EQ(StoredOpenList().size(), 70u);
  ownership.GOD_ClearWonChars();
  // The reset puts Random last, as in the stored order, while a first start puts it second.
  EXPECT_EQ(ownership.Get_OpenChars_list(), (std::vector<IDCharacter>{Default, TheMoney, Random}));
  EXPECT_EQ(StoredOpenList(), (std::vector<int32_t>{0, 9001, -1}));
  // Two calls give two signals, although the first call opened 67 characters.
  EXPECT_EQ(opened, 2);
}

TEST_F(OwnershipTest, SharedOpenSetIsRefilledAfterACallerEditedIt) {
  UnlockCharsModel& ownership = *UnlockCharsModel::me();
  // The getter hands out a reference, so clear() empties the model's own vector. UnlockChar must
  // then rebuild it: adding just Kiwi would leave one entry against the four in the list.
  ownership.Get_OpenChars_set().clear();
  ownership.UnlockChar(Kiwi);
  const std::vector<IDCharacter>& set = ownership.Get_OpenChars_set();
  EXPECT_EQ(set.size(), ownership.Get_OpenChars_list().size());
  // Equal sizes alone would let a repeat hide a missing id, hence the count for each id.
  for (IDCharacter id : ownership.Get_OpenChars_list()) EXPECT_EQ(std::ranges::count(set, id), 1);
}

TEST_F(OwnershipTest, ADamagedRegionReportsAndTheDefaultsStayOpen) {
  // The process id keeps test runs that overlap from sharing one file.
  const auto file = std::filesystem::temp_directory_path() / ("vemto-ownership-" + std::to_string(::getpid()) + ".db");
  std::filesystem::remove(file);
  {
    // The inner block closes this store before the same file is opened again below.
    host::RegionStore original(file);
    original.CreateRegion(SaveRegions::DefaultRegion, "the real password", true);
    const std::vector<int32_t> stored{0, 1000, 2002, 9001, -1};
    original.SetIntList(SaveRegions::UnlockedCharsList, stored, SaveRegions::DefaultRegion);
  }
  host::RegionStore reopened(file);
  int corrupted = 0;
  // Hooked up before CreateRegion, so that a report made while the region is being opened is
  // counted too.
  reopened.ValueCorrupted().AddListener(
      [&](std::string_view, std::string_view, std::string_view, std::string_view) { ++corrupted; });
  reopened.CreateRegion(SaveRegions::DefaultRegion, "another password", true);
  SaveRegions::Use(reopened);
  UnlockCharsModel::me()->Load();
  EXPECT_GT(corrupted, 0);
  EXPECT_EQ(UnlockCharsModel::me()->Get_OpenChars_list(), (std::vector<IDCharacter>{Default, Random, TheMoney}));
  UnlockCharsModel::me()->UnlockChar(Pineapple);
  EXPECT_EQ(reopened.GetIntList(SaveRegions::UnlockedCharsList, SaveRegions::DefaultRegion),
            (std::vector<int32_t>{0, 1000, 9001, -1}))
      << "the next change writes a readable list again";
  // The fixture's region goes back into use before reopened is destroyed at the end of the test.
  SaveRegions::Use(region);
  std::filesystem::remove(file);
}

}  // namespace
