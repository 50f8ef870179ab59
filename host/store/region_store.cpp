#include "host/store/region_store.h"

#include <sqlite3.h>

#include <algorithm>
#include <fstream>
#include <optional>
#include <utility>
#include <vector>

#include "host/log/log.h"
#include "host/store/prefs.h"
#include "host/store/store_database.h"
#include "host/store/store_hold.h"

namespace host {
namespace {

constexpr int32_t kApplicationId = 0x564D5247;
constexpr int32_t kLayoutVersion = 1;
constexpr int64_t kHeaderFormat = 1;

// About 10 ms on a desktop core, a few times that on a phone: paid once per region at
// start-up. The count is kept in each header, so it can be raised later without breaking
// stored regions; the bounds stop a tampered header from stalling the start for minutes.
constexpr uint32_t kKeyIterations = 20'000;
constexpr int64_t kMinKeyIterations = 1'000;
constexpr int64_t kMaxKeyIterations = 200'000;

constexpr const char* kCreateSql =
    "CREATE TABLE regions("
    "  name BLOB PRIMARY KEY NOT NULL,"
    "  format INTEGER NOT NULL,"
    "  salt BLOB NOT NULL,"
    "  iterations INTEGER NOT NULL,"
    "  digest BLOB NOT NULL"
    ") WITHOUT ROWID;"
    "CREATE TABLE region_values("
    "  region BLOB NOT NULL,"
    "  key BLOB NOT NULL,"
    "  sealed BLOB NOT NULL,"
    "  PRIMARY KEY(region, key)"
    ") WITHOUT ROWID;";

// Which write of the preferences the last journalled write went with, and what each write
// since `since` changed, row by row, as the row stood before it (a header's before is its
// salt and iteration count; no key is the header, no before a row that was not there). When
// the preferences lose saves of theirs that this file kept (a damaged log drops its last
// commits), the two disagree on opening, and the writes the preferences no longer hold are
// undone: each action is then absent from both files, never half there. Added to older
// files as they are opened; a build that does not know them reads the regions as before.
constexpr const char* kMarkSql =
    "CREATE TABLE IF NOT EXISTS region_mark("
    "  id INTEGER PRIMARY KEY,"
    "  number INTEGER NOT NULL,"
    "  since INTEGER NOT NULL"
    ");"
    "CREATE TABLE IF NOT EXISTS region_undo("
    "  number INTEGER NOT NULL,"
    "  region BLOB NOT NULL,"
    "  key BLOB,"
    "  before BLOB"
    ");";

const char* CreateSql() {
  static const std::string sql = std::string(kCreateSql) + kMarkSql;
  return sql.c_str();
}

// The first plaintext byte says what the value is; it is sealed with the value, so a
// change of type cannot go unnoticed either.
enum ValueType : uint8_t { kInt = 1, kString = 2, kIntList = 3 };

void AppendUint32(std::string& out, uint32_t value) {
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<char>(value >> shift));
}

uint32_t ReadUint32(std::string_view bytes, size_t at) {
  uint32_t value = 0;
  for (int i = 0; i < 4; ++i) {
    value |= static_cast<uint32_t>(static_cast<unsigned char>(bytes[at + i])) << (8 * i);
  }
  return value;
}

// Length-prefixed so that no two (region, key) pairs give the same bytes.
void AppendField(std::string& out, std::string_view field) {
  AppendUint32(out, static_cast<uint32_t>(field.size()));
  out.append(field);
}

std::string ValueAssociatedData(std::string_view region, std::string_view key) {
  std::string data = "region-value-1";
  AppendField(data, region);
  AppendField(data, key);
  return data;
}

std::string HeaderDigest(std::string_view region, std::string_view salt, uint32_t iterations) {
  std::string header = "region-header-1";
  AppendField(header, region);
  AppendUint32(header, static_cast<uint32_t>(kHeaderFormat));
  AppendField(header, salt);
  AppendUint32(header, iterations);
  return region_crypto::Sha256(header);
}

std::string EncodeInts(std::span<const int32_t> values) {
  std::string bytes;
  bytes.reserve(values.size() * 4);
  for (int32_t value : values) AppendUint32(bytes, static_cast<uint32_t>(value));
  return bytes;
}

std::optional<std::vector<int32_t>> DecodeInts(std::string_view bytes) {
  if (bytes.size() % 4 != 0) return std::nullopt;
  std::vector<int32_t> values(bytes.size() / 4);
  for (size_t i = 0; i < values.size(); ++i) {
    values[i] = static_cast<int32_t>(ReadUint32(bytes, i * 4));
  }
  return values;
}

// The journal entry in the preferences: the change set of the last write, each region
// with its header, whether its values were cleared first, and each key written or deleted,
// then a digest over all of that. The replay writes headers over the file, so an entry
// changed outside the game would otherwise replace a good header and lose the region.
constexpr std::string_view kJournalName = "regions";
constexpr std::string_view kJournalMagic = "region-journal-2";
// Entries of the layout before the digest; every install that wrote a region holds one.
constexpr std::string_view kUncheckedJournalMagic = "region-journal-1";

// The change set of a journal entry whose digest holds; nothing for one that fails it,
// entries of the older layout without a digest included.
std::optional<std::string_view> CheckedJournal(std::string_view entry) {
  constexpr size_t kDigestSize = 32;  // SHA-256
  if (entry.size() < kDigestSize) return std::nullopt;
  const std::string_view body = entry.substr(0, entry.size() - kDigestSize);
  if (region_crypto::Sha256(body) != entry.substr(body.size())) return std::nullopt;
  return body;
}

// Reads what AppendUint32 and AppendField wrote; false once the bytes run short.
struct JournalReader {
  std::string_view bytes;
  size_t at = 0;

  bool Number(uint32_t& value) {
    if (bytes.size() - at < 4) return false;
    value = ReadUint32(bytes, at);
    at += 4;
    return true;
  }
  bool Field(std::string_view& field) {
    uint32_t size = 0;
    if (!Number(size) || bytes.size() - at < size) return false;
    field = bytes.substr(at, size);
    at += size;
    return true;
  }
  bool Done() const { return at == bytes.size(); }
};

std::string Quoted(std::string_view text) {
  std::string quoted(1, '\'');
  quoted.append(text);
  quoted.push_back('\'');
  return quoted;
}

}  // namespace

RegionStore::RegionStore(std::filesystem::path file)
    : file_(std::move(file)),
      name_(file_.empty() ? std::string("in-memory region store") : file_.string()) {}

RegionStore RegionStore::InMemory() { return RegionStore(std::filesystem::path()); }

RegionStore::RegionStore(RegionStore&&) noexcept = default;
RegionStore& RegionStore::operator=(RegionStore&&) noexcept = default;
RegionStore::~RegionStore() { StoreHold::Forget(this); }

void RegionStore::OpenDatabase() {
  if (openAttempted_) return;
  openAttempted_ = true;
  // Every statement the store runs is prepared by the check, so a file whose tables do not
  // take one of them is set aside like any other damage, not kept open half usable.
  const StoreSchema schema{kApplicationId, kLayoutVersion, CreateSql(),
                           [this](SqliteDatabase& db, std::string&) {
                             return db.Execute(kMarkSql) == SQLITE_OK ? PrepareStatements(db) : db.ErrorCode();
                           },
                           /*fullCheck=*/false, /*salvage=*/{}};
  StoreOpenResult opened = OpenStoreDatabase(file_, schema);
  if (opened.outcome == StoreOpenOutcome::Unavailable) {
    unavailable_ = Failure{name_ + ": " + opened.problem, opened.permissionDenied};
    Log::Error("The region store could not be opened (" + opened.problem +
                   "); regions live in memory only for this run",
               name_);
    return;
  }
  if (opened.outcome == StoreOpenOutcome::ReplacedBroken) {
    replacedProblem_ = opened.problem + "; it was moved to " + opened.movedTo.string();
  }
  db_ = std::move(opened.db);
  // An opened file's statements were prepared by its check.
  if (opened.outcome != StoreOpenOutcome::Opened && PrepareStatements(db_) != SQLITE_OK) {
    unavailable_ = Failure{name_ + ": " + db_.ErrorMessage(), false};
    Log::Error("The region store could not be prepared: " + db_.ErrorMessage(), name_);
    db_.Close();
    return;
  }
  const bool restored = ReplayJournal();
  if (opened.outcome == StoreOpenOutcome::ReplacedBroken) {
    LogKeptAside("region store", opened.problem, "it was moved to " + opened.movedTo.string(),
                 restored ? "a new file holds what the preferences' journal kept of it: its last saved change; "
                            "anything saved before that is only in the kept file"
                          : "the preferences' journal held nothing to restore, so its regions start empty; "
                            "what they held is only in the kept file",
                 name_);
  }
  ReportOrphanedValues();
}

bool RegionStore::ReplayJournal() {
  if (journal_ == nullptr || !journal_->CanJournal() || !AgreesWithPreferences()) return false;
  const std::optional<std::string> journal = journal_->Journal(kJournalName);
  if (!journal) return false;
  const std::optional<std::string_view> changeSet = CheckedJournal(*journal);
  if (!changeSet) {
    // An older entry the file already holds has nothing left to apply: it goes quietly.
    // One the file does not hold cannot be vouched for.
    bool changed = false;
    {
      SqliteTransaction dryRun(db_);  // rolled back
      if (!dryRun.Began() || !ApplyJournal(*journal, kUncheckedJournalMagic, changed)) changed = true;
    }
    if (changed) {
      KeepJournalAside(*journal);
    } else if (!journal_->DropJournal(kJournalName)) {
      Log::Warning("The preferences' older journal entry could not be removed", name_);
    }
    return false;
  }
  bool changed = false;
  bool applied = false;
  {
    SqliteTransaction transaction(db_);
    applied = transaction.Began() && ApplyJournal(*changeSet, kJournalMagic, changed) &&
              (!changed || transaction.Commit());
  }
  if (!applied) {
    Log::Error("The last write of the region store could not be checked against the preferences' journal (" +
                   db_.ErrorMessage() + ")",
               name_);
  } else if (changed && replacedProblem_.empty()) {
    Log::Warning("The last write of the region store was cut short; it was completed from the preferences' journal",
                 name_);
  }
  return applied && changed;
}

// The mark is read at every opening; a file without one (an older file, or a new one) has
// nothing to compare yet, and its history starts now. Writes the preferences still hold
// are no longer worth undoing: their history goes with the next write.
bool RegionStore::AgreesWithPreferences() {
  const int64_t prefsNumber = journal_->CommitNumber();
  std::optional<std::pair<int64_t, int64_t>> mark;
  if (selectMark_.Step() == SQLITE_ROW) mark.emplace(selectMark_.ColumnInt64(0), selectMark_.ColumnInt64(1));
  selectMark_.Reset();
  since_ = prefsNumber;
  trimThrough_ = prefsNumber;
  if (!mark || mark->first <= prefsNumber) return true;
  UndoPast(prefsNumber, mark->first, mark->second);
  return false;
}

// The preferences lost saves this file kept: the writes that went with them are undone,
// newest first, so the actions they belonged to are absent from both files. What the history
// no longer reaches stays as it is, and is said.
void RegionStore::UndoPast(int64_t prefsNumber, int64_t number, int64_t since) {
  const std::string kept = KeepCopyOfFile();
  bool undone = false;
  {
    SqliteTransaction transaction(db_);
    SqliteStatement history =
        db_.Prepare("SELECT region, key, before FROM region_undo WHERE number > ?1 ORDER BY rowid DESC");
    SqliteStatement drop = db_.Prepare("DELETE FROM region_undo WHERE number > ?1");
    undone = transaction.Began() && history && drop;
    history.BindInt64(1, prefsNumber);
    int rc = SQLITE_DONE;
    while (undone && (rc = history.Step()) == SQLITE_ROW) {
      // Types first: SQLite leaves a column's type undefined once it has converted it.
      const bool header = !history.ColumnIsBlob(1);
      const bool existed = history.ColumnIsBlob(2);
      const std::string_view region = history.ColumnBlob(0);
      const std::string_view before = history.ColumnBlob(2);
      if (header) {
        undone = existed ? before.size() > 4 && PutHeader(region, before.substr(0, before.size() - 4),
                                                          ReadUint32(before, before.size() - 4))
                         : Run(eraseHeader_, region);
      } else {
        undone = PutValue(region, history.ColumnBlob(1), existed ? std::optional(before) : std::nullopt);
      }
    }
    history.Reset();
    drop.BindInt64(1, prefsNumber);
    undone = undone && rc == SQLITE_DONE && drop.Step() == SQLITE_DONE && WriteMark(prefsNumber, prefsNumber) &&
             transaction.Commit();
  }
  const std::string problem = "the preferences' file lost its saves after number " + std::to_string(prefsNumber) +
                              ", and changes of this file up to number " + std::to_string(number) +
                              " went with them";
  if (!undone) {
    LogKeptAside("region store", problem, kept,
                 "undoing its changes that went with those saves failed (" + db_.ErrorMessage() +
                     "); the actions they belonged to may be half there",
                 name_);
    return;
  }
  LogKeptAside("region store", problem, kept,
               since <= prefsNumber
                   ? "its changes that went with those saves were undone, so each action they belonged to is "
                     "absent from both files"
                   : "its changes that went with those saves were undone as far as its history reaches; older "
                     "ones are kept as they are and may not match the preferences",
               name_);
}

// An entry that fails its check is never applied: its bytes go to a file beside the store
// for whoever looks into it, and the entry leaves the preferences, so the next start does
// not meet it again.
void RegionStore::KeepJournalAside(std::string_view entry) {
  std::string where = "it was dropped";
  if (!file_.empty()) {
    std::filesystem::path aside = file_;
    aside += ".journal-entry";
    aside = AsideName(aside);
    std::ofstream out(aside, std::ios::binary | std::ios::trunc);
    out.write(entry.data(), static_cast<std::streamsize>(entry.size()));
    out.close();
    where = out ? "it was kept at " + aside.string() : "keeping it at " + aside.string() + " failed";
  }
  if (!journal_->DropJournal(kJournalName)) where += "; it could not be removed from the preferences";
  Log::Error("The preferences' journal entry of the region store fails its check and was not applied; " + where,
             name_);
}

// Writes the journal's change set over the file; `changed` tells whether the file did not
// hold it yet. The same change set applied twice leaves the file as once, and a later
// write replaces the journal entry, so an old change set never comes back.
bool RegionStore::ApplyJournal(std::string_view bytes, std::string_view expectedMagic, bool& changed) {
  JournalReader reader{bytes};
  std::string_view magic;
  if (!reader.Field(magic) || magic != expectedMagic) return false;
  while (!reader.Done()) {
    std::string_view name, salt;
    uint32_t iterations = 0, clearAll = 0, count = 0;
    if (!reader.Field(name) || !reader.Field(salt) || !reader.Number(iterations) || !reader.Number(clearAll) ||
        !reader.Number(count)) {
      return false;
    }
    Region header;
    std::string ignored;
    if (ReadHeader(name, header, ignored) != HeaderState::Found || header.salt != salt ||
        header.iterations != iterations) {
      changed = true;
      if (!PutHeader(name, salt, iterations)) return false;
    }
    std::vector<std::pair<std::string_view, std::optional<std::string_view>>> rows;
    for (uint32_t i = 0; i < count; ++i) {
      std::string_view key, sealed;
      uint32_t present = 0;
      if (!reader.Field(key) || !reader.Number(present) || (present != 0 && !reader.Field(sealed))) return false;
      rows.emplace_back(key, present != 0 ? std::optional(sealed) : std::nullopt);
    }
    if (clearAll != 0) {
      countValues_.BindBlob(1, name);
      const bool counted = countValues_.Step() == SQLITE_ROW;
      const int64_t stored = counted ? countValues_.ColumnInt64(0) : 0;
      countValues_.Reset();
      if (!counted) return false;
      const auto kept = std::count_if(rows.begin(), rows.end(), [](const auto& row) { return row.second.has_value(); });
      if (stored != kept) {
        changed = true;
        if (!Run(eraseRegion_, name)) return false;
      }
    }
    for (const auto& [key, sealed] : rows) {
      selectValue_.BindBlob(1, name);
      selectValue_.BindBlob(2, key);
      const int rc = selectValue_.Step();
      const bool same = rc == SQLITE_ROW ? sealed && selectValue_.ColumnBlob(0) == *sealed : !sealed;
      selectValue_.Reset();
      if (rc != SQLITE_ROW && rc != SQLITE_DONE) return false;
      if (same) continue;
      changed = true;
      if (!PutValue(name, key, sealed)) return false;
    }
  }
  return true;
}

std::string RegionStore::EncodeJournal(Region* only) const {
  std::string bytes;
  AppendField(bytes, kJournalMagic);
  for (const auto& [name, region] : regions_) {
    if ((only != nullptr && only != &region) || !region.HasPendingChanges()) continue;
    AppendField(bytes, name);
    AppendField(bytes, region.salt);
    AppendUint32(bytes, region.iterations);
    AppendUint32(bytes, region.clearAll ? 1 : 0);
    AppendUint32(bytes, static_cast<uint32_t>(region.dirty.size()));
    for (const std::string& key : region.dirty) {
      AppendField(bytes, key);
      auto stored = region.sealed.find(key);
      AppendUint32(bytes, stored != region.sealed.end() ? 1 : 0);
      if (stored != region.sealed.end()) AppendField(bytes, stored->second);
    }
  }
  bytes += region_crypto::Sha256(bytes);
  return bytes;
}

int RegionStore::PrepareStatements(SqliteDatabase& db) {
  const std::pair<SqliteStatement*, const char*> statements[] = {
      {&selectHeader_, "SELECT format, salt, iterations, digest FROM regions WHERE name = ?1"},
      {&countValues_, "SELECT count(*) FROM region_values WHERE region = ?1"},
      {&selectValues_, "SELECT key, sealed FROM region_values WHERE region = ?1"},
      {&selectValue_, "SELECT sealed FROM region_values WHERE region = ?1 AND key = ?2"},
      {&upsertHeader_,
       "INSERT INTO regions(name, format, salt, iterations, digest) VALUES(?1, ?2, ?3, ?4, ?5) "
       "ON CONFLICT(name) DO UPDATE SET format = excluded.format, salt = excluded.salt, "
       "iterations = excluded.iterations, digest = excluded.digest"},
      {&eraseHeader_, "DELETE FROM regions WHERE name = ?1"},
      {&upsertValue_,
       "INSERT INTO region_values(region, key, sealed) VALUES(?1, ?2, ?3) "
       "ON CONFLICT(region, key) DO UPDATE SET sealed = excluded.sealed"},
      {&eraseValue_, "DELETE FROM region_values WHERE region = ?1 AND key = ?2"},
      {&eraseRegion_, "DELETE FROM region_values WHERE region = ?1"},
      {&selectMark_, "SELECT number, since FROM region_mark WHERE id = 0"},
      {&upsertMark_,
       "INSERT INTO region_mark(id, number, since) VALUES(0, ?1, ?2) "
       "ON CONFLICT(id) DO UPDATE SET number = excluded.number, since = excluded.since"},
      {&insertUndo_, "INSERT INTO region_undo(number, region, key, before) VALUES(?1, ?2, ?3, ?4)"},
      {&trimUndo_, "DELETE FROM region_undo WHERE number <= ?1"},
  };
  for (const auto& [statement, sql] : statements) {
    *statement = db.Prepare(sql);
    // The message of the first failure: a later success would leave "not an error".
    if (!*statement) return db.ErrorCode();
  }
  return SQLITE_OK;
}

bool RegionStore::Step(SqliteStatement& statement) {
  const int rc = statement.Step();
  if (rc != SQLITE_DONE) RecordFailure(rc);
  statement.Reset();
  return rc == SQLITE_DONE;
}

bool RegionStore::Run(SqliteStatement& statement, std::string_view first, std::optional<std::string_view> second,
                      std::optional<std::string_view> third) {
  statement.BindBlob(1, first);
  if (second) statement.BindBlob(2, *second);
  if (third) statement.BindBlob(3, *third);
  return Step(statement);
}

bool RegionStore::PutHeader(std::string_view name, std::string_view salt, uint32_t iterations) {
  // Bound without a copy, so it must live until the statement has run.
  const std::string digest = HeaderDigest(name, salt, iterations);
  upsertHeader_.BindBlob(1, name);
  upsertHeader_.BindInt64(2, kHeaderFormat);
  upsertHeader_.BindBlob(3, salt);
  upsertHeader_.BindInt64(4, iterations);
  upsertHeader_.BindBlob(5, digest);
  return Step(upsertHeader_);
}

bool RegionStore::PutValue(std::string_view name, std::string_view key, std::optional<std::string_view> sealed) {
  return sealed ? Run(upsertValue_, name, key, *sealed) : Run(eraseValue_, name, key);
}

bool RegionStore::WriteMark(int64_t number, int64_t since) {
  upsertMark_.BindInt64(1, number);
  upsertMark_.BindInt64(2, since);
  return Step(upsertMark_);
}

// Keeps how the header (no key) or the value `key` stands before write `number` changes it.
bool RegionStore::KeepBefore(int64_t number, std::string_view name, std::optional<std::string_view> key) {
  SqliteStatement& select = key ? selectValue_ : selectHeader_;
  select.BindBlob(1, name);
  if (key) select.BindBlob(2, *key);
  int rc = select.Step();
  std::optional<std::string> before;
  if (rc == SQLITE_ROW && key) {
    before.emplace(select.ColumnBlob(0));
  } else if (rc == SQLITE_ROW) {
    before.emplace(select.ColumnBlob(1));
    AppendUint32(*before, static_cast<uint32_t>(select.ColumnInt64(2)));
  }
  select.Reset();
  if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
    RecordFailure(rc);
    return false;
  }
  insertUndo_.BindInt64(1, number);
  insertUndo_.BindBlob(2, name);
  if (key) insertUndo_.BindBlob(3, *key);
  if (before) insertUndo_.BindBlob(4, *before);
  return Step(insertUndo_);
}

void RegionStore::RecordFailure(int resultCode) {
  lastFailure_ = Failure{name_ + ": " + db_.ErrorMessage(),
                         IsPermissionFailure(resultCode, db_.SystemErrno())};
}

RegionStore::HeaderState RegionStore::ReadHeader(std::string_view name, Region& region,
                                                 std::string& problem) {
  selectHeader_.BindBlob(1, name);
  int rc = selectHeader_.Step();
  HeaderState state = HeaderState::Missing;
  if (rc == SQLITE_ROW) {
    // Types first: SQLite leaves a column's type undefined once it has converted it.
    bool numbers = selectHeader_.ColumnIsInteger(0) && selectHeader_.ColumnIsInteger(2);
    int64_t format = selectHeader_.ColumnInt64(0);
    std::string_view salt = selectHeader_.ColumnBlob(1);
    int64_t iterations = selectHeader_.ColumnInt64(2);
    std::string_view digest = selectHeader_.ColumnBlob(3);
    state = HeaderState::Damaged;
    if (!numbers || format != kHeaderFormat) {
      problem = "its header has an unknown format";
    } else if (salt.size() != region_crypto::kSaltSize) {
      problem = "its header's salt has the wrong size";
    } else if (iterations < kMinKeyIterations || iterations > kMaxKeyIterations) {
      problem = "its header's key iteration count is out of range";
    } else if (digest != HeaderDigest(name, salt, static_cast<uint32_t>(iterations))) {
      problem = "its header does not match its checksum";
    } else {
      region.salt = std::string(salt);
      region.iterations = static_cast<uint32_t>(iterations);
      state = HeaderState::Found;
    }
  } else if (rc != SQLITE_DONE) {
    RecordFailure(rc);
    state = HeaderState::Unreadable;
  }
  selectHeader_.Reset();
  if (state != HeaderState::Missing) return state;

  countValues_.BindBlob(1, name);
  rc = countValues_.Step();
  if (rc != SQLITE_ROW) {
    RecordFailure(rc);
    state = HeaderState::Unreadable;
  } else if (countValues_.ColumnInt64(0) > 0) {
    problem = "its values are stored without a header";
    state = HeaderState::Damaged;
  }
  countValues_.Reset();
  return state;
}

bool RegionStore::ReadValues(std::string_view name, Region& region) {
  selectValues_.BindBlob(1, name);
  int rc;
  while ((rc = selectValues_.Step()) == SQLITE_ROW) {
    region.sealed.insert_or_assign(std::string(selectValues_.ColumnBlob(0)),
                                   std::string(selectValues_.ColumnBlob(1)));
  }
  if (rc != SQLITE_DONE) RecordFailure(rc);
  selectValues_.Reset();
  return rc == SQLITE_DONE;
}

// The copy is made before anything in the file is changed, for whoever looks into it.
std::string RegionStore::KeepCopyOfFile() {
  if (file_.empty()) return "the store is in memory, so no copy was kept";
  std::filesystem::path copy = AsideName(file_);
  std::string failure;
  if (!db_.CopyTo(copy, &failure)) return "keeping a copy of the store failed: " + failure;
  return "a copy of the store was kept at " + copy.string();
}

bool RegionStore::CreateRegion(std::string_view name, std::string_view password,
                               bool saveOnChange) {
  if (regions_.contains(name)) {
    Log::Warning("The region " + Quoted(name) + " was already created", name_);
    return false;
  }
  OpenDatabase();
  if (unavailable_) ReportFailure("The region store's file could not be opened", *unavailable_);

  auto entry = regions_.try_emplace(std::string(name)).first;
  Region& region = entry->second;
  region.saveOnChange = saveOnChange;
  std::string damage;
  HeaderState header = db_ ? ReadHeader(name, region, damage) : HeaderState::Missing;
  if (header == HeaderState::Unreadable ||
      (header == HeaderState::Found && !ReadValues(name, region))) {
    // Nothing is created over a region that may exist but could not be read, so a later
    // write cannot replace the stored one.
    regions_.erase(entry);
    ReportFailure("The region could not be read", *lastFailure_);
    return false;
  }
  if (header != HeaderState::Found) {
    region.salt = region_crypto::RandomBytes(region_crypto::kSaltSize);
    region.iterations = kKeyIterations;
    region.headerDirty = true;
    region.clearAll = header == HeaderState::Damaged;
  }
  if (region.salt.empty() || !region.key.Derive(password, region.salt, region.iterations)) {
    regions_.erase(entry);
    ReportFailure("The region's key could not be made",
                  Failure{"Region " + Quoted(name) + ": the key derivation failed", false});
    return false;
  }

  std::string corruption;
  if (header == HeaderState::Damaged) {
    const std::string kept = KeepCopyOfFile();
    LogKeptAside("region store", "region " + Quoted(name) + ": " + damage, kept,
                 "the region starts empty; its values are only in the copy", name_);
    corruption = "Region " + Quoted(name) + ": " + damage + "; its values cannot be read and it starts empty; " + kept;
  } else if (header == HeaderState::Missing && !replacedProblem_.empty()) {
    corruption = "Region " + Quoted(name) +
                 " starts empty because the store's file was unusable (" + replacedProblem_ + ")";
  }
  // Every value is checked now rather than when it is read: one renamed under another key
  // would never be read under its new name, and its own key would just read as missing.
  std::vector<std::string> unreadable;
  for (const auto& [key, sealed] : region.sealed) {
    if (!Unseal(name, key, sealed, region)) unreadable.push_back(key);
  }
  std::sort(unreadable.begin(), unreadable.end());  // reported in the same order at every opening
  // Without a file the failure was reported above already; the region lives in memory.
  if (saveOnChange && db_ && region.HasPendingChanges()) Persist(&region);
  // Reported last, with the region in place, so a listener may already act on it.
  if (!corruption.empty()) {
    regionCorrupted_.Fire("The region's stored data is damaged", corruption, name);
  }
  for (const std::string& key : unreadable) ReportUnreadable(key, name);
  return true;
}

// The type byte and the value; nothing when the value fails its check.
std::optional<std::string> RegionStore::Unseal(std::string_view regionName, std::string_view key,
                                               std::string_view sealed, const Region& region) const {
  std::optional<std::string> plaintext = region_crypto::Open(region.key, ValueAssociatedData(regionName, key), sealed);
  if (!plaintext || plaintext->empty()) return std::nullopt;
  return plaintext;
}

void RegionStore::ReportUnreadable(std::string_view key, std::string_view regionName) {
  valueCorrupted_.Fire("A stored value failed its check",
                       "The value " + Quoted(key) + " of region " + Quoted(regionName) +
                           " was changed, renamed or moved outside the game, or written with another password",
                       key, regionName);
}

// Values under a region that has no header belong to no region the game opens: moved
// there from outside, they would be lost without a word.
void RegionStore::ReportOrphanedValues() {
  SqliteStatement orphans =
      db_.Prepare("SELECT region, count(*) FROM region_values WHERE region NOT IN (SELECT name FROM regions) "
                  "GROUP BY region");
  while (orphans && orphans.Step() == SQLITE_ROW) {
    Log::Warning(std::to_string(orphans.ColumnInt64(1)) + " stored values are under " +
                     Quoted(orphans.ColumnBlob(0)) + ", which is no region of the store; they are not read",
                 name_);
  }
}

bool RegionStore::HasRegion(std::string_view name) const { return regions_.contains(name); }

RegionStore::Region* RegionStore::FindRegion(std::string_view name, std::string_view operation) {
  auto entry = regions_.find(name);
  if (entry != regions_.end()) return &entry->second;
  operationFailed_.Fire("Unknown region", "Cannot " + std::string(operation) + ": the region " +
                                              Quoted(name) + " was not created");
  return nullptr;
}

bool RegionStore::Put(std::string_view key, uint8_t type, std::string_view payload,
                      std::string_view regionName) {
  Region* region = FindRegion(regionName, "store the value " + Quoted(key));
  if (region == nullptr) return false;
  std::string plaintext(1, static_cast<char>(type));
  plaintext.append(payload);
  std::optional<std::string> sealed =
      region_crypto::Seal(region->key, ValueAssociatedData(regionName, key), plaintext);
  if (!sealed) {
    operationFailed_.Fire(
        "A value could not be encrypted",
        "The value " + Quoted(key) + " of region " + Quoted(regionName) + " was not stored");
    return false;
  }
  region->sealed.insert_or_assign(std::string(key), std::move(*sealed));
  if (!region->dirty.contains(key)) region->dirty.emplace(key);
  return !region->saveOnChange || Persist(region);
}

std::optional<std::string> RegionStore::Take(std::string_view key, uint8_t type,
                                             std::string_view regionName) {
  Region* region = FindRegion(regionName, "read the value " + Quoted(key));
  if (region == nullptr) return std::nullopt;
  auto stored = region->sealed.find(key);
  if (stored == region->sealed.end()) return std::nullopt;
  std::optional<std::string> plaintext = Unseal(regionName, key, stored->second, *region);
  if (!plaintext) {
    ReportUnreadable(key, regionName);
    return std::nullopt;
  }
  if (static_cast<uint8_t>((*plaintext)[0]) != type) return std::nullopt;
  return plaintext->substr(1);
}

bool RegionStore::SetInt(std::string_view key, int32_t value, std::string_view region) {
  int32_t one[] = {value};
  return Put(key, kInt, EncodeInts(one), region);
}

std::optional<int32_t> RegionStore::GetInt(std::string_view key, std::string_view region) {
  std::optional<std::string> payload = Take(key, kInt, region);
  if (!payload) return std::nullopt;
  std::optional<std::vector<int32_t>> values = DecodeInts(*payload);
  if (!values || values->size() != 1) {
    valueCorrupted_.Fire("A stored value is malformed",
                         "The int " + Quoted(key) + " of region " + Quoted(region) +
                             " does not hold exactly one number",
                         key, region);
    return std::nullopt;
  }
  return values->front();
}

bool RegionStore::SetString(std::string_view key, std::string_view value, std::string_view region) {
  return Put(key, kString, value, region);
}

std::optional<std::string> RegionStore::GetString(std::string_view key, std::string_view region) {
  return Take(key, kString, region);
}

bool RegionStore::SetIntList(std::string_view key, std::span<const int32_t> values,
                             std::string_view region) {
  return Put(key, kIntList, EncodeInts(values), region);
}

std::optional<std::vector<int32_t>> RegionStore::GetIntList(std::string_view key,
                                                            std::string_view region) {
  std::optional<std::string> payload = Take(key, kIntList, region);
  if (!payload) return std::nullopt;
  std::optional<std::vector<int32_t>> values = DecodeInts(*payload);
  if (!values) {
    valueCorrupted_.Fire(
        "A stored value is malformed",
        "The int list " + Quoted(key) + " of region " + Quoted(region) + " has a partial number",
        key, region);
  }
  return values;
}

bool RegionStore::HasValue(std::string_view key, std::string_view region) const {
  auto entry = regions_.find(region);
  return entry != regions_.end() && entry->second.sealed.contains(key);
}

bool RegionStore::DeleteValue(std::string_view key, std::string_view regionName) {
  Region* region = FindRegion(regionName, "delete the value " + Quoted(key));
  if (region == nullptr) return false;
  auto stored = region->sealed.find(key);
  if (stored == region->sealed.end()) return false;
  region->sealed.erase(stored);
  if (!region->dirty.contains(key)) region->dirty.emplace(key);
  return !region->saveOnChange || Persist(region);
}

bool RegionStore::DeleteAll(std::string_view regionName) {
  Region* region = FindRegion(regionName, "delete the values");
  if (region == nullptr) return false;
  region->sealed.clear();
  region->dirty.clear();
  region->clearAll = true;
  return !region->saveOnChange || Persist(region);
}

bool RegionStore::Save() { return Persist(nullptr); }

bool RegionStore::Persist(Region* only) {
  auto selected = [only](const Region& region) {
    return (only == nullptr || only == &region) && region.HasPendingChanges();
  };
  bool pending = false;
  for (const auto& [name, region] : regions_) pending = pending || selected(region);
  if (!pending) return true;
  if (StoreHold::Active()) {
    StoreHold::Defer(*this);
    return true;
  }
  if (!db_) {
    ReportFailure("The region store's file could not be opened",
                  unavailable_.value_or(Failure{name_ + ": the store is not open", false}));
    return false;
  }
  // The preferences first, with this change set in their journal: from their commit on, the
  // change stands, and a cut before this file follows is completed at the next opening.
  const bool journalled = journal_ != nullptr && journal_->CanJournal();
  if (journalled && !journal_->SaveWithJournal(kJournalName, EncodeJournal(only))) {
    ReportFailure("The region store could not be written",
                  Failure{name_ + ": the preferences' journal could not be written first", false});
    return false;
  }
  // The preferences' save this write goes with; none without a journal.
  const int64_t number = journalled ? journal_->CommitNumber() : 0;

  bool written = false;
  lastFailure_.reset();
  {
    SqliteTransaction transaction(db_);
    written = transaction.Began();
    if (written && number > 0 && trimThrough_) {
      trimUndo_.BindInt64(1, *trimThrough_);
      written = Step(trimUndo_);
    }
    for (auto& [name, region] : regions_) {
      if (written && selected(region)) written = WriteRegion(name, region, number);
    }
    if (written && number > 0) written = WriteMark(number, since_);
    if (written) written = transaction.Commit();
    // A failed step has said why already; a failed BEGIN or COMMIT has not.
    if (!written && !lastFailure_) RecordFailure(db_.ErrorCode());
  }
  if (!written) {
    ReportFailure("The region store could not be written", *lastFailure_);
    return false;
  }
  if (number > 0) trimThrough_.reset();
  for (auto& [name, region] : regions_) {
    if (!selected(region)) continue;
    region.headerDirty = false;
    region.clearAll = false;
    region.dirty.clear();
  }
  return true;
}

// A journalled write (`number` above 0) keeps how each row it changes stood before it.
bool RegionStore::WriteRegion(std::string_view name, const Region& region, int64_t number) {
  const bool undoable = number > 0;
  if (region.headerDirty) {
    if (undoable && !KeepBefore(number, name, std::nullopt)) return false;
    if (!PutHeader(name, region.salt, region.iterations)) return false;
  }
  if (region.clearAll) {
    if (undoable) {
      std::vector<std::string> keys;
      selectValues_.BindBlob(1, name);
      int rc;
      while ((rc = selectValues_.Step()) == SQLITE_ROW) keys.emplace_back(selectValues_.ColumnBlob(0));
      selectValues_.Reset();
      if (rc != SQLITE_DONE) {
        RecordFailure(rc);
        return false;
      }
      for (const std::string& key : keys) {
        if (!KeepBefore(number, name, key)) return false;
      }
    }
    if (!Run(eraseRegion_, name)) return false;
  }
  for (const std::string& key : region.dirty) {
    if (undoable && !KeepBefore(number, name, key)) return false;
    auto stored = region.sealed.find(key);
    if (!PutValue(name, key, stored != region.sealed.end() ? std::optional<std::string_view>(stored->second)
                                                           : std::nullopt)) {
      return false;
    }
  }
  return true;
}

void RegionStore::ReportFailure(std::string_view description, const Failure& failure) {
  FailureEvent& event = failure.permission ? insufficientPermission_ : operationFailed_;
  event.Fire(description, failure.message);
}

}  // namespace host
