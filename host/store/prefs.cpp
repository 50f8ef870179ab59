#include "host/store/prefs.h"

#include <sqlite3.h>

#include <bit>
#include <limits>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>

#include "host/log/log.h"
#include "host/store/region_crypto.h"
#include "host/store/store_database.h"
#include "host/store/store_hold.h"

namespace host {
namespace {

constexpr int32_t kApplicationId = 0x564D5052;
constexpr int32_t kLayoutVersion = 1;

// Keys and strings are blobs so that any bytes come back as they went in. A float is kept
// as its 32 bits in an integer: SQLite's REAL is a double, and widening would quieten a
// signalling NaN. The type has no CHECK constraint on purpose: one makes every write open
// a statement journal, which costs several times the write itself; Load checks types.
constexpr const char* kValuesSql =
    "CREATE TABLE prefs("
    "  key BLOB PRIMARY KEY NOT NULL,"
    "  type INTEGER NOT NULL,"
    "  value NOT NULL"
    ") WITHOUT ROWID;";

constexpr const char* kJournalSql =
    "CREATE TABLE IF NOT EXISTS journal("
    "  name BLOB PRIMARY KEY NOT NULL,"
    "  bytes BLOB NOT NULL"
    ") WITHOUT ROWID;";

// The mark of the last commit of the values, written in the same transaction as they are:
// its number grows with every commit, and its digest covers every entry. SQLite vouches
// for its pages only; a page of another file, or an old copy of one, passes every check it
// has, and the entries would read as missing without a word. A build that does not know
// the mark reads the values as before.
constexpr const char* kMarkSql =
    "CREATE TABLE mark("
    "  id INTEGER PRIMARY KEY,"
    "  number INTEGER NOT NULL,"
    "  digest BLOB NOT NULL"
    ");";
constexpr size_t kDigestSize = 32;  // SHA-256

// The digest of no entries is all zero bytes (see Digest).
constexpr const char* kFirstMarkSql = "INSERT INTO mark(id, number, digest) VALUES(0, 0, zeroblob(32));";

// A new file gets the journal and the mark with its values, in its first commit, so
// opening it does not cost a second synced write to add them.
const char* CreateSql() {
  static const std::string sql = std::string(kValuesSql) + kJournalSql + kMarkSql + kFirstMarkSql;
  return sql.c_str();
}

enum ValueType : int64_t { kInt = 0, kFloat = 1, kString = 2 };

// Floats compare by their bits: 0.0 and -0.0 are different values to save, and a NaN
// that was saved already is not a change.
bool SameValue(const std::variant<int32_t, float, std::string>& a,
               const std::variant<int32_t, float, std::string>& b) {
  if (a.index() != b.index()) return false;
  if (const float* fa = std::get_if<float>(&a)) {
    return std::bit_cast<uint32_t>(*fa) == std::bit_cast<uint32_t>(std::get<float>(b));
  }
  return a == b;
}

void AppendUint32(std::string& out, uint32_t value) {
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<char>(value >> shift));
}

}  // namespace

// The SHA-256 of each entry, XORed together, so the digest does not depend on the order the
// entries are kept or read in.
std::string Prefs::Digest(const ValueMap& values) {
  std::string digest(kDigestSize, '\0');
  std::string entry;
  for (const auto& [key, value] : values) {
    entry.clear();
    AppendUint32(entry, static_cast<uint32_t>(key.size()));
    entry += key;
    entry.push_back(static_cast<char>(value.index()));
    if (const int32_t* i = std::get_if<int32_t>(&value)) AppendUint32(entry, static_cast<uint32_t>(*i));
    if (const float* f = std::get_if<float>(&value)) AppendUint32(entry, std::bit_cast<uint32_t>(*f));
    if (const std::string* text = std::get_if<std::string>(&value)) entry += *text;
    const std::string hash = region_crypto::Sha256(entry);
    for (size_t i = 0; i < kDigestSize && i < hash.size(); ++i) digest[i] ^= hash[i];
  }
  return digest;
}

Prefs::Prefs(const std::filesystem::path& file) { Open(file); }

Prefs Prefs::InMemory() {
  Prefs prefs;
  prefs.Open({});
  return prefs;
}

Prefs::Prefs(Prefs&&) noexcept = default;
Prefs& Prefs::operator=(Prefs&&) noexcept = default;
Prefs::~Prefs() { StoreHold::Forget(this); }

void Prefs::Open(const std::filesystem::path& file) {
  name_ = file.empty() ? std::string("in-memory preferences") : file.string();
  ValueMap loaded;
  int64_t loadedNumber = 0;
  ValueMap salvaged;
  JournalMap salvagedJournal;
  int64_t salvagedNumber = 0;
  // The store is small, so every row is checked: a page whose rows are out of order passes
  // the quick check, and its keys would then read as missing, the coins as 0.
  const StoreSchema schema{kApplicationId, kLayoutVersion, CreateSql(),
                           [this, &loaded, &loadedNumber](SqliteDatabase& db, std::string& problem) {
                             return Check(db, loaded, loadedNumber, problem);
                           },
                           /*fullCheck=*/true,
                           [this, &salvaged, &salvagedJournal, &salvagedNumber](SqliteDatabase& db) {
                             Load(db, salvaged);
                             ReadJournal(db, salvagedJournal);
                             std::optional<std::string> digest;
                             std::string ignored;
                             ReadMark(db, salvagedNumber, digest, ignored);
                           }};
  StoreOpenResult opened = OpenStoreDatabase(file, schema);
  switch (opened.outcome) {
    case StoreOpenOutcome::Opened:
      values_ = std::move(loaded);
      commitNumber_ = loadedNumber;
      break;
    case StoreOpenOutcome::Created:
      break;
    case StoreOpenOutcome::ReplacedBroken:
      LogKeptAside("preferences", opened.problem, "it was moved to " + opened.movedTo.string(),
                   salvaged.empty() ? "the preferences start from their defaults"
                                    : "the " + std::to_string(salvaged.size()) +
                                          " entries that could still be read were carried over into a new file",
                   name_);
      break;
    case StoreOpenOutcome::Unavailable:
      Log::Error("The preferences file could not be opened (" + opened.problem +
                     "); the preferences start from their defaults and will not be saved",
                 name_);
      return;
  }
  db_ = std::move(opened.db);
  // An opened file's statements were prepared by its check.
  if (opened.outcome != StoreOpenOutcome::Opened && PrepareStatements(db_) != SQLITE_OK) {
    Log::Error("The preferences file could not be prepared for saving: " + db_.ErrorMessage(), name_);
    db_.Close();
    return;
  }
  OpenJournal();
  if (!salvaged.empty() || !salvagedJournal.empty() || salvagedNumber > 0) {
    CarryOver(std::move(salvaged), salvagedJournal, salvagedNumber);
  }
}

int Prefs::Check(SqliteDatabase& db, ValueMap& values, int64_t& number, std::string& problem) {
  int rc = Load(db, values);
  std::optional<std::string> digest;
  if (rc == SQLITE_OK) rc = ReadMark(db, number, digest, problem);
  if (rc != SQLITE_OK) return rc;
  if (!digest) {
    rc = AddMark(db, values);
  } else if (*digest != Digest(values)) {
    problem = "its entries are not the ones the game last wrote";
    return SQLITE_CORRUPT;
  }
  if (rc != SQLITE_OK) return rc;
  rc = PrepareStatements(db);
  // The entries were read, so a statement that does not compile leaves them worth carrying over.
  if (rc != SQLITE_OK) problem = "its tables do not take the store's statements: " + db.ErrorMessage();
  return rc;
}

int Prefs::ReadMark(SqliteDatabase& db, int64_t& number, std::optional<std::string>& digest, std::string& problem) {
  SqliteStatement table = db.Prepare("SELECT count(*) FROM sqlite_schema WHERE type = 'table' AND name = 'mark'");
  if (!table) return db.ErrorCode();
  int rc = table.Step();
  if (rc != SQLITE_ROW) return rc;
  if (table.ColumnInt64(0) == 0) return SQLITE_OK;
  SqliteStatement mark = db.Prepare("SELECT number, digest FROM mark WHERE id = 0");
  if (!mark) return db.ErrorCode();
  rc = mark.Step();
  if (rc == SQLITE_ROW && mark.ColumnIsInteger(0) && mark.ColumnIsBlob(1) && mark.ColumnBlob(1).size() == kDigestSize) {
    number = mark.ColumnInt64(0);
    digest = std::string(mark.ColumnBlob(1));
    return SQLITE_OK;
  }
  if (rc != SQLITE_ROW && rc != SQLITE_DONE) return rc;
  problem = "the mark of its last commit is missing or unreadable";
  return SQLITE_CORRUPT;
}

// A file written before the mark gets one for the entries it holds as it is opened, the way
// the journal was added: it is a file of ours like any other, not a damaged one.
int Prefs::AddMark(SqliteDatabase& db, const ValueMap& values) {
  SqliteTransaction transaction(db);
  if (!transaction.Began() || db.Execute(kMarkSql) != SQLITE_OK) return db.ErrorCode();
  SqliteStatement insert = db.Prepare("INSERT INTO mark(id, number, digest) VALUES(0, 0, ?1)");
  const std::string digest = Digest(values);
  if (insert) insert.BindBlob(1, digest);
  if (!insert || insert.Step() != SQLITE_DONE) return db.ErrorCode();
  insert = SqliteStatement();
  return transaction.Commit() ? SQLITE_OK : db.ErrorCode();
}

// The rows read from a damaged file go into the new one at once, so they do not hang on a
// later save that may never come.
// The commits go on from the damaged file's number, so a store that compares its own commit
// with it does not take the new file for an older one.
void Prefs::CarryOver(ValueMap values, const JournalMap& journal, int64_t number) {
  values_ = std::move(values);
  commitNumber_ = number;
  for (const auto& [key, value] : values_) dirty_.insert(key);
  bool written = true;
  for (const auto& [name, bytes] : journal) written = SaveWithJournal(name, bytes) && written;
  if (HasUnsavedChanges() || journal.empty()) written = WritePending() && written;
  if (written) {
    dirty_.clear();
  } else {
    Log::Error("The entries carried over from the damaged preferences file could not be written yet", name_);
  }
}

int Prefs::ReadJournal(SqliteDatabase& db, JournalMap& journal) {
  SqliteStatement select = db.Prepare("SELECT name, bytes FROM journal");
  int rc = SQLITE_ERROR;
  while (select && (rc = select.Step()) == SQLITE_ROW) {
    journal.insert_or_assign(std::string(select.ColumnBlob(0)), std::string(select.ColumnBlob(1)));
  }
  return rc;
}

// The journal is a table of its own beside the values, added to older files as they are
// opened; a build that does not know it reads the values as before.
void Prefs::OpenJournal() {
  if (db_.Execute(kJournalSql) != SQLITE_OK) {
    Log::Error("The preferences' journal could not be set up (" + db_.ErrorMessage() +
                   "); changes across the stores are written one store after the other",
               name_);
    return;
  }
  const int rc = ReadJournal(db_, journal_);
  journalUpsert_ = db_.Prepare(
      "INSERT INTO journal(name, bytes) VALUES(?1, ?2) "
      "ON CONFLICT(name) DO UPDATE SET bytes = excluded.bytes");
  journalErase_ = db_.Prepare("DELETE FROM journal WHERE name = ?1");
  if (rc != SQLITE_DONE || !journalUpsert_ || !journalErase_) {
    Log::Error("The preferences' journal could not be read (" + db_.ErrorMessage() + ")", name_);
    journal_.clear();
    journalUpsert_ = {};
    journalErase_ = {};
  }
}

bool Prefs::DropJournal(std::string_view name) {
  if (!journal_.contains(name)) return true;
  if (!journalErase_) return false;
  bool dropped = false;
  {
    SqliteTransaction transaction(db_);
    journalErase_.BindBlob(1, name);
    dropped = transaction.Began() && journalErase_.Step() == SQLITE_DONE;
    journalErase_.Reset();
    dropped = dropped && transaction.Commit();
  }
  if (!dropped) {
    Log::Error("The preferences' journal entry " + std::string(name) + " could not be removed (" + db_.ErrorMessage() + ")",
               name_);
    return false;
  }
  journal_.erase(journal_.find(name));
  return true;
}

std::optional<std::string> Prefs::Journal(std::string_view name) const {
  auto it = journal_.find(name);
  if (it == journal_.end()) return std::nullopt;
  return it->second;
}

int Prefs::PrepareStatements(SqliteDatabase& db) {
  const std::pair<SqliteStatement*, const char*> statements[] = {
      {&upsert_,
       "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
       "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value"},
      {&erase_, "DELETE FROM prefs WHERE key = ?1"},
      {&eraseAll_, "DELETE FROM prefs"},
      {&updateMark_, "UPDATE mark SET number = ?1, digest = ?2 WHERE id = 0"},
  };
  for (const auto& [statement, sql] : statements) {
    *statement = db.Prepare(sql);
    if (!*statement) return db.ErrorCode();
  }
  return SQLITE_OK;
}

int Prefs::Load(SqliteDatabase& db, ValueMap& values) {
  SqliteStatement select = db.Prepare("SELECT key, type, value FROM prefs");
  if (!select) return db.ErrorCode();
  int rc;
  int skipped = 0;
  while ((rc = select.Step()) == SQLITE_ROW) {
    // The type first: SQLite leaves a column's type undefined once it has converted it.
    bool integer = select.ColumnIsInteger(2);
    std::string key(select.ColumnBlob(0));
    int64_t type = select.ColumnInt64(1);
    int64_t number = select.ColumnInt64(2);
    if (type == kInt && integer && number >= std::numeric_limits<int32_t>::min() &&
        number <= std::numeric_limits<int32_t>::max()) {
      values.insert_or_assign(std::move(key), static_cast<int32_t>(number));
    } else if (type == kFloat && integer && number >= 0 &&
               number <= std::numeric_limits<uint32_t>::max()) {
      values.insert_or_assign(std::move(key), std::bit_cast<float>(static_cast<uint32_t>(number)));
    } else if (type == kString && !integer) {
      values.insert_or_assign(std::move(key), std::string(select.ColumnBlob(2)));
    } else {
      ++skipped;
    }
  }
  if (skipped > 0) {
    Log::Error("Skipped " + std::to_string(skipped) + " unreadable preference entries", name_);
  }
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

void Prefs::Set(std::string_view key, Value value) {
  auto it = values_.find(key);
  if (it == values_.end()) {
    values_.emplace(std::string(key), std::move(value));
  } else if (SameValue(it->second, value)) {
    return;
  } else {
    it->second = std::move(value);
  }
  if (!dirty_.contains(key)) dirty_.emplace(key);
}

template <class T>
const T* Prefs::Find(std::string_view key) const {
  auto it = values_.find(key);
  return it == values_.end() ? nullptr : std::get_if<T>(&it->second);
}

void Prefs::SetInt(std::string_view key, int32_t value) { Set(key, value); }

int32_t Prefs::GetInt(std::string_view key, int32_t fallback) const {
  const int32_t* value = Find<int32_t>(key);
  return value ? *value : fallback;
}

void Prefs::SetFloat(std::string_view key, float value) { Set(key, value); }

float Prefs::GetFloat(std::string_view key, float fallback) const {
  const float* value = Find<float>(key);
  return value ? *value : fallback;
}

void Prefs::SetString(std::string_view key, std::string value) { Set(key, std::move(value)); }

std::string Prefs::GetString(std::string_view key, std::string fallback) const {
  const std::string* value = Find<std::string>(key);
  return value ? *value : fallback;
}

bool Prefs::HasKey(std::string_view key) const { return values_.contains(key); }

void Prefs::DeleteKey(std::string_view key) {
  auto it = values_.find(key);
  if (it == values_.end()) return;
  values_.erase(it);
  if (!dirty_.contains(key)) dirty_.emplace(key);
}

void Prefs::DeleteAll() {
  values_.clear();
  dirty_.clear();
  clearAll_ = true;
}

bool Prefs::Save() {
  if (!HasUnsavedChanges()) return true;
  if (StoreHold::Active()) {
    StoreHold::Defer(*this);
    return true;
  }
  if (!db_) {
    Log::Error("The preferences were not saved: their file could not be opened", name_);
    return false;
  }
  if (!WritePending()) return false;
  dirty_.clear();
  clearAll_ = false;
  return true;
}

bool Prefs::SaveWithJournal(std::string_view name, std::string_view bytes) {
  if (!CanJournal()) return false;
  if (!WritePending(name, bytes)) return false;
  journal_.insert_or_assign(std::string(name), std::string(bytes));
  dirty_.clear();
  clearAll_ = false;
  return true;
}

bool Prefs::WritePending(std::string_view journalName, std::string_view journalBytes) {
  std::string failure;
  {
    SqliteTransaction transaction(db_);
    auto run = [&](SqliteStatement& statement) {
      int rc = statement.Step();
      if (rc != SQLITE_DONE) failure = db_.ErrorMessage();
      statement.Reset();
      return rc == SQLITE_DONE;
    };
    bool written = transaction.Began() && (!clearAll_ || run(eraseAll_));
    for (auto key = dirty_.begin(); written && key != dirty_.end(); ++key) {
      auto value = values_.find(*key);
      if (value == values_.end()) {
        erase_.BindBlob(1, *key);
        written = run(erase_);
        continue;
      }
      upsert_.BindBlob(1, *key);
      std::visit(
          [this](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, int32_t>) {
              upsert_.BindInt64(2, kInt);
              upsert_.BindInt64(3, v);
            } else if constexpr (std::is_same_v<T, float>) {
              upsert_.BindInt64(2, kFloat);
              upsert_.BindInt64(3, std::bit_cast<uint32_t>(v));
            } else {
              upsert_.BindInt64(2, kString);
              upsert_.BindBlob(3, v);
            }
          },
          value->second);
      written = run(upsert_);
    }
    if (written && !journalName.empty()) {
      journalUpsert_.BindBlob(1, journalName);
      journalUpsert_.BindBlob(2, journalBytes);
      written = run(journalUpsert_);
    }
    // Bound without a copy, so it must live until the statement has run.
    const std::string digest = written ? Digest(values_) : std::string();
    if (written) {
      updateMark_.BindInt64(1, commitNumber_ + 1);
      updateMark_.BindBlob(2, digest);
      written = run(updateMark_);
    }
    if (written && transaction.Commit()) {
      ++commitNumber_;
      return true;
    }
    if (failure.empty()) failure = db_.ErrorMessage();
  }
  Log::Error("The preferences were not saved (" + failure + "); the changes stay pending", name_);
  return false;
}

}  // namespace host
