#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "host/store/prefs.h"
#include "host/store/region_store.h"
#include "tests/host/store/store_test_support.h"

// The region store's journal in the preferences: what a write cut short leaves there is
// completed at the next opening, and an entry changed outside the game is never applied.
namespace host {
namespace {

using store_test::BrokenCopiesOf;
using store_test::RawDatabase;
using store_test::ReadBytes;
using store_test::TempDir;
using store_test::WriteBytes;

using store_test::kPassword;
using store_test::kRegion;
using Files = store_test::StoreFiles;

// Problems the region store reported while it opened the region.
struct Opened {
  std::vector<std::string> problems;
  std::optional<int32_t> coins;
};

Opened OpenAndRead(const Files& files) {
  Prefs prefs(files.prefs);
  RegionStore store(files.regions);
  store.JournalIn(prefs);
  Opened opened;
  store.RegionCorrupted().AddListener(
      [&](std::string_view, std::string_view, std::string_view) { opened.problems.push_back("region"); });
  store.ValueCorrupted().AddListener([&](std::string_view, std::string_view, std::string_view key, std::string_view) {
    opened.problems.push_back("value " + std::string(key));
  });
  store.OperationFailed().AddListener([&](std::string_view, std::string_view) { opened.problems.push_back("failed"); });
  EXPECT_TRUE(store.CreateRegion(kRegion, kPassword, true));
  opened.coins = store.GetInt("coins", kRegion);
  return opened;
}

void WriteCoins(const Files& files, int32_t coins) {
  Prefs prefs(files.prefs);
  RegionStore store(files.regions);
  store.JournalIn(prefs);
  ASSERT_TRUE(store.CreateRegion(kRegion, kPassword, true));
  ASSERT_TRUE(store.SetInt("coins", coins, kRegion));
}

std::string JournalEntry(const Files& files) {
  return RawDatabase(files.prefs).QueryBlob("SELECT bytes FROM journal WHERE name = ?1", "regions");
}

TEST(RegionJournal, AStoreFileLostAfterItsWriteComesBackWithTheJournalsChange) {
  Files files;
  WriteCoins(files, 7);
  // The replay writes the region's header afresh into the new file.
  WriteBytes(files.regions, "");
  const Opened opened = OpenAndRead(files);
  EXPECT_EQ(opened.coins, 7);
  EXPECT_TRUE(opened.problems.empty()) << opened.problems.front();
  EXPECT_EQ(OpenAndRead(files).coins, 7) << "the replayed header holds at the opening after";
}

TEST(RegionJournal, AnEntryThatFailsItsCheckIsKeptAsideAndNeverApplied) {
  // The salt's first byte: after the magic, the region's name and the salt's length.
  const size_t saltAt = 4 + std::string("region-journal-2").size() + 4 + std::string(kRegion).size() + 4;
  const std::vector<std::pair<const char*, std::function<void(std::string&)>>> damages = {
      {"one bit of the salt flipped", [saltAt](std::string& entry) { entry.at(saltAt) ^= 1; }},
      {"the digest cut off", [](std::string& entry) { entry.resize(entry.size() - 32); }},
      {"shorter than a digest", [](std::string& entry) { entry = "short"; }},
  };
  for (const auto& [name, damage] : damages) {
    SCOPED_TRACE(name);
    Files files;
    WriteCoins(files, 7);
    std::string tampered = JournalEntry(files);
    damage(tampered);
    ASSERT_TRUE(RawDatabase(files.prefs).Run("UPDATE journal SET bytes = ?2 WHERE name = ?1", {"regions", tampered}));

    const Opened opened = OpenAndRead(files);
    EXPECT_EQ(opened.coins, 7) << "the good header was kept";
    EXPECT_TRUE(opened.problems.empty()) << opened.problems.front();
    const auto aside = BrokenCopiesOf(files.dir / "regions.sqlite.journal-entry");
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(ReadBytes(aside[0]), tampered);
    EXPECT_EQ(JournalEntry(files), "") << "the entry left the preferences";
    EXPECT_EQ(OpenAndRead(files).coins, 7);
    EXPECT_EQ(BrokenCopiesOf(files.dir / "regions.sqlite.journal-entry").size(), 1u) << "kept aside once";
  }
}

// Entries written before the digest was added: one the file holds already goes quietly,
// one it does not hold cannot be vouched for and is kept aside like a damaged one.
TEST(RegionJournal, AnEntryOfTheOlderLayoutIsDroppedWhenTheFileHoldsItAndNeverApplied) {
  for (const bool fileHoldsIt : {true, false}) {
    SCOPED_TRACE(fileHoldsIt ? "the file holds it" : "the file lost it");
    Files files;
    WriteCoins(files, 7);
    std::string older = JournalEntry(files);
    older.resize(older.size() - 32);
    older.replace(4, 16, "region-journal-1");
    ASSERT_TRUE(RawDatabase(files.prefs).Run("UPDATE journal SET bytes = ?2 WHERE name = ?1", {"regions", older}));
    if (!fileHoldsIt) {
      ASSERT_TRUE(RawDatabase(files.regions).Execute("DELETE FROM region_values"));
    }

    const Opened opened = OpenAndRead(files);
    EXPECT_EQ(opened.coins, fileHoldsIt ? std::optional<int32_t>(7) : std::nullopt);
    EXPECT_TRUE(opened.problems.empty()) << opened.problems.front();
    EXPECT_EQ(BrokenCopiesOf(files.dir / "regions.sqlite.journal-entry").size(), fileHoldsIt ? 0u : 1u);
    EXPECT_EQ(JournalEntry(files), "");
  }
}

}  // namespace
}  // namespace host
