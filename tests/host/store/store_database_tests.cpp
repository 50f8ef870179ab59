#include "host/store/store_database.h"

#include <sqlite3.h>

#include <string>

#include <gtest/gtest.h>

#include "tests/host/store/store_test_support.h"

namespace host {
namespace {

std::string PragmaText(SqliteDatabase& db, const char* sql) {
  SqliteStatement statement = db.Prepare(sql);
  return statement.Step() == SQLITE_ROW ? std::string(statement.ColumnText(0)) : std::string();
}

// A returned save must survive a power cut: the log is synced at every commit (FULL, 2),
// not only at checkpoints, which would lose every save since the last one.
TEST(StoreDatabase, EveryOpenedStoreCommitsDurably) {
  store_test::TempDir dir;
  const StoreSchema schema{0x51a7e, 1, "CREATE TABLE things(name BLOB PRIMARY KEY)", {}, false, {}};
  for (const char* round : {"created", "reopened"}) {
    SCOPED_TRACE(round);
    StoreOpenResult opened = OpenStoreDatabase(dir / "store.db", schema);
    ASSERT_NE(opened.outcome, StoreOpenOutcome::Unavailable) << opened.problem;
    EXPECT_EQ(PragmaText(opened.db, "PRAGMA journal_mode"), "wal");
    EXPECT_EQ(PragmaText(opened.db, "PRAGMA synchronous"), "2");
  }
}

// A fresh store switches its file to the log before its first commit, so a crash in between
// leaves a file in log mode without tables or header: nothing of the player's, yet not a
// store either. It is moved aside, never mistaken for one, and a working store replaces it.
TEST(StoreDatabase, AFileCutShortBeforeItsFirstCommitIsReplaced) {
  store_test::TempDir dir;
  const StoreSchema schema{0x51a7e, 1, "CREATE TABLE things(name BLOB PRIMARY KEY)", {}, false, {}};
  {
    SqliteDatabase cut = SqliteDatabase::OpenFile(dir / "store.db", nullptr, nullptr);
    ASSERT_TRUE(cut);
    ASSERT_EQ(cut.Execute("PRAGMA journal_mode=WAL"), SQLITE_OK);
  }
  StoreOpenResult opened = OpenStoreDatabase(dir / "store.db", schema);
  ASSERT_EQ(opened.outcome, StoreOpenOutcome::ReplacedBroken) << opened.problem;
  EXPECT_FALSE(opened.movedTo.empty());
  EXPECT_EQ(opened.db.Execute("INSERT INTO things(name) VALUES(x'01')"), SQLITE_OK);
  EXPECT_EQ(PragmaText(opened.db, "PRAGMA application_id"), std::to_string(0x51a7e));
}

}  // namespace
}  // namespace host
