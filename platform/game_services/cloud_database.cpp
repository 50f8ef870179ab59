/*
 * Stores leaderboard scores and saved games in one SQLite file. Open creates the folder and tables
 * and returns an object without a database on failure. The other methods prepare a statement, bind
 * its values and step it, and report errors through a text the caller must supply. Having no
 * matching row is a normal result when reading, told apart from failure by the return value.
 */
#include "platform/game_services/cloud_database.h"

#include <sqlite3.h>

#include <system_error>

namespace platform {
namespace {

// The primary keys allow one score per player and leaderboard, and one snapshot per player and
// name. The upsert and the replace below both depend on them. Ids and names are blobs, so they
// compare byte by byte.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS scores ("
    " leaderboard BLOB NOT NULL, player BLOB NOT NULL, display_name BLOB NOT NULL,"
    " best INTEGER NOT NULL, updated_ms INTEGER NOT NULL, PRIMARY KEY (leaderboard, player));"
    "CREATE TABLE IF NOT EXISTS snapshots ("
    " player BLOB NOT NULL, name BLOB NOT NULL, data BLOB NOT NULL, description BLOB NOT NULL,"
    " modified_ms INTEGER NOT NULL, played_time_ms INTEGER NOT NULL, progress INTEGER NOT NULL,"
    " PRIMARY KEY (player, name));";

// Ties on the score go to whoever reached it first.
constexpr const char* kRankOrder = " ORDER BY best DESC, updated_ms ASC, player ASC";

// Columns 0, 1 and 2 must match the order of the SELECT in SaveSnapshot. A tie goes to the
// incoming save: with a stored progress of 40, a write with 40 wins and one with 39 loses.
bool IncomingWins(SnapshotConflictPolicy policy, const SnapshotWrite& write, int64_t nowMs,
                  const host::SqliteStatement& stored) {
  switch (policy) {
    case SnapshotConflictPolicy::MostRecentlyModified:
      return nowMs >= stored.ColumnInt64(0);
    case SnapshotConflictPolicy::LongestPlaytime:
      return write.playedTimeMs >= stored.ColumnInt64(1);
    case SnapshotConflictPolicy::HighestProgress:
      return write.progress >= stored.ColumnInt64(2);
  }
  return true;
}

}  // namespace

CloudDatabase CloudDatabase::Open(const std::filesystem::path& file, std::string* error) {
  std::error_code ec;
  // A failure to create the folder is not reported here; the result of opening the file decides.
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  host::SqliteDatabase db = host::SqliteDatabase::OpenFile(file, error);
  if (!db) return CloudDatabase{};
  if (db.Execute(kSchema) != SQLITE_OK) {
    if (error != nullptr) *error = "cloud schema: " + db.ErrorMessage();
    return CloudDatabase{};
  }
  return CloudDatabase{std::move(db)};
}

std::string CloudDatabase::Failure(const char* what) const {
  // Without an open database there is no SQLite message to ask for, so a fixed text stands in.
  return std::string(what) + ": " + (db_ ? db_.ErrorMessage() : std::string("cloud unavailable"));
}

// Returns the stored best, not necessarily the submitted score. With 500 stored at time 10,
// submitting 400 or 500 at time 20 changes just the name and returns 500; submitting 600 stores
// 600 with time 20.
std::optional<int64_t> CloudDatabase::SubmitScore(const std::string& leaderboardId, const std::string& playerId,
                                                  const std::string& displayName, int64_t score, int64_t nowMs,
                                                  std::string* error) {
  // Only a better score moves the entry (and its time, which breaks ties); the display
  // name follows the player's latest submission.
  host::SqliteStatement upsert = db_.Prepare(
      "INSERT INTO scores (leaderboard, player, display_name, best, updated_ms) VALUES (?1, ?2, ?3, ?4, ?5)"
      " ON CONFLICT (leaderboard, player) DO UPDATE SET display_name = excluded.display_name,"
      " updated_ms = CASE WHEN excluded.best > best THEN excluded.updated_ms ELSE updated_ms END,"
      " best = MAX(best, excluded.best)"
      " RETURNING best");
  if (!upsert) {
    *error = Failure("submit score");
    return std::nullopt;
  }
  upsert.BindBlob(1, leaderboardId);
  upsert.BindBlob(2, playerId);
  upsert.BindBlob(3, displayName);
  upsert.BindInt64(4, score);
  upsert.BindInt64(5, nowMs);
  if (upsert.Step() != SQLITE_ROW) {
    *error = Failure("submit score");
    return std::nullopt;
  }
  const int64_t best = upsert.ColumnInt64(0);
  // RETURNING delivers its row before the statement has finished, so the submission counts as
  // successful only once this second step reports completion. The column is read first because
  // this step ends the row.
  if (upsert.Step() != SQLITE_DONE) {
    *error = Failure("submit score");
    return std::nullopt;
  }
  return best;
}

bool CloudDatabase::TopScores(const std::string& leaderboardId, int maxCount, std::vector<LeaderboardEntry>* entries,
                              std::string* error) {
  entries->clear();
  host::SqliteStatement query = db_.Prepare(std::string("SELECT player, display_name, best FROM scores"
                                                        " WHERE leaderboard = ?1") +
                                            kRankOrder + " LIMIT ?2");
  if (!query) {
    *error = Failure("top scores");
    return false;
  }
  query.BindBlob(1, leaderboardId);
  // SQLite takes a negative LIMIT as no limit at all, so a negative count is turned into zero
  // rows.
  query.BindInt64(2, maxCount < 0 ? 0 : maxCount);
  int code = SQLITE_ROW;
  while ((code = query.Step()) == SQLITE_ROW) {
    // Rows arrive in rank order, so the rank is the number already collected plus one. Tied scores
    // still get different ranks.
    entries->push_back({static_cast<int>(entries->size()) + 1, std::string(query.ColumnBlob(0)),
                        std::string(query.ColumnBlob(1)), query.ColumnInt64(2)});
  }
  if (code != SQLITE_DONE) {
    *error = Failure("top scores");
    // Drops the rows read before the error, so a failed call never leaves a partial list.
    entries->clear();
    return false;
  }
  return true;
}

// The rank is one plus the number of rows ahead, using the same comparison as kRankOrder; change
// both together or the two lists will disagree. With 900, then 700 at time 3 and 700 at time 5,
// the last has two rows ahead and gets rank 3.
bool CloudDatabase::PlayerScore(const std::string& leaderboardId, const std::string& playerId,
                                std::optional<LeaderboardEntry>* entry, std::string* error) {
  entry->reset();
  host::SqliteStatement query = db_.Prepare(
      "SELECT me.display_name, me.best,"
      " (SELECT COUNT(*) FROM scores o WHERE o.leaderboard = me.leaderboard AND (o.best > me.best"
      "  OR (o.best = me.best AND (o.updated_ms < me.updated_ms"
      "   OR (o.updated_ms = me.updated_ms AND o.player < me.player))))) + 1"
      " FROM scores me WHERE me.leaderboard = ?1 AND me.player = ?2");
  if (!query) {
    *error = Failure("player score");
    return false;
  }
  query.BindBlob(1, leaderboardId);
  query.BindBlob(2, playerId);
  const int code = query.Step();
  if (code == SQLITE_ROW) {
    *entry = LeaderboardEntry{static_cast<int>(query.ColumnInt64(2)), playerId, std::string(query.ColumnBlob(0)),
                              query.ColumnInt64(1)};
    return true;
  }
  if (code != SQLITE_DONE) {
    *error = Failure("player score");
    return false;
  }
  // A player without a score is a success with an empty entry.
  return true;
}

// A missing snapshot returns true with found false and no bytes; false means the query itself
// failed.
bool CloudDatabase::LoadSnapshot(const std::string& playerId, const std::string& name, bool* found, std::string* bytes,
                                 std::string* error) {
  *found = false;
  bytes->clear();
  host::SqliteStatement query = db_.Prepare("SELECT data FROM snapshots WHERE player = ?1 AND name = ?2");
  if (!query) {
    *error = Failure("load snapshot");
    return false;
  }
  query.BindBlob(1, playerId);
  query.BindBlob(2, name);
  const int code = query.Step();
  if (code == SQLITE_ROW) {
    *found = true;
    *bytes = std::string(query.ColumnBlob(0));
    return true;
  }
  if (code != SQLITE_DONE) {
    *error = Failure("load snapshot");
    return false;
  }
  return true;
}

CloudDatabase::SaveOutcome CloudDatabase::SaveSnapshot(const std::string& playerId, const SnapshotWrite& write,
                                                       int64_t nowMs, std::string* error) {
  // The lookup and the replacement share one transaction, so the copy that was compared is the
  // copy that gets replaced.
  host::SqliteTransaction transaction(db_);
  if (!transaction.Began()) {
    *error = Failure("save snapshot");
    return SaveOutcome::Failed;
  }
  host::SqliteStatement stored =
      db_.Prepare("SELECT modified_ms, played_time_ms, progress FROM snapshots WHERE player = ?1 AND name = ?2");
  if (!stored) {
    *error = Failure("save snapshot");
    return SaveOutcome::Failed;
  }
  stored.BindBlob(1, playerId);
  stored.BindBlob(2, write.name);
  const int code = stored.Step();
  if (code != SQLITE_ROW && code != SQLITE_DONE) {
    *error = Failure("save snapshot");
    return SaveOutcome::Failed;
  }
  if (code == SQLITE_DONE && !write.createIfMissing) {
    *error = "save snapshot: no saved game named \"" + write.name + "\"";
    return SaveOutcome::Failed;
  }
  // The policy matters only when a copy exists; a first save has nothing to lose against. Keeping
  // the cloud copy is an outcome of its own and sets no error.
  if (code == SQLITE_ROW && !IncomingWins(write.conflictPolicy, write, nowMs, stored)) {
    return SaveOutcome::KeptCloudCopy;
  }
  // Ends the read before the row is replaced. The stored columns are gone after this, so the
  // comparison has to come first.
  stored.Reset();

  // REPLACE removes the old row and inserts a whole new one, so every column needs a value here;
  // nothing carries over from the earlier save.
  host::SqliteStatement put = db_.Prepare(
      "INSERT OR REPLACE INTO snapshots (player, name, data, description, modified_ms, played_time_ms, progress)"
      " VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)");
  if (!put) {
    *error = Failure("save snapshot");
    return SaveOutcome::Failed;
  }
  put.BindBlob(1, playerId);
  put.BindBlob(2, write.name);
  put.BindBlob(3, write.bytes);
  put.BindBlob(4, write.description);
  put.BindInt64(5, nowMs);
  put.BindInt64(6, write.playedTimeMs);
  put.BindInt64(7, write.progress);
  // The commit is tried only when the write finished, and Written is reported only when both
  // succeeded.
  if (put.Step() != SQLITE_DONE || !transaction.Commit()) {
    *error = Failure("save snapshot");
    return SaveOutcome::Failed;
  }
  return SaveOutcome::Written;
}

}  // namespace platform
