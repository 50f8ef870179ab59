#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "host/store/sqlite_database.h"

namespace host {

// What makes a database file one of ours: the application id and schema version SQLite
// keeps in the file header, the tables to create in a fresh file, and a check of an
// existing file that readies the store on it (its statements prepared, its rows read) and
// answers with the SQLite result code of the first failure. A check that finds the file
// damaged with rows still worth reading (rows the store did not write, a statement that no
// longer compiles after they were read) says why in `problem`.
struct StoreSchema {
  int32_t applicationId = 0;
  int32_t version = 0;
  const char* createSql = "";
  std::function<int(SqliteDatabase&, std::string& problem)> check;
  // Checks every row of an existing file (SQLite's integrity_check) rather than its pages
  // only (quick_check): slower, so for small files.
  bool fullCheck = false;
  // Given a file of ours that turned out damaged, before it is moved aside, to read what
  // still can be read of it.
  std::function<void(SqliteDatabase&)> salvage;
};

enum class StoreOpenOutcome {
  Opened,          // an existing file of ours
  Created,         // a new file (or an in-memory database)
  ReplacedBroken,  // the file was not ours or was damaged; it was moved aside, this one is new
  Unavailable,     // the file could not be opened or created; nothing was changed on disk
};

struct StoreOpenResult {
  SqliteDatabase db;  // closed when Unavailable
  StoreOpenOutcome outcome = StoreOpenOutcome::Unavailable;
  std::string problem;            // why the file was replaced or is unavailable
  std::filesystem::path movedTo;  // where a replaced file's bytes are now
  bool permissionDenied = false;
};

// Opens the store at `file`, or an in-memory store when `file` is empty. A file that is
// not SQLite, belongs to someone else or fails its checks is renamed aside (never deleted)
// together with its journal files, and a fresh store takes its place.
StoreOpenResult OpenStoreDatabase(const std::filesystem::path& file, const StoreSchema& schema);

// A free name beside `file` for its broken bytes: "<name>.broken-<UTC time>[-n]".
std::filesystem::path AsideName(const std::filesystem::path& file);

// The one wording for a store file the game could not vouch for, whatever found it: what
// was wrong, where its bytes are kept (`kept`, such as "it was moved to <path>") and what
// the store goes on with, so a player who reads it knows what is lost and what to send.
void LogKeptAside(std::string_view store, std::string_view problem, std::string_view kept,
                  std::string_view goesOnWith, std::string_view file);

}  // namespace host
