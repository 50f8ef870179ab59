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
  const StoreSchema schema{0x51a7e, 1, "CREATE TABLE things(name BLOB PRIMARY KEY)", {}};
  for (const char* round : {"created", "reopened"}) {
    SCOPED_TRACE(round);
    StoreOpenResult opened = OpenStoreDatabase(dir / "store.db", schema);
    ASSERT_NE(opened.outcome, StoreOpenOutcome::Unavailable) << opened.problem;
    EXPECT_EQ(PragmaText(opened.db, "PRAGMA journal_mode"), "wal");
    EXPECT_EQ(PragmaText(opened.db, "PRAGMA synchronous"), "2");
  }
}

}  // namespace
}  // namespace host
