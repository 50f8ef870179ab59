/*
 * Exercises the key-value store against real files: exact round trips, what Save writes, and how
 * opening copes with files it cannot use. A Prefs answers from memory at once, while its file
 * changes with Save, so tests close one instance or open a second to see what was really stored.
 * RawDatabase and the byte helpers go round the store to mark rows, hold locks or damage files.
 * Scopes matter here: they close the store before its file is read, altered or reopened. Log
 * captures are set up before the action whose messages they check.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <variant>
#include <vector>

#include "host/log/log.h"
#include "host/store/prefs.h"
#include "tests/host/store/store_test_support.h"

namespace host {
namespace {

using store_test::BrokenCopiesOf;
using store_test::RawDatabase;
using store_test::ReadBytes;
using store_test::TempDir;
using store_test::WriteBytes;

using namespace std::string_literals;

using Stored = std::variant<int32_t, float, std::string>;

struct Entry {
  std::string key;
  Stored value;
};

// The variant holds one alternative, so one of the three setters is called and the value's type
// decides which.
void Put(Prefs& prefs, const Entry& entry) {
  if (const int32_t* i = std::get_if<int32_t>(&entry.value)) prefs.SetInt(entry.key, *i);
  if (const float* f = std::get_if<float>(&entry.value)) prefs.SetFloat(entry.key, *f);
  if (const std::string* s = std::get_if<std::string>(&entry.value)) prefs.SetString(entry.key, *s);
}

// The fallbacks differ from every value in EveryKind, so a read that falls back cannot pass for a
// stored value. The ASSERT leaves only this helper, and the caller goes on to its next entry.
void ExpectHolds(const Prefs& prefs, const Entry& entry) {
  SCOPED_TRACE("key of " + std::to_string(entry.key.size()) + " bytes: " + entry.key);
  ASSERT_TRUE(prefs.HasKey(entry.key));
  if (const int32_t* i = std::get_if<int32_t>(&entry.value)) {
    EXPECT_EQ(prefs.GetInt(entry.key, 12345), *i);
  }
  if (const float* f = std::get_if<float>(&entry.value)) {
    // Compares bits because a NaN is unequal to itself and -0.0 equals 0.0, so a comparison of
    // floats would fail on one and miss the other.
    EXPECT_EQ(std::bit_cast<uint32_t>(prefs.GetFloat(entry.key, 1.5f)),
              std::bit_cast<uint32_t>(*f));
  }
  if (const std::string* s = std::get_if<std::string>(&entry.value)) {
    EXPECT_EQ(prefs.GetString(entry.key, "fallback"), *s);
  }
}

const std::vector<Entry>& EveryKind() {
  // The s suffix keeps the bytes after an embedded nul: "a\0b\xff\xfe"s is five bytes long, where
  // a plain literal would be cut to one. Such entries fail if keys or values pass through C
  // strings on their way to the file.
  static const std::vector<Entry> entries = {
      {"405001", int32_t{0}},
      {"int.min", std::numeric_limits<int32_t>::min()},
      {"int.max", std::numeric_limits<int32_t>::max()},
      {"1004", 1234.5f},
      {"float.negative-zero", -0.0f},
      {"float.denormal", std::numeric_limits<float>::denorm_min()},
      {"float.infinity", -std::numeric_limits<float>::infinity()},
      {"float.nan-payload", std::bit_cast<float>(uint32_t{0x7fa00001})},  // signalling NaN
      {"string.empty", ""s},
      {"string.utf8", "Grüße § 日本"s},
      {"string.raw-bytes", "a\0b\xff\xfe"s},
      {""s, "the empty key"s},
      {"key\0with nul"s, int32_t{7}},
  };
  return entries;
}

TEST(Prefs, EveryKindRoundTripsBitExactThroughSaveAndReopen) {
  TempDir dir;
  {
    Prefs prefs(dir / "prefs.db");
    for (const Entry& entry : EveryKind()) Put(prefs, entry);
    // Reads back from memory before saving; the same check on the reopened store below reads what
    // reached the file.
    for (const Entry& entry : EveryKind()) ExpectHolds(prefs, entry);
    ASSERT_TRUE(prefs.Save());
    EXPECT_FALSE(prefs.HasUnsavedChanges());
  }
  Prefs reopened(dir / "prefs.db");
  for (const Entry& entry : EveryKind()) ExpectHolds(reopened, entry);
}

TEST(Prefs, ReadingAnotherTypeOrMissingKeyGivesTheFallback) {
  Prefs prefs = Prefs::InMemory();
  prefs.SetInt("i", 3);
  prefs.SetFloat("f", 2.0f);
  prefs.SetString("s", "7");
  // Values are not converted between types: the integer 3 does not read as a float, nor the text
  // "7" as an integer.
  EXPECT_EQ(prefs.GetFloat("i", 9.5f), 9.5f);
  EXPECT_EQ(prefs.GetString("i", "x"), "x");
  EXPECT_EQ(prefs.GetInt("f", -1), -1);
  EXPECT_EQ(prefs.GetInt("s", -1), -1);
  EXPECT_EQ(prefs.GetInt("missing"), 0);
  EXPECT_EQ(prefs.GetString("missing"), "");
  EXPECT_TRUE(prefs.HasKey("i"));

  // Writing another type replaces the value and its type.
  prefs.SetString("i", "now text");
  EXPECT_EQ(prefs.GetInt("i", -1), -1);
  EXPECT_EQ(prefs.GetString("i"), "now text");
}

TEST(Prefs, SaveWritesOnlyTheKeysThatChanged) {
  TempDir dir;
  Prefs prefs(dir / "prefs.db");
  prefs.SetInt("a", 1);
  prefs.SetInt("b", 2);
  prefs.SetFloat("zero", 0.0f);
  ASSERT_TRUE(prefs.Save());

  // Mark b's row from outside: if Save rewrote it, the mark would be gone.
  RawDatabase raw(dir / "prefs.db");
  // The open store still holds 2 for b, so the file and memory now differ on purpose. Reading 99
  // at the end proves that the second Save left that row alone.
  ASSERT_TRUE(raw.Run("UPDATE prefs SET value = 99 WHERE key = ?1", {"b"}));

  prefs.SetInt("b", 2);  // the same value is no change
  EXPECT_FALSE(prefs.HasUnsavedChanges());
  prefs.SetFloat("zero", -0.0f);  // a different bit pattern is
  prefs.SetInt("a", 10);
  EXPECT_TRUE(prefs.HasUnsavedChanges());
  ASSERT_TRUE(prefs.Save());

  Prefs reopened(dir / "prefs.db");
  EXPECT_EQ(reopened.GetInt("a"), 10);
  EXPECT_EQ(reopened.GetInt("b"), 99);
  // A plain comparison with 0.0f would pass for either sign.
  EXPECT_TRUE(std::signbit(reopened.GetFloat("zero", 1.0f)));
}

TEST(Prefs, DeletionsReachTheFileOnlyWithSave) {
  TempDir dir;
  {
    Prefs prefs(dir / "prefs.db");
    prefs.SetInt("a", 1);
    prefs.SetInt("b", 2);
    prefs.SetString("c", "3");
    ASSERT_TRUE(prefs.Save());
    // Gone from memory at once, but this scope ends without Save, and closing the store does not
    // save by itself.
    prefs.DeleteKey("a");
    EXPECT_FALSE(prefs.HasKey("a"));
  }
  {
    Prefs prefs(dir / "prefs.db");
    EXPECT_TRUE(prefs.HasKey("a")) << "a delete without Save must not reach the file";
    prefs.DeleteKey("a");
    ASSERT_TRUE(prefs.Save());
  }
  {
    Prefs prefs(dir / "prefs.db");
    EXPECT_FALSE(prefs.HasKey("a"));
    EXPECT_TRUE(prefs.HasKey("b"));
    // The save has to keep the order of these two steps: applying the delete-all last would lose
    // d.
    prefs.DeleteAll();
    prefs.SetInt("d", 4);  // written after the delete-all, so it survives it
    EXPECT_FALSE(prefs.HasKey("b"));
    ASSERT_TRUE(prefs.Save());
  }
  Prefs prefs(dir / "prefs.db");
  EXPECT_FALSE(prefs.HasKey("b"));
  EXPECT_FALSE(prefs.HasKey("c"));
  EXPECT_EQ(prefs.GetInt("d"), 4);
}

std::string RandomGarbage() {
  // A fixed seed gives the same bytes on every run, so a failure can be repeated.
  std::mt19937 engine(42);
  std::string bytes(4096, '\0');
  for (char& byte : bytes) byte = static_cast<char>(engine());
  return bytes;
}

// Builds a store file with `rows` entries, then lets `damage` change its bytes.
std::string StoreFileWith(const std::filesystem::path& file, int rows) {
  {
    Prefs prefs(file);
    for (int i = 0; i < rows; ++i)
      prefs.SetString("key" + std::to_string(i), std::string(200, 'v'));
    prefs.Save();
  }
  // Read after the scope above has closed the store, so the bytes are those of a finished file.
  return ReadBytes(file);
}

TEST(Prefs, AnUnusableFileIsMovedAsideAndTheStoreStartsFromDefaults) {
  struct Case {
    const char* name;
    std::function<void(const std::filesystem::path&)> make;
  };
  // Each case leaves a file that the store must refuse, from plain junk to valid databases with
  // the wrong contents. The case with a header and no pages is 16 bytes of signature plus 84
  // zeros, exactly SQLite's 100-byte header.
  const std::vector<Case> cases = {
      {"random bytes", [](const auto& file) { WriteBytes(file, RandomGarbage()); }},
      // The store writes its tables as it creates the file: one that is empty lost them.
      {"no bytes", [](const auto& file) { WriteBytes(file, ""); }},
      // SQLite itself opens a file shorter than its header as an empty database.
      {"one byte", [](const auto& file) { WriteBytes(file, "x"); }},
      {"99 bytes of junk", [](const auto& file) { WriteBytes(file, std::string(99, '\x07')); }},
      {"a database header and no pages", [](const auto& file) { WriteBytes(file, "SQLite format 3\0"s + std::string(84, '\0')); }},
      {"a database without any table",
       [](const auto& file) { RawDatabase(file).Execute("CREATE TABLE t(x); DROP TABLE t"); }},
      {"another program's database",
       [](const auto& file) {
         // The table has the store's own name but other columns, so finding a table called prefs
         // is not enough to accept a file.
         RawDatabase raw(file);
         raw.Execute("CREATE TABLE prefs(name TEXT, price REAL); INSERT INTO prefs VALUES('x', 1)");
       }},
      {"a newer layout of ours",
       [](const auto& file) {
         StoreFileWith(file, 1);
         RawDatabase(file).Execute("PRAGMA user_version = 99");
       }},
      // SQLite answers "unsupported file format", as it would for a lock, with no damage code.
      {"a header whose schema format and cookie were overwritten",
       [](const auto& file) {
         std::string bytes = StoreFileWith(file, 3);
         // Stays inside the 100-byte header and leaves the signature at its start intact, so the
         // file still looks like a database.
         for (size_t i = 40; i < 56; ++i) bytes[i] = '\xff';
         WriteBytes(file, bytes);
       }},
      {"damaged pages",
       [](const auto& file) {
         // 200 rows of 200 characters take at least 40000 bytes, so the range overwritten below,
         // 4096 to 12287, lies within the file. The first 4096 bytes, header included, stay whole.
         std::string bytes = StoreFileWith(file, 200);
         for (size_t i = 4096; i < 3 * 4096 && i < bytes.size(); ++i) bytes[i] = '\x5a';
         WriteBytes(file, bytes);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    std::filesystem::path file = dir / "prefs.db";
    c.make(file);
    // Taken before the store opens the file, to compare with the copy moved aside.
    std::string original = ReadBytes(file);

    LogCapture capture;
    {
      Prefs prefs(file);
      EXPECT_TRUE(capture.Contains(LogLevel::Error, "moved to"));
      // "x" comes from the other program's row and "key0" from StoreFileWith. Neither may show up
      // in the fresh store.
      EXPECT_FALSE(prefs.HasKey("x"));
      EXPECT_FALSE(prefs.HasKey("key0"));
      prefs.SetInt("fresh", 1);
      EXPECT_TRUE(prefs.Save());
    }
    std::vector<std::filesystem::path> aside = BrokenCopiesOf(file);
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(ReadBytes(aside[0]), original) << "the original bytes must survive beside the store";
    Prefs reopened(file);
    EXPECT_EQ(reopened.GetInt("fresh"), 1);
  }
}

// Rows out of key order pass SQLite's quick check; the full check at opening finds them,
// and what can still be read goes into the new file.
TEST(Prefs, AFileWhoseRowsFailTheFullCheckIsMovedAsideWithItsReadableRowsCarriedOver) {
  TempDir dir;
  std::filesystem::path file = dir / "prefs.db";
  {
    Prefs prefs(file);
    prefs.SetInt("key-a", 1);
    prefs.SetFloat("key-b", 300.0f);
    prefs.SetString("key-c", "three");
    ASSERT_TRUE(prefs.Save());
    ASSERT_TRUE(prefs.SaveWithJournal("regions", "change set"));
  }
  std::string bytes = ReadBytes(file);
  // Searches the raw file for the stored key. The replacement is also five bytes long, so nothing
  // shifts and only the order breaks: key-z now stands before key-b and key-c.
  const size_t at = bytes.find("key-a");
  ASSERT_NE(at, std::string::npos);
  bytes.replace(at, 5, "key-z");
  WriteBytes(file, bytes);

  LogCapture capture;
  {
    Prefs prefs(file);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "carried over"));
    EXPECT_EQ(prefs.GetFloat("key-b"), 300.0f);
    EXPECT_EQ(prefs.GetString("key-c"), "three");
    // The altered row is still readable, so it is carried over under its new key with its old
    // value.
    EXPECT_EQ(prefs.GetInt("key-z"), 1);
    EXPECT_EQ(prefs.Journal("regions"), "change set");
    EXPECT_FALSE(prefs.HasUnsavedChanges()) << "carried over straight into the new file";
  }
  ASSERT_EQ(BrokenCopiesOf(file).size(), 1u);
  EXPECT_EQ(ReadBytes(BrokenCopiesOf(file)[0]), bytes);
  // A second capture, so that errors from the first opening are not counted against the new file.
  LogCapture again;
  Prefs reopened(file);
  EXPECT_EQ(again.Count(LogLevel::Error), 0u) << "the new file passes the check";
  EXPECT_EQ(reopened.GetString("key-c"), "three");
  EXPECT_EQ(reopened.Journal("regions"), "change set");
}

TEST(Prefs, AFailedSaveKeepsTheChangesForTheNextSave) {
  TempDir dir;
  std::filesystem::path file = dir / "prefs.db";
  Prefs prefs(file);
  prefs.SetInt("kept", 1);
  ASSERT_TRUE(prefs.Save());

  RawDatabase other(file);
  ASSERT_TRUE(other.Execute("BEGIN EXCLUSIVE"));  // holds the write lock
  prefs.SetInt("kept", 2);
  // The failed save must remember this as well as the new key. If only the new key were retried,
  // "kept" would still be in the file at the end.
  prefs.DeleteAll();
  prefs.SetString("new", "n");
  {
    LogCapture capture;
    EXPECT_FALSE(prefs.Save());
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "not saved"));
  }
  EXPECT_TRUE(prefs.HasUnsavedChanges());
  EXPECT_EQ(prefs.GetString("new"), "n");
  ASSERT_TRUE(other.Execute("ROLLBACK"));

  EXPECT_TRUE(prefs.Save());
  Prefs reopened(file);
  EXPECT_FALSE(reopened.HasKey("kept"));
  EXPECT_EQ(reopened.GetString("new"), "n");
}

TEST(Prefs, AFileThatCannotBeOpenedLeavesAWorkingStoreWhoseSavesFail) {
  TempDir dir;
  // A regular file stands where the path needs a directory, so the database can be neither opened
  // nor created. The last check shows that this file is left as it was.
  WriteBytes(dir / "not-a-directory", "x");
  LogCapture capture;
  Prefs prefs(dir / "not-a-directory" / "prefs.db");
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "could not be opened"));
  prefs.SetInt("a", 5);
  EXPECT_EQ(prefs.GetInt("a"), 5);
  // Memory keeps working without a file, but the failed save must not mark the change as stored.
  EXPECT_FALSE(prefs.Save());
  EXPECT_TRUE(prefs.HasUnsavedChanges());
  EXPECT_EQ(ReadBytes(dir / "not-a-directory"), "x");
}

}  // namespace
}  // namespace host
