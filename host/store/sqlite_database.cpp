/*
 * Wraps SQLite's C handles in move-only owners, so a connection, a prepared statement and an open
 * transaction are each released by a destructor. A connection is opened first; statements and
 * transactions are then made from it and report failure as a result code, a false or an object
 * that tests false. A transaction keeps only a reference to its connection, so the connection must
 * outlive it. A commit listener, shared by the whole process, is told of successful commits. The
 * two functions at the end sort result codes, so that a caller can tell a damaged file from one
 * that is merely out of reach.
 */
#include "host/store/sqlite_database.h"

#include <sqlite3.h>

#include <cerrno>
#include <system_error>
#include <utility>

namespace host {
namespace {

// The stores run on the main thread; a lock held by someone else is given this long
// before the operation fails (and is retried by the next save) instead of stalling a frame.
constexpr int kBusyTimeoutMs = 100;

std::string_view ViewOf(const void* bytes, int size) {
  if (bytes == nullptr || size <= 0) return {};
  return {static_cast<const char*>(bytes), static_cast<size_t>(size)};
}

// The function-local static is built on first use, so setting a listener during static
// initialisation works whatever the order of the files. An empty function means nobody listens.
CommitListener& Listener() {
  static CommitListener listener;
  return listener;
}

}  // namespace

void SetCommitListener(CommitListener listener) { Listener() = std::move(listener); }

SqliteStatement::~SqliteStatement() { sqlite3_finalize(statement_); }

SqliteStatement::SqliteStatement(SqliteStatement&& other) noexcept
    : statement_(std::exchange(other.statement_, nullptr)) {}

SqliteStatement& SqliteStatement::operator=(SqliteStatement&& other) noexcept {
  // Without this test a self-move would finalize the statement and then keep the dangling pointer.
  if (this != &other) {
    sqlite3_finalize(statement_);
    statement_ = std::exchange(other.statement_, nullptr);
  }
  return *this;
}

void SqliteStatement::BindBlob(int index, std::string_view bytes) {
  // A null pointer would bind SQL NULL, so the empty value gets an explicit empty blob.
  // SQLITE_STATIC is safe because Reset clears every binding before the caller's bytes go.
  if (bytes.empty()) {
    sqlite3_bind_zeroblob(statement_, index, 0);
  } else {
    sqlite3_bind_blob64(statement_, index, bytes.data(), bytes.size(), SQLITE_STATIC);
  }
}

void SqliteStatement::BindInt64(int index, int64_t value) {
  sqlite3_bind_int64(statement_, index, value);
}

int SqliteStatement::Step() { return statement_ ? sqlite3_step(statement_) : SQLITE_MISUSE; }

// sqlite3_reset leaves the bindings in place, so they are cleared separately. Its result is
// ignored because it only repeats the error that the last Step already returned.
void SqliteStatement::Reset() {
  sqlite3_reset(statement_);
  sqlite3_clear_bindings(statement_);
}

bool SqliteStatement::ColumnIsInteger(int column) const {
  return sqlite3_column_type(statement_, column) == SQLITE_INTEGER;
}

bool SqliteStatement::ColumnIsBlob(int column) const {
  return sqlite3_column_type(statement_, column) == SQLITE_BLOB;
}

int64_t SqliteStatement::ColumnInt64(int column) const {
  return sqlite3_column_int64(statement_, column);
}

std::string_view SqliteStatement::ColumnBlob(int column) const {
  const void* bytes = sqlite3_column_blob(statement_, column);
  // The size is asked for after the pointer, because fetching a column may convert its value and
  // so change its length.
  return ViewOf(bytes, sqlite3_column_bytes(statement_, column));
}

std::string_view SqliteStatement::ColumnText(int column) const {
  const unsigned char* text = sqlite3_column_text(statement_, column);
  return ViewOf(text, sqlite3_column_bytes(statement_, column));
}

SqliteDatabase::~SqliteDatabase() { Close(); }

SqliteDatabase::SqliteDatabase(SqliteDatabase&& other) noexcept
    : db_(std::exchange(other.db_, nullptr)) {}

SqliteDatabase& SqliteDatabase::operator=(SqliteDatabase&& other) noexcept {
  if (this != &other) {
    Close();
    db_ = std::exchange(other.db_, nullptr);
  }
  return *this;
}

SqliteDatabase SqliteDatabase::OpenFile(const std::filesystem::path& file, std::string* failure,
                                        int* systemErrno) {
  // An absolute name starts with '/', so SQLite can never read it as a "file:" URI.
  std::error_code ignored;
  std::filesystem::path absolute = std::filesystem::absolute(file, ignored);
  if (absolute.empty()) absolute = file;
  sqlite3* db = nullptr;
  int rc =
      sqlite3_open_v2(absolute.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc != SQLITE_OK) {
    // SQLite usually hands back a handle even when opening fails, and the message lives inside it,
    // so message and errno are copied before the close. The handle is null only when it could not
    // be allocated.
    if (failure) *failure = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    if (systemErrno) *systemErrno = db ? sqlite3_system_errno(db) : 0;
    sqlite3_close(db);
    return {};
  }
  sqlite3_busy_timeout(db, kBusyTimeoutMs);
  return SqliteDatabase(db);
}

SqliteDatabase SqliteDatabase::OpenMemory() {
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
      SQLITE_OK) {
    sqlite3_close(db);
    return {};
  }
  return SqliteDatabase(db);
}

// sqlite3_close_v2 accepts null, so closing twice is harmless. With statements still unfinalized
// it defers the real close until the last of them goes, so a SqliteStatement may be destroyed
// after its database.
void SqliteDatabase::Close() {
  sqlite3_close_v2(db_);
  db_ = nullptr;
}

int SqliteDatabase::Execute(const char* sql) {
  if (!db_) return SQLITE_MISUSE;
  return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr);
}

// The length is passed along, so the SQL needs no terminating zero. Text holding only blanks or
// comments compiles to no statement and also comes back closed, though without an error.
SqliteStatement SqliteDatabase::Prepare(std::string_view sql) {
  if (!db_) return {};
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v3(db_, sql.data(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT,
                         &statement, nullptr) != SQLITE_OK) {
    sqlite3_finalize(statement);
    return {};
  }
  return SqliteStatement(statement);
}

std::string SqliteDatabase::ErrorMessage() const {
  return db_ ? sqlite3_errmsg(db_) : "the database is not open";
}

int SqliteDatabase::ErrorCode() const { return db_ ? sqlite3_errcode(db_) : SQLITE_MISUSE; }

int SqliteDatabase::SystemErrno() const { return db_ ? sqlite3_system_errno(db_) : 0; }

// The view points into memory owned by the connection, so it must not be used after Close.
std::string_view SqliteDatabase::FileName() const {
  const char* name = db_ ? sqlite3_db_filename(db_, "main") : nullptr;
  return name != nullptr ? std::string_view(name) : std::string_view();
}

bool SqliteDatabase::IsReadOnly() const { return db_ && sqlite3_db_readonly(db_, "main") == 1; }

bool SqliteDatabase::CopyTo(const std::filesystem::path& file, std::string* failure) {
  std::error_code error;
  if (std::filesystem::exists(file, error)) {
    if (failure) *failure = "the copy's file name is taken";
    return false;
  }
  SqliteDatabase copy = OpenFile(file, failure);
  if (!copy) return false;
  sqlite3_backup* backup = sqlite3_backup_init(copy.db_, "main", db_, "main");
  if (backup == nullptr) {
    // SQLite records a failed backup start on the destination connection, hence the copy's
    // message.
    if (failure) *failure = copy.ErrorMessage();
    return false;
  }
  // -1 copies all remaining pages in a single call, so success is SQLITE_DONE, not SQLITE_OK.
  int rc = sqlite3_backup_step(backup, -1);
  sqlite3_backup_finish(backup);
  if (rc != SQLITE_DONE) {
    if (failure) *failure = sqlite3_errstr(rc);
    return false;
  }
  return true;
}

SqliteTransaction::SqliteTransaction(SqliteDatabase& db) : db_(db) {
  // IMMEDIATE takes the write lock now, so a competing writer shows up in Began and not halfway
  // through the changes.
  began_ = db_.Execute("BEGIN IMMEDIATE") == SQLITE_OK;
}

SqliteTransaction::~SqliteTransaction() {
  if (began_ && !done_) db_.Execute("ROLLBACK");
}

bool SqliteTransaction::Commit() {
  if (!began_ || done_) return false;
  // A failed COMMIT leaves done_ false, so the destructor still rolls back.
  if (db_.Execute("COMMIT") != SQLITE_OK) return false;
  done_ = true;
  if (Listener()) Listener()(db_.FileName());
  return true;
}

bool IsDamageCode(int resultCode) {
  // The low byte is the primary code, so extended codes sort with their family: SQLITE_IOERR_READ
  // is 266, and 266 & 0xff is 10, SQLITE_IOERR. Codes not listed, such as SQLITE_CORRUPT and
  // SQLITE_NOTADB, count as damage.
  switch (resultCode & 0xff) {
    case SQLITE_OK:
    case SQLITE_ROW:
    case SQLITE_DONE:
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_NOMEM:
    case SQLITE_IOERR:
    case SQLITE_CANTOPEN:
    case SQLITE_FULL:
    case SQLITE_PERM:
    case SQLITE_READONLY:
    case SQLITE_AUTH:
    case SQLITE_INTERRUPT:
    case SQLITE_PROTOCOL:
    case SQLITE_MISUSE:
      return false;
    default:
      // A file of ours that SQLite cannot read as it wrote it: "unsupported file format"
      // and a schema that no longer compiles come as a plain SQLITE_ERROR.
      return true;
  }
}

// The errno matters because a refused open arrives as SQLITE_CANTOPEN, which names no cause: with
// EACCES it is a permission failure, with ENOENT it is not.
bool IsPermissionFailure(int resultCode, int systemErrno) {
  int primary = resultCode & 0xff;
  return systemErrno == EACCES || systemErrno == EPERM || systemErrno == EROFS ||
         primary == SQLITE_PERM || primary == SQLITE_READONLY || primary == SQLITE_AUTH;
}

}  // namespace host
