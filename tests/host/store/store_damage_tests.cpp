#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "host/log/log.h"
#include "host/store/prefs.h"
#include "host/store/region_store.h"
#include "host/store/store_hold.h"
#include "tests/host/store/store_test_support.h"

// Damage that SQLite's own checks do not see, or that leaves a file it will not read: each
// is noticed at opening, the file is kept, and the two stores go on agreeing.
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
constexpr const char* kCoins = "coins";
constexpr const char* kOpen = "open";
constexpr size_t kPage = 4096;

// Both stores of one start, the region opened as the game opens it.
struct Stores {
  Prefs prefs;
  RegionStore regions;
  std::vector<std::string> events;

  explicit Stores(const std::filesystem::path& dir) : prefs(dir / "prefs.sqlite"), regions(dir / "regions.sqlite") {
    regions.JournalIn(prefs);
    regions.RegionCorrupted().AddListener(
        [this](std::string_view, std::string_view, std::string_view) { events.push_back("region"); });
    regions.OperationFailed().AddListener(
        [this](std::string_view, std::string_view message) { events.push_back(std::string(message)); });
    EXPECT_TRUE(regions.CreateRegion(kRegion, kPassword, true));
  }

  // Takes the price and opens the prize as one action, as the game's buy does.
  void Buy(int32_t prize) {
    StoreHold hold;
    prefs.SetFloat(kCoins, prefs.GetFloat(kCoins) - 100);
    prefs.Save();
    std::vector<int32_t> open = regions.GetIntList(kOpen, kRegion).value_or(std::vector<int32_t>{});
    open.push_back(prize);
    EXPECT_TRUE(regions.SetIntList(kOpen, open, kRegion));
  }

  std::vector<int32_t> Open() { return regions.GetIntList(kOpen, kRegion).value_or(std::vector<int32_t>{}); }
};

// A first start: the region is made and the coins given, nothing open yet.
void FirstStart(const std::filesystem::path& dir) {
  Stores stores(dir);
  stores.prefs.SetFloat(kCoins, 1020);
  ASSERT_TRUE(stores.prefs.Save());
}

// The files as a kill leaves them, logs and all, while `stores` still has them open.
void CopyAsKilled(const std::filesystem::path& from, const std::filesystem::path& to) {
  for (const char* name : {"prefs.sqlite", "prefs.sqlite-wal", "regions.sqlite", "regions.sqlite-wal"}) {
    std::error_code ignored;
    std::filesystem::copy_file(from / name, to / name, ignored);
  }
}

TEST(StoreDamage, APreferencesPageTakenFromAnotherFileIsKeptAsideNotReadAsTheDefaults) {
  Files files;
  {
    Prefs prefs(files.prefs);
    prefs.SetFloat(kCoins, 1020);
    prefs.SetInt("best", 77);
    ASSERT_TRUE(prefs.Save());
  }
  // An empty index page of another file, in place of the entries' root page: well formed,
  // so SQLite's full check has nothing to say.
  {
    RawDatabase other(files.dir / "other.sqlite");
    ASSERT_TRUE(other.Execute("CREATE TABLE t(a); CREATE INDEX i ON t(a)"));
  }
  const std::string other = ReadBytes(files.dir / "other.sqlite");
  std::string bytes = ReadBytes(files.prefs);
  ASSERT_EQ(bytes[kPage], other[2 * kPage]) << "both pages are index leaves";
  bytes.replace(kPage, kPage, other.substr(2 * kPage, kPage));
  WriteBytes(files.prefs, bytes);
  ASSERT_EQ(RawDatabase(files.prefs).QueryBlob("PRAGMA integrity_check"), "ok");

  LogCapture capture;
  {
    Prefs prefs(files.prefs);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "not the ones the game last wrote"));
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "moved to"));
  }
  const auto aside = BrokenCopiesOf(files.prefs);
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_EQ(ReadBytes(aside[0]), bytes);
  capture.Clear();
  Prefs reopened(files.prefs);
  EXPECT_EQ(capture.Count(LogLevel::Error), 0u) << "the new file is vouched for";
}

// Files of the layout before the marks open as they did, and are marked from then on.
TEST(StoreDamage, StoresWrittenBeforeTheMarksOpenWholeAndAreMarkedFromThen) {
  Files files;
  FirstStart(files.dir.Path());
  Stores(files.dir.Path()).Buy(8002);
  ASSERT_TRUE(RawDatabase(files.prefs).Execute("DROP TABLE mark"));
  ASSERT_TRUE(RawDatabase(files.regions).Execute("DROP TABLE region_mark; DROP TABLE region_undo"));

  LogCapture capture;
  {
    Stores stores(files.dir.Path());
    EXPECT_EQ(stores.prefs.GetFloat(kCoins), 920);
    EXPECT_EQ(stores.Open(), std::vector<int32_t>{8002});
    EXPECT_TRUE(stores.events.empty());
    stores.Buy(8003);
  }
  EXPECT_EQ(capture.Count(LogLevel::Error), 0u);
  EXPECT_TRUE(BrokenCopiesOf(files.prefs).empty());
  EXPECT_TRUE(BrokenCopiesOf(files.regions).empty());
  EXPECT_EQ(RawDatabase(files.prefs).QueryBlob("SELECT count(*) FROM mark"), "1");
  Stores stores(files.dir.Path());
  EXPECT_EQ(stores.prefs.GetFloat(kCoins), 820);
  EXPECT_EQ(stores.Open(), (std::vector<int32_t>{8002, 8003}));
}

// One flipped bit in the preferences' log makes SQLite drop the commit it is in and every
// one after it; the region store kept the prizes that went with them. Each buy is then
// absent from both stores, never paid back with its prize kept.
TEST(StoreDamage, PrizesWhosePaymentThePreferencesLostAreTakenBackOnOpening) {
  struct Case {
    const char* name;
    bool firstFrame;  // else the last: only the second buy is lost
    float coins;
    std::vector<int32_t> open;
  };
  const Case cases[] = {
      {"the last buy's commit damaged", false, 920, {8001}},
      {"the first buy's commit damaged", true, 1020, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir played;
    TempDir killed;
    FirstStart(played.Path());
    {
      Stores stores(played.Path());
      stores.Buy(8001);
      stores.Buy(8002);
      CopyAsKilled(played.Path(), killed.Path());
    }
    std::string wal = ReadBytes(killed / "prefs.sqlite-wal");
    const size_t frame = 24 + kPage;
    ASSERT_EQ((wal.size() - 32) % frame, 0u);
    const size_t at = c.firstFrame ? 32 + 24 + 100 : wal.size() - 100;
    wal[at] = static_cast<char>(wal[at] ^ 1);
    WriteBytes(killed / "prefs.sqlite-wal", wal);

    LogCapture capture;
    {
      Stores stores(killed.Path());
      EXPECT_EQ(stores.prefs.GetFloat(kCoins), c.coins);
      EXPECT_EQ(stores.Open(), c.open);
      EXPECT_TRUE(stores.events.empty());
      EXPECT_TRUE(capture.Contains(LogLevel::Error, "undone"));
      ASSERT_EQ(BrokenCopiesOf(killed / "regions.sqlite").size(), 1u) << "the file is copied before it is changed";
      stores.Buy(8005);
    }
    capture.Clear();
    Stores stores(killed.Path());
    EXPECT_EQ(capture.Count(LogLevel::Error), 0u) << "the two stores agree again";
    EXPECT_EQ(stores.prefs.GetFloat(kCoins), c.coins - 100);
    std::vector<int32_t> open = c.open;
    open.push_back(8005);
    EXPECT_EQ(stores.Open(), open);
  }
}

// SQLite opens these files, but cannot read their schema or compile the store's statements
// on them: each is kept aside like any other damage, and the journal's last change restored.
TEST(StoreDamage, ARegionFileSQLiteCannotReadOrPrepareIsKeptAsideAndRestoredFromTheJournal) {
  const std::vector<std::pair<const char*, std::function<void(std::string&)>>> damages = {
      {"a letter of the schema's text changed",
       [](std::string& bytes) {
         const size_t at = bytes.rfind("iterations INTEGER", kPage);
         ASSERT_NE(at, std::string::npos);
         bytes[at + 1] = '\xF4';  // its first t
       }},
      {"the header's schema cookie and format overwritten",
       [](std::string& bytes) {
         for (size_t i = 40; i < 56; ++i) bytes[i] = '\xFF';
       }},
  };
  for (const auto& [name, damage] : damages) {
    SCOPED_TRACE(name);
    Files files;
    FirstStart(files.dir.Path());
    Stores(files.dir.Path()).Buy(8002);
    std::string bytes = ReadBytes(files.regions);
    damage(bytes);
    WriteBytes(files.regions, bytes);

    LogCapture capture;
    {
      Stores stores(files.dir.Path());
      EXPECT_EQ(stores.Open(), std::vector<int32_t>{8002});
      EXPECT_TRUE(stores.events.empty()) << stores.events.front();
      EXPECT_TRUE(capture.Contains(LogLevel::Error, "moved to"));
      EXPECT_TRUE(capture.Contains(LogLevel::Error, "what the preferences' journal kept"));
      stores.Buy(8003);
    }
    const auto aside = BrokenCopiesOf(files.regions);
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(ReadBytes(aside[0]), bytes);
    Stores stores(files.dir.Path());
    EXPECT_EQ(stores.prefs.GetFloat(kCoins), 820);
    EXPECT_EQ(stores.Open(), (std::vector<int32_t>{8002, 8003}));
  }
}

}  // namespace
}  // namespace host
