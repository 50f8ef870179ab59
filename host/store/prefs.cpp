#include "host/store/prefs.h"

#include <sqlite3.h>

#include <bit>
#include <limits>
#include <string>
#include <type_traits>
#include <variant>

#include "host/log/log.h"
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

// A new file gets the journal with its values, in its first commit, so opening it does
// not cost a second synced write to add the journal.
const char* CreateSql() {
  static const std::string sql = std::string(kValuesSql) + kJournalSql;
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

}  // namespace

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
  ValueMap salvaged;
  JournalMap salvagedJournal;
  // The store is small, so every row is checked: a page whose rows are out of order passes
  // the quick check, and its keys would then read as missing, the coins as 0.
  const StoreSchema schema{kApplicationId, kLayoutVersion, CreateSql(),
                           [this, &loaded](SqliteDatabase& db) { return Load(db, loaded); },
                           /*fullCheck=*/true, [this, &salvaged, &salvagedJournal](SqliteDatabase& db) {
                             Load(db, salvaged);
                             ReadJournal(db, salvagedJournal);
                           }};
  StoreOpenResult opened = OpenStoreDatabase(file, schema);
  switch (opened.outcome) {
    case StoreOpenOutcome::Opened:
      values_ = std::move(loaded);
      break;
    case StoreOpenOutcome::Created:
      break;
    case StoreOpenOutcome::ReplacedBroken:
      if (salvaged.empty()) {
        Log::Error("The preferences file could not be used (" + opened.problem + "); it was moved to " +
                       opened.movedTo.string() + " and the preferences start from their defaults",
                   name_);
      } else {
        Log::Error("The preferences file is damaged (" + opened.problem + "); it was moved to " +
                       opened.movedTo.string() + " and the " + std::to_string(salvaged.size()) +
                       " entries that could still be read were carried over into a new file",
                   name_);
      }
      break;
    case StoreOpenOutcome::Unavailable:
      Log::Error("The preferences file could not be opened (" + opened.problem +
                     "); the preferences start from their defaults and will not be saved",
                 name_);
      return;
  }
  db_ = std::move(opened.db);
  if (!PrepareStatements()) {
    Log::Error("The preferences file could not be prepared for saving: " + db_.ErrorMessage(),
               name_);
    db_.Close();
    return;
  }
  OpenJournal();
  if (!salvaged.empty() || !salvagedJournal.empty()) CarryOver(std::move(salvaged), salvagedJournal);
}

// The rows read from a damaged file go into the new one at once, so they do not hang on a
// later save that may never come.
void Prefs::CarryOver(ValueMap values, const JournalMap& journal) {
  values_ = std::move(values);
  for (const auto& [key, value] : values_) dirty_.insert(key);
  bool written = true;
  for (const auto& [name, bytes] : journal) written = SaveWithJournal(name, bytes) && written;
  if (HasUnsavedChanges() && db_) written = WritePending() && written;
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

bool Prefs::PrepareStatements() {
  upsert_ = db_.Prepare(
      "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
      "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value");
  erase_ = db_.Prepare("DELETE FROM prefs WHERE key = ?1");
  eraseAll_ = db_.Prepare("DELETE FROM prefs");
  return upsert_ && erase_ && eraseAll_;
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
    if (written && transaction.Commit()) return true;
    if (failure.empty()) failure = db_.ErrorMessage();
  }
  Log::Error("The preferences were not saved (" + failure + "); the changes stay pending", name_);
  return false;
}

}  // namespace host
