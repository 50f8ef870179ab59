#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace host {

// A prepared statement. Bytes read from a column stay valid until the next Step,
// Reset or destruction.
class SqliteStatement {
 public:
  SqliteStatement() = default;
  explicit SqliteStatement(sqlite3_stmt* statement) : statement_(statement) {}
  ~SqliteStatement();
  SqliteStatement(SqliteStatement&& other) noexcept;
  SqliteStatement& operator=(SqliteStatement&& other) noexcept;
  SqliteStatement(const SqliteStatement&) = delete;
  SqliteStatement& operator=(const SqliteStatement&) = delete;

  explicit operator bool() const { return statement_ != nullptr; }

  // Parameters are numbered from 1, columns from 0, as SQLite counts them.
  void BindBlob(int index, std::string_view bytes);
  void BindInt64(int index, int64_t value);
  // Returns the SQLite result code: SQLITE_ROW, SQLITE_DONE or an error.
  int Step();
  // Makes the statement ready to run again with fresh parameters.
  void Reset();

  bool ColumnIsInteger(int column) const;
  bool ColumnIsBlob(int column) const;
  int64_t ColumnInt64(int column) const;
  std::string_view ColumnBlob(int column) const;
  std::string_view ColumnText(int column) const;

 private:
  sqlite3_stmt* statement_ = nullptr;
};

// One connection. A default-constructed or failed database is closed; every call on
// it fails with SQLITE_MISUSE rather than crashing.
class SqliteDatabase {
 public:
  SqliteDatabase() = default;
  ~SqliteDatabase();
  SqliteDatabase(SqliteDatabase&& other) noexcept;
  SqliteDatabase& operator=(SqliteDatabase&& other) noexcept;
  SqliteDatabase(const SqliteDatabase&) = delete;
  SqliteDatabase& operator=(const SqliteDatabase&) = delete;

  // Opens or creates the file read-write. On failure the result is closed and
  // `failure` (when given) receives SQLite's message and the system errno.
  static SqliteDatabase OpenFile(const std::filesystem::path& file, std::string* failure = nullptr,
                                 int* systemErrno = nullptr);
  static SqliteDatabase OpenMemory();

  explicit operator bool() const { return db_ != nullptr; }
  void Close();

  // Runs statements that take no parameters; returns the SQLite result code.
  int Execute(const char* sql);
  // A closed statement when the SQL does not compile; ErrorMessage says why.
  SqliteStatement Prepare(std::string_view sql);

  std::string ErrorMessage() const;
  int ErrorCode() const;
  int SystemErrno() const;
  bool IsReadOnly() const;
  // The main file's name; empty for an in-memory database.
  std::string_view FileName() const;

  // Writes a consistent copy of the whole database to `file` (which must not exist).
  bool CopyTo(const std::filesystem::path& file, std::string* failure);

 private:
  explicit SqliteDatabase(sqlite3* db) : db_(db) {}
  sqlite3* db_ = nullptr;
};

// BEGIN IMMEDIATE on construction; rolls back on destruction unless committed, so an
// early return can never leave half of a change behind.
class SqliteTransaction {
 public:
  explicit SqliteTransaction(SqliteDatabase& db);
  ~SqliteTransaction();
  SqliteTransaction(const SqliteTransaction&) = delete;
  SqliteTransaction& operator=(const SqliteTransaction&) = delete;

  bool Began() const { return began_; }
  bool Commit();

 private:
  SqliteDatabase& db_;
  bool began_ = false;
  bool done_ = false;
};

// Called after each transaction commits to a database file, with the file's name. Tests
// end the process there, at every write of an action in turn, to show that none of them
// leaves the stores half changed. Nothing listens otherwise.
using CommitListener = std::function<void(std::string_view file)>;
void SetCommitListener(CommitListener listener);

// True for the result codes that mean the file's contents cannot be trusted, as opposed
// to the file being unreachable for now (locked, no permission, out of space or memory,
// an error of the disk) or the call being wrong.
bool IsDamageCode(int resultCode);
// True for the result codes and errno values that come from missing permissions.
bool IsPermissionFailure(int resultCode, int systemErrno);

}  // namespace host
