#include "host/store/store_database.h"

#include <sqlite3.h>

#include <chrono>
#include <ctime>
#include <fstream>
#include <string_view>
#include <system_error>

#include "host/log/log.h"

namespace host {
namespace {

// SQLite keeps a journal beside the file; moving only the main file would let the next
// store replay a stale journal into itself.
constexpr std::string_view kJournalSuffixes[] = {"-wal", "-shm", "-journal"};

// DamagedOurs is Broken for a file of ours whose contents fail a check.
enum class Inspection { Ours, Fresh, Broken, DamagedOurs, Unreachable };

constexpr std::string_view kSqliteMagic{"SQLite format 3\0", 16};
constexpr uintmax_t kSqliteHeaderBytes = 100;

// SQLite opens a file too short for its 100-byte header as an empty database, so a few
// bytes of junk would pass for a fresh store and the player's progress would be reset with
// no word. Only a missing file is new; anything else must start like a database.
bool LooksLikeDatabase(const std::filesystem::path& file, uintmax_t size) {
  if (size < kSqliteHeaderBytes) return false;
  std::ifstream in(file, std::ios::binary);
  std::string start(kSqliteMagic.size(), '\0');
  in.read(start.data(), static_cast<std::streamsize>(start.size()));
  // Unreadable here is left to SQLite, which then says why.
  return !in || start == kSqliteMagic;
}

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

  // From here on the file is ours: damage found below leaves rows worth reading.
  const auto damaged = [&](int code) {
    const Inspection inspection = Classify(db, code, result);
    return inspection == Inspection::Broken ? Inspection::DamagedOurs : inspection;
  };
  SqliteStatement check = db.Prepare(schema.fullCheck ? "PRAGMA integrity_check" : "PRAGMA quick_check");
  if (!check) return damaged(db.ErrorCode());
  rc = check.Step();
  if (rc != SQLITE_ROW) return damaged(rc);
  if (check.ColumnText(0) != "ok") {
    result.problem = "the file is damaged: " + std::string(check.ColumnText(0));
    return Inspection::DamagedOurs;
  }
  check = SqliteStatement();

  std::string problem;
  rc = schema.check ? schema.check(db, problem) : SQLITE_OK;
  if (rc == SQLITE_OK) return Inspection::Ours;
  // A check that names the damage found rows worth reading; a lock or a full disk met on the
  // way is no damage, whatever it was doing.
  if (!problem.empty() && IsDamageCode(rc)) {
    result.problem = problem;
    return Inspection::DamagedOurs;
  }
  // A table, column or statement of ours that does not compile means the layout was changed.
  if ((rc & 0xff) == SQLITE_ERROR) {
    result.problem = "the file's tables are not the expected ones: " + db.ErrorMessage();
    return Inspection::Broken;
  }
  return damaged(rc);
}

void Configure(SqliteDatabase& db) {
  // A write-ahead log makes each save one append plus a commit record, and a save torn by
  // a crash is simply not replayed. FULL syncs the log at every commit, so a save that
  // returned survives a power cut; NORMAL would sync only at checkpoints, and a power cut
  // could then roll back every save since the last one, not merely the latest. The schema
  // of a file we did not write is not trusted to run functions.
  db.Execute("PRAGMA journal_mode=WAL");
  db.Execute("PRAGMA synchronous=FULL");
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

void LogKeptAside(std::string_view store, std::string_view problem, std::string_view kept,
                  std::string_view goesOnWith, std::string_view file) {
  Log::Error("The " + std::string(store) + " file could not be trusted (" + std::string(problem) + "); " +
                 std::string(kept) + ", and " + std::string(goesOnWith),
             file);
}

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
    std::error_code sizeError;
    const uintmax_t size = std::filesystem::file_size(file, sizeError);
    const bool hadBytes = !sizeError && size > 0;
    // The store writes its tables as it creates the file, so a file of no bytes once held a
    // store and lost it (truncated by a crash of the file system or by hand): damage, kept
    // aside like any other, not a first start.
    const bool emptied = !sizeError && size == 0;
    if (emptied || (hadBytes && !LooksLikeDatabase(file, size))) {
      result.problem = emptied ? "the file is empty"
                               : "the file is not a database (" + std::to_string(size) + " bytes of something else)";
      if (replacing || !MoveAside(file, result)) return Unavailable(std::move(result));
      replacing = true;
      continue;
    }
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
        // A file with bytes but no tables of anyone is not new: it lost what it held.
        if (hadBytes) {
          result.problem = "the file is a database without the store's tables";
          result.db.Close();
          if (replacing || !MoveAside(file, result)) return Unavailable(std::move(result));
          replacing = true;
          break;
        }
        // The log is switched on while the file is still empty, so the tables and header
        // are its first commit: one rolled-back-or-complete transaction, as before, without
        // first writing them through a rollback journal and then converting the file (which
        // cost several synced writes more on every first start). A crash before that commit
        // leaves a file without tables of anyone, which the next start moves aside like any
        // file it cannot vouch for; it held nothing.
        // Switching an empty file to the log writes only its first page; a rollback journal
        // for that write would protect nothing (a crash leaves a file without tables, dealt
        // with as above) and costs three synced writes more, so it is kept in memory. Every
        // commit after this one is logged and synced in full.
        result.db.Execute("PRAGMA journal_mode=MEMORY");
        Configure(result.db);
        if (!Create(result.db, schema, result)) return Unavailable(std::move(result));
        result.outcome = replacing ? StoreOpenOutcome::ReplacedBroken : StoreOpenOutcome::Created;
        return result;
      case Inspection::DamagedOurs:
        if (schema.salvage) schema.salvage(result.db);
        [[fallthrough]];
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
