/*
 * Checks the region store on files in temporary directories: what survives a reopen, what is
 * reported when the file was changed or cannot be written, and what each call answers. Most tests
 * write through one store, let it close at the end of a scope, sometimes alter the file through
 * RawDatabase, then open a second store on the same path. Listeners are attached between
 * construction and CreateRegion, because problems found in the file are reported while the region
 * is created. No store here is given a journal, so damage shows up as events instead of being made
 * good from the preferences.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "host/store/region_store.h"

#include "host/log/log.h"
#include "tests/host/store/store_test_support.h"

namespace host {
namespace {

using store_test::BrokenCopiesOf;
using store_test::RawDatabase;
using store_test::ReadBytes;
using store_test::TempDir;
using store_test::WriteBytes;

using namespace std::string_literals;

using store_test::kPassword;
using store_test::kRegion;

// Records every error event as one line, e.g. "value UnlockedCharsList@DefaultRegion".
struct EventLog {
  // Kept in order of arrival. Tests compare the whole vector, so an extra, missing or reordered
  // event fails them too.
  std::vector<std::string> lines;

  // The listeners keep a pointer to this log, so it must stay where it is for as long as the store
  // may report. Attaching one log to two stores in turn gathers the events of both.
  void Attach(RegionStore& store) {
    store.RegionCorrupted().AddListener(
        [this](std::string_view, std::string_view, std::string_view region) {
          lines.push_back("region " + std::string(region));
        });
    store.ValueCorrupted().AddListener(
        [this](std::string_view, std::string_view, std::string_view key, std::string_view region) {
          lines.push_back("value " + std::string(key) + "@" + std::string(region));
        });
    store.InsufficientPermission().AddListener(
        [this](std::string_view, std::string_view) { lines.push_back("permission"); });
    store.OperationFailed().AddListener(
        [this](std::string_view, std::string_view) { lines.push_back("failed"); });
  }
};

// Both ends of the range, a negative number and zero, so that a lost sign, a narrowed width or a
// dropped zero changes the list.
const std::vector<int32_t> kList = {std::numeric_limits<int32_t>::min(), -1, 0, 7,
                                    std::numeric_limits<int32_t>::max()};

// Each setter must answer true even in a region that does not save on change, where the value is
// only held until Save.
void WriteEveryKind(RegionStore& store, const char* region) {
  EXPECT_TRUE(store.SetIntList("UnlockedCharsList", kList, region));
  EXPECT_TRUE(store.SetIntList("empty list", std::vector<int32_t>{}, region));
  EXPECT_TRUE(store.SetInt("int", std::numeric_limits<int32_t>::min(), region));
  // The s suffix makes a std::string that keeps the embedded zero byte. A plain literal would be
  // cut there, and the byte 0xff after it, which is never valid UTF-8, would go untested.
  EXPECT_TRUE(store.SetString("text", "Grüße\0\xff"s, region));
  EXPECT_TRUE(store.SetString("empty text", "", region));
}

// The getters return optionals, so an empty list or text must come back as a present, empty value.
// A store that took empty for missing would give nullopt and fail here.
void ExpectEveryKind(RegionStore& store, const char* region) {
  SCOPED_TRACE(region);
  EXPECT_EQ(store.GetIntList("UnlockedCharsList", region), kList);
  EXPECT_EQ(store.GetIntList("empty list", region), std::vector<int32_t>{});
  EXPECT_EQ(store.GetInt("int", region), std::numeric_limits<int32_t>::min());
  EXPECT_EQ(store.GetString("text", region), "Grüße\0\xff"s);
  EXPECT_EQ(store.GetString("empty text", region), "");
}

// One region writes each change as it is made, the other only on Save, and each has its own
// password. Both must read back in full from the same file.
TEST(RegionStore, ValuesRoundTripAcrossReopenWithSaveOnChangeOrExplicitSave) {
  TempDir dir;
  EventLog events;
  {
    RegionStore store(dir / "regions.db");
    events.Attach(store);
    ASSERT_TRUE(store.CreateRegion(kRegion, kPassword, true));
    ASSERT_TRUE(store.CreateRegion("Manual", "other password", false));
    WriteEveryKind(store, kRegion);
    WriteEveryKind(store, "Manual");
    ExpectEveryKind(store, kRegion);
    EXPECT_TRUE(store.Save());
    // Comes after Save on purpose: the setter succeeds in memory, and the check after the reopen
    // shows that closing the store does not write pending changes.
    EXPECT_TRUE(store.SetInt("unsaved", 1, "Manual"));  // never saved
    EXPECT_FALSE(store.CreateRegion(kRegion, kPassword, true)) << "already created";
  }
  RegionStore store(dir / "regions.db");
  events.Attach(store);
  ASSERT_TRUE(store.CreateRegion(kRegion, kPassword, true));
  ASSERT_TRUE(store.CreateRegion("Manual", "other password", false));
  ExpectEveryKind(store, kRegion);
  ExpectEveryKind(store, "Manual");
  EXPECT_FALSE(store.HasValue("unsaved", "Manual"));

  // Another type, a missing key or an unknown region give nothing; only the last is an error.
  EXPECT_EQ(store.GetInt("UnlockedCharsList", kRegion), std::nullopt);
  EXPECT_EQ(store.GetIntList("text", kRegion), std::nullopt);
  EXPECT_EQ(store.GetIntList("missing", kRegion), std::nullopt);
  // The log was attached to both stores, so this also shows that refusing to create a region twice
  // raised no event.
  EXPECT_TRUE(events.lines.empty());
  EXPECT_EQ(store.GetIntList("UnlockedCharsList", "NoSuchRegion"), std::nullopt);
  EXPECT_EQ(events.lines, std::vector<std::string>{"failed"});
}

TEST(RegionStore, TheStoredFileHoldsNoPlainValuesOrPassword) {
  TempDir dir;
  {
    RegionStore store(dir / "regions.db");
    ASSERT_TRUE(store.CreateRegion(kRegion, kPassword, true));
    ASSERT_TRUE(store.SetString("secret", "plain-value-marker", kRegion));
  }
  // Read once the store has closed, so these are the bytes a finished session leaves. Only the
  // value and the password are looked for: keys are stored readable, as the lookups by key in the
  // tests below rely on.
  std::string bytes = ReadBytes(dir / "regions.db");
  EXPECT_EQ(bytes.find("plain-value-marker"), std::string::npos);
  EXPECT_EQ(bytes.find(kPassword), std::string::npos);
}

TEST(RegionStore, AValueThatFailsItsCheckIsReportedAndNotReturned) {
  // A saved region with two values is damaged from outside, reopened with `password`,
  // and `readKey` is read back.
  struct TamperCase {
    const char* name;
    const char* password;
    std::function<void(RawDatabase&)> damage;
    const char* readKey;
    std::vector<std::string> reported;  // at the region's opening, before any read
  };
  // Fetches the stored bytes of a value as they are, so that a case can alter them or put them
  // under another key.
  auto sealedOf = [](RawDatabase& raw, const char* key) {
    return raw.QueryBlob("SELECT sealed FROM region_values WHERE key = ?1", key);
  };
  // The wrong password makes both values fail, yet the region itself is not reported. Where two
  // keys are listed, their order is the order in which the reports must arrive.
  const std::vector<TamperCase> cases = {
      {"wrong password", "not the password", [](RawDatabase&) {}, "UnlockedCharsList", {"Other", "UnlockedCharsList"}},
      {"flipped ciphertext byte", kPassword,
       [&](RawDatabase& raw) {
         std::string sealed = sealedOf(raw, "UnlockedCharsList");
         // Flipping a bit with XOR always changes the byte, whatever it was, and the length stays
         // the same, so only the check on the content can notice.
         sealed[sealed.size() / 2] ^= 0x01;
         raw.Run("UPDATE region_values SET sealed = ?1 WHERE key = ?2",
                 {sealed, "UnlockedCharsList"});
       },
       "UnlockedCharsList", {"UnlockedCharsList"}},
      {"value moved to another key", kPassword,
       [&](RawDatabase& raw) {
         // The bytes copied are intact and still valid under their own key, so only a check that
         // covers the key can reject them here. The original value stays good and is not reported.
         raw.Run("UPDATE region_values SET sealed = ?1 WHERE key = ?2",
                 {sealedOf(raw, "UnlockedCharsList"), "Other"});
       },
       "Other", {"Other"}},
      {"value renamed under another key", kPassword,
       [&](RawDatabase& raw) {
         // The report names the key the row has now. The old key is then simply missing, which
         // reads as nullopt as well.
         raw.Run("UPDATE region_values SET key = ?1 WHERE key = ?2", {"Renamed", "UnlockedCharsList"});
       },
       "UnlockedCharsList", {"Renamed"}},
      {"truncated to less than a nonce", kPassword,
       [&](RawDatabase& raw) {
         raw.Run("UPDATE region_values SET sealed = ?1 WHERE key = ?2",
                 {"short", "UnlockedCharsList"});
       },
       "UnlockedCharsList", {"UnlockedCharsList"}},
  };
  for (const TamperCase& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    {
      RegionStore store(dir / "regions.db");
      ASSERT_TRUE(store.CreateRegion(kRegion, kPassword, true));
      ASSERT_TRUE(store.SetIntList("UnlockedCharsList", kList, kRegion));
      ASSERT_TRUE(store.SetIntList("Other", std::vector<int32_t>{1}, kRegion));
    }
    {
      RawDatabase raw(dir / "regions.db");
      c.damage(raw);
    }
    RegionStore store(dir / "regions.db");
    EventLog events;
    events.Attach(store);
    // The game's handler deletes a corrupted value from inside the report.
    bool deleted = false;
    // Deleting from inside the report means the store must cope with a value vanishing while it is
    // still going through the region. With two reports, `deleted` keeps the answer of the last
    // one.
    store.ValueCorrupted().AddListener(
        [&](std::string_view, std::string_view, std::string_view key, std::string_view region) {
          deleted = store.DeleteValue(key, region);
        });
    // Creation succeeds even with the wrong password or damaged values; the events alone tell of
    // the trouble.
    ASSERT_TRUE(store.CreateRegion(kRegion, c.password, true));
    std::vector<std::string> expected;
    for (const std::string& key : c.reported) expected.push_back("value " + key + "@" + kRegion);
    EXPECT_EQ(events.lines, expected);
    EXPECT_TRUE(deleted);
    EXPECT_EQ(store.GetIntList(c.readKey, kRegion), std::nullopt);
    for (const std::string& key : c.reported) EXPECT_FALSE(store.HasValue(key, kRegion)) << key;
  }
}

TEST(RegionStore, ValuesMovedUnderARegionWithoutHeaderAreReported) {
  TempDir dir;
  {
    RegionStore store(dir / "regions.db");
    ASSERT_TRUE(store.CreateRegion(kRegion, kPassword, true));
    ASSERT_TRUE(store.SetIntList("UnlockedCharsList", kList, kRegion));
  }
  ASSERT_TRUE(RawDatabase(dir / "regions.db").Execute("UPDATE region_values SET region = 'Elsewhere'"));
  // Set up before the store is built, so the warning is caught whether it is logged on
  // construction or on creating the region.
  LogCapture capture;
  RegionStore store(dir / "regions.db");
  ASSERT_TRUE(store.CreateRegion(kRegion, kPassword, true));
  EXPECT_TRUE(capture.Contains(LogLevel::Warning, "1 stored values are under 'Elsewhere', which is no region"));
}

TEST(RegionStore, ADamagedHeaderReportsTheRegionAndKeepsACopyOfTheFile) {
  // The statements have no WHERE clause, as the file holds a single region. In the last case the
  // values left behind are what tells a lost header from a region that is being made for the first
  // time.
  const std::vector<std::pair<const char*, const char*>> cases = {
      {"short salt", "UPDATE regions SET salt = x'0102'"},
      {"huge iteration count", "UPDATE regions SET iterations = 2000000000"},
      {"checksum changed", "UPDATE regions SET digest = zeroblob(32)"},
      {"header gone, values left", "DELETE FROM regions"},
  };
  for (const auto& [name, damage] : cases) {
    SCOPED_TRACE(name);
    TempDir dir;
    std::filesystem::path file = dir / "regions.db";
    {
      RegionStore store(file);
      ASSERT_TRUE(store.CreateRegion(kRegion, kPassword, true));
      ASSERT_TRUE(store.SetIntList("UnlockedCharsList", kList, kRegion));
    }
    ASSERT_TRUE(RawDatabase(file).Execute(damage));

    RegionStore store(file);
    EventLog events;
    events.Attach(store);
    bool cleared = false;
    store.RegionCorrupted().AddListener(
        [&](std::string_view, std::string_view, std::string_view region) {
          cleared = store.DeleteAll(region);
        });
    ASSERT_TRUE(store.CreateRegion(kRegion, kPassword, true));
    // Exactly one event: once the header is bad, the values under it are not reported one by one.
    EXPECT_EQ(events.lines, std::vector<std::string>{"region "s + kRegion});
    EXPECT_TRUE(cleared);
    EXPECT_FALSE(store.HasValue("UnlockedCharsList", kRegion));
    EXPECT_EQ(BrokenCopiesOf(file).size(), 1u);

    // The region works again and survives a reopen.
    ASSERT_TRUE(store.SetIntList("UnlockedCharsList", std::vector<int32_t>{3}, kRegion));
    // Opened while the first store still has the file open, so the value must already have been
    // written by the change itself and not on closing.
    RegionStore reopened(file);
    ASSERT_TRUE(reopened.CreateRegion(kRegion, kPassword, true));
    EXPECT_EQ(reopened.GetIntList("UnlockedCharsList", kRegion), std::vector<int32_t>{3});
  }
}

TEST(RegionStore, AFileThatIsNotOursIsMovedAsideAndItsRegionReported) {
  // An empty file lost the store it held: the store writes its tables as it creates it.
  for (const char* bytes : {"definitely not a database, just some text that is long enough to be a header", ""}) {
    TempDir dir;
    std::filesystem::path file = dir / "regions.db";
    // SQLite would take an empty file for a new database, so the store has to tell it from a file
    // that does not exist, which the other tests start from without any event.
    WriteBytes(file, bytes);
    RegionStore store(file);
    EventLog events;
    events.Attach(store);
    ASSERT_TRUE(store.CreateRegion(kRegion, kPassword, true));
    EXPECT_EQ(events.lines, std::vector<std::string>{"region "s + kRegion}) << bytes;
    std::vector<std::filesystem::path> aside = BrokenCopiesOf(file);
    ASSERT_EQ(aside.size(), 1u) << bytes;
    EXPECT_EQ(ReadBytes(aside[0]), bytes);
    EXPECT_TRUE(store.SetInt("v", 1, kRegion));
  }
}

// Every attempt to reach the file is reported with `event`, and never as a success,
// while the region keeps working in memory. Answers with what went wrong, if anything.
std::string CheckUnwritable(const std::filesystem::path& file, const std::string& event) {
  // Problems are gathered in a string instead of EXPECT checks because this may run in a child
  // process, whose failed expectations would not reach the parent test.
  RegionStore store(file);
  EventLog events;
  events.Attach(store);
  std::string problems;
  if (!store.CreateRegion(kRegion, kPassword, true)) problems += "region not created; ";
  if (store.SetInt("v", 4, kRegion)) problems += "unwritten change reported as saved; ";
  if (store.GetInt("v", kRegion) != 4) problems += "value lost; ";
  if (store.Save()) problems += "failed save reported as success; ";
  // One event each for creating the region, setting the value and saving. Reading it back adds
  // none.
  if (events.lines != std::vector<std::string>{event, event, event}) {
    problems += "events:";
    for (const std::string& line : events.lines) problems += " " + line;
  }
  return problems;
}

TEST(RegionStore, APathBelowAFileIsReportedAsAFailedOperation) {
  TempDir dir;
  // A regular file stands where a directory is needed, so the path can never be opened. This must
  // count as a failed operation, not as missing permission.
  WriteBytes(dir / "file", "x");
  EXPECT_EQ(CheckUnwritable(dir / "file" / "regions.db", "failed"), "");
}

TEST(RegionStore, AReadOnlyDirectoryIsReportedAsInsufficientPermission) {
  TempDir dir;
  std::filesystem::create_directory(dir / "locked");
  std::filesystem::permissions(
      dir / "locked", std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  std::filesystem::path file = dir / "locked" / "regions.db";
  if (::geteuid() != 0) {
    EXPECT_EQ(CheckUnwritable(file, "permission"), "");
    return;
  }
  // Permissions do not stop root, so the check runs in a child that gives up root.
  std::filesystem::permissions(dir.Path(), std::filesystem::perms::others_exec,
                               std::filesystem::perm_options::add);
  // The search permission added above lets the child pass through the temporary directory. It
  // gives up the group first, since it could not once it is no longer root. Exit code 2 means that
  // failed, 1 that the check found problems, which are printed to stderr; the empty pattern
  // accepts any output.
  EXPECT_EXIT(
      {
        if (::setgid(65534) != 0 || ::setuid(65534) != 0) std::_Exit(2);
        std::string problems = CheckUnwritable(file, "permission");
        std::fputs(problems.c_str(), stderr);
        std::_Exit(problems.empty() ? 0 : 1);
      },
      testing::ExitedWithCode(0), "");
}

TEST(RegionStore, AWriteThatFailsStaysPendingUntilSaveSucceeds) {
  TempDir dir;
  std::filesystem::path file = dir / "regions.db";
  RegionStore store(file);
  EventLog events;
  events.Attach(store);
  ASSERT_TRUE(store.CreateRegion(kRegion, kPassword, true));

  // Opened only after the region exists, as the lock taken next would make its creation fail too.
  RawDatabase other(file);
  ASSERT_TRUE(other.Execute("BEGIN EXCLUSIVE"));
  EXPECT_FALSE(store.SetIntList("UnlockedCharsList", kList, kRegion));
  EXPECT_EQ(events.lines, std::vector<std::string>{"failed"});
  ASSERT_TRUE(other.Execute("ROLLBACK"));
  // Nothing is set again in between, so Save can only be writing the change that failed before.
  EXPECT_TRUE(store.Save());

  RegionStore reopened(file);
  ASSERT_TRUE(reopened.CreateRegion(kRegion, kPassword, true));
  EXPECT_EQ(reopened.GetIntList("UnlockedCharsList", kRegion), kList);
}

TEST(RegionStore, DeleteResultsSayWhetherTheValuesAreGone) {
  TempDir dir;
  {
    RegionStore store(dir / "regions.db");
    EventLog events;
    events.Attach(store);
    ASSERT_TRUE(store.CreateRegion(kRegion, kPassword, true));
    ASSERT_TRUE(store.CreateRegion("Manual", kPassword, false));
    store.SetInt("a", 1, kRegion);
    store.SetInt("b", 2, kRegion);
    store.SetInt("m", 3, "Manual");
    ASSERT_TRUE(store.Save());

    struct Step {
      // Held as a function so that each call runs in the loop, in order, and not while the table
      // is built: the second delete of the same key answers false only because the first one ran.
      std::function<bool()> call;
      bool expected;
    };
    const std::vector<Step> steps = {
        {[&] { return store.DeleteValue("a", kRegion); }, true},
        {[&] { return store.DeleteValue("a", kRegion); }, false},
        {[&] { return store.DeleteValue("a", "NoSuchRegion"); }, false},
        {[&] { return store.DeleteAll("Manual"); }, true},
        {[&] { return store.DeleteAll("Manual"); }, true},
        {[&] { return store.DeleteAll("NoSuchRegion"); }, false},
    };
    for (size_t i = 0; i < steps.size(); ++i) {
      EXPECT_EQ(steps[i].call(), steps[i].expected) << "step " << i;
    }
    // Only the two calls on the unknown region raise an event. Deleting a key that is already gone
    // answers false quietly, and emptying a region twice answers true both times.
    EXPECT_EQ(events.lines, (std::vector<std::string>{"failed", "failed"}));
    EXPECT_FALSE(store.HasValue("m", "Manual"));
    EXPECT_TRUE(store.HasValue("b", kRegion));
  }
  // The save-on-change delete is on disk; the other region's delete-all was never saved.
  RegionStore store(dir / "regions.db");
  ASSERT_TRUE(store.CreateRegion(kRegion, kPassword, true));
  ASSERT_TRUE(store.CreateRegion("Manual", kPassword, false));
  EXPECT_FALSE(store.HasValue("a", kRegion));
  EXPECT_EQ(store.GetInt("b", kRegion), 2);
  // The delete was visible in the first store but stayed in its memory, so the 3 saved earlier is
  // back. The delete below is followed by Save and must last.
  EXPECT_EQ(store.GetInt("m", "Manual"), 3);
  EXPECT_TRUE(store.DeleteAll("Manual"));
  EXPECT_TRUE(store.Save());
  RegionStore reopened(dir / "regions.db");
  ASSERT_TRUE(reopened.CreateRegion("Manual", kPassword, false));
  EXPECT_FALSE(reopened.HasValue("m", "Manual"));
}

TEST(RegionStore, InMemoryStoreKeepsValuesForItsLifetime) {
  // Takes no path, so there is no file to reopen; Save must still answer true and leave the values
  // readable.
  RegionStore store = RegionStore::InMemory();
  ASSERT_TRUE(store.CreateRegion(kRegion, kPassword, false));
  ASSERT_TRUE(store.SetIntList("UnlockedCharsList", kList, kRegion));
  EXPECT_TRUE(store.Save());
  EXPECT_EQ(store.GetIntList("UnlockedCharsList", kRegion), kList);
}

}  // namespace
}  // namespace host
