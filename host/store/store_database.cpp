#include "host/store/store_database.h"

#include <sqlite3.h>

#include <chrono>
#include <ctime>
#include <string_view>
#include <system_error>

namespace host {
namespace {

// SQLite keeps a journal beside the file; moving only the main file would let the next
// store replay a stale journal into itself.
constexpr std::string_view kJournalSuffixes[] = {"-wal", "-shm", "-journal"};

enum class Inspection { Ours, Fresh, Broken, Unreachable };

std::filesystem::path WithSuffix(const std::filesystem::path& file, std::string_view suffix) {
  std::filesystem::path result = file;
  result += std::string(suffix);
  return result;
}

std::string UtcStamp() {
  std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
  return text;
}

int QueryInt(SqliteDatabase& db, const char* sql, int64_t& value) {
  SqliteStatement statement = db.Prepare(sql);
  if (!statement) return db.ErrorCode();
  int rc = statement.Step();
  if (rc != SQLITE_ROW) return rc == SQLITE_DONE ? SQLITE_CORRUPT : rc;
  value = statement.ColumnInt64(0);
  return SQLITE_OK;
}

Inspection Classify(SqliteDatabase& db, int rc, StoreOpenResult& result) {
  result.problem = db.ErrorMessage();
  if (IsDamageCode(rc)) return Inspection::Broken;
  result.permissionDenied = IsPermissionFailure(rc, db.SystemErrno());
  return Inspection::Unreachable;
}

Inspection Inspect(SqliteDatabase& db, const StoreSchema& schema, StoreOpenResult& result) {
  int64_t applicationId = 0;
  int64_t version = 0;
  int64_t objects = 0;
  int rc = QueryInt(db, "PRAGMA application_id", applicationId);
  if (rc == SQLITE_OK) rc = QueryInt(db, "PRAGMA user_version", version);
  if (rc == SQLITE_OK) rc = QueryInt(db, "SELECT count(*) FROM sqlite_schema", objects);
  if (rc != SQLITE_OK) return Classify(db, rc, result);

  if (applicationId == 0 && version == 0 && objects == 0) return Inspection::Fresh;
  if (applicationId != schema.applicationId) {
    result.problem = "the file is a database of another program";
    return Inspection::Broken;
  }
  if (version != schema.version) {
    result.problem = "the file has an unknown layout version " + std::to_string(version);
    return Inspection::Broken;
  }

  SqliteStatement quickCheck = db.Prepare("PRAGMA quick_check");
  if (!quickCheck) return Classify(db, db.ErrorCode(), result);
  rc = quickCheck.Step();
  if (rc != SQLITE_ROW) return Classify(db, rc, result);
  if (quickCheck.ColumnText(0) != "ok") {
    result.problem = "the file is damaged: " + std::string(quickCheck.ColumnText(0));
    return Inspection::Broken;
  }

  rc = schema.check ? schema.check(db) : SQLITE_OK;
  if (rc == SQLITE_OK) return Inspection::Ours;
  // A table or column of ours that does not compile means the layout was changed.
  if ((rc & 0xff) == SQLITE_ERROR) {
    result.problem = "the file's tables are not the expected ones: " + db.ErrorMessage();
    return Inspection::Broken;
  }
  return Classify(db, rc, result);
}

void Configure(SqliteDatabase& db) {
  // A write-ahead log makes each save one append plus a commit record, and a save torn by
  // a crash is simply not replayed. NORMAL syncs at checkpoints rather than at every
  // commit: a power cut may lose the last save, never the consistency of the file. The
  // schema of a file we did not write is not trusted to run functions.
  db.Execute("PRAGMA journal_mode=WAL");
  db.Execute("PRAGMA synchronous=NORMAL");
  db.Execute("PRAGMA trusted_schema=OFF");
}

bool Create(SqliteDatabase& db, const StoreSchema& schema, StoreOpenResult& result) {
  SqliteTransaction transaction(db);
  // The two header numbers are our own constants, never outside input.
  std::string header = "PRAGMA application_id=" + std::to_string(schema.applicationId) +
                       ";PRAGMA user_version=" + std::to_string(schema.version) + ";";
  if (!transaction.Began() || db.Execute(schema.createSql) != SQLITE_OK ||
      db.Execute(header.c_str()) != SQLITE_OK || !transaction.Commit()) {
    result.problem = db.ErrorMessage();
    result.permissionDenied = IsPermissionFailure(db.ErrorCode(), db.SystemErrno());
    return false;
  }
  return true;
}

bool MoveAside(const std::filesystem::path& file, StoreOpenResult& result) {
  std::filesystem::path aside = AsideName(file);
  std::error_code error;
  std::filesystem::rename(file, aside, error);
  if (error) {
    result.problem += "; moving it aside failed: " + error.message();
    return false;
  }
  result.movedTo = aside;
  for (std::string_view suffix : kJournalSuffixes) {
    std::filesystem::path journal = WithSuffix(file, suffix);
    if (!std::filesystem::exists(journal, error)) continue;
    std::filesystem::rename(journal, WithSuffix(aside, suffix), error);
    if (error) {
      result.problem += "; moving its journal aside failed: " + error.message();
      return false;
    }
  }
  return true;
}

StoreOpenResult Unavailable(StoreOpenResult result) {
  result.db.Close();
  result.outcome = StoreOpenOutcome::Unavailable;
  return result;
}

}  // namespace

std::filesystem::path AsideName(const std::filesystem::path& file) {
  std::filesystem::path base = WithSuffix(file, ".broken-" + UtcStamp());
  std::filesystem::path candidate = base;
  std::error_code error;
  for (int n = 1; std::filesystem::exists(candidate, error); ++n) {
    candidate = WithSuffix(WithSuffix(base, "-"), std::to_string(n));
  }
  return candidate;
}

StoreOpenResult OpenStoreDatabase(const std::filesystem::path& file, const StoreSchema& schema) {
  StoreOpenResult result;
  if (file.empty()) {
    result.db = SqliteDatabase::OpenMemory();
    if (!result.db || !Create(result.db, schema, result)) return Unavailable(std::move(result));
    result.outcome = StoreOpenOutcome::Created;
    return result;
  }

  std::error_code ignored;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ignored);

  bool replacing = false;
  while (true) {
    int systemErrno = 0;
    result.db = SqliteDatabase::OpenFile(file, &result.problem, &systemErrno);
    if (!result.db) {
      result.permissionDenied = IsPermissionFailure(SQLITE_CANTOPEN, systemErrno);
      return Unavailable(std::move(result));
    }
    switch (Inspect(result.db, schema, result)) {
      case Inspection::Ours:
        Configure(result.db);
        result.outcome = StoreOpenOutcome::Opened;
        return result;
      case Inspection::Fresh:
        Configure(result.db);
        if (!Create(result.db, schema, result)) return Unavailable(std::move(result));
        result.outcome = replacing ? StoreOpenOutcome::ReplacedBroken : StoreOpenOutcome::Created;
        return result;
      case Inspection::Broken:
        result.db.Close();
        // A file that is still broken right after being replaced is not ours to fight over.
        if (replacing || !MoveAside(file, result)) return Unavailable(std::move(result));
        replacing = true;
        break;
      case Inspection::Unreachable:
        return Unavailable(std::move(result));
    }
  }
}

}  // namespace host
