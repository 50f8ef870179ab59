#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "host/store/region_crypto.h"
#include "host/store/sqlite_database.h"
#include "host/store/store_event.h"

namespace host {

// Password-protected regions of save data. Each region has its own key, derived from its
// password and a random salt kept in the region's header; every value is sealed with
// AES-256-GCM, bound to its region and key, so a value that was changed, moved to another
// key or read with another password is reported instead of returned. Problems are
// reported through the four error events, never thrown.
//
// The file is opened when the first region is created, so listeners added right after
// construction also hear about a file that is unusable.
class Prefs;

class RegionStore {
 public:
  // The texts passed to listeners are valid during the call only.
  // (description, message, region name)
  using RegionCorruptedEvent = StoreEvent<std::string_view, std::string_view, std::string_view>;
  // (description, message, value key, region name)
  using ValueCorruptedEvent =
      StoreEvent<std::string_view, std::string_view, std::string_view, std::string_view>;
  // (description, message)
  using FailureEvent = StoreEvent<std::string_view, std::string_view>;

  explicit RegionStore(std::filesystem::path file);
  // A store in an in-memory database, for tests.
  static RegionStore InMemory();

  RegionStore(RegionStore&&) noexcept;
  RegionStore& operator=(RegionStore&&) noexcept;
  ~RegionStore();

  // From now on every write first records what it changes in `prefs`' journal, in the same
  // transaction as the preferences' own pending changes, and the store file follows: a
  // write cut short between the two files is completed from the journal when this store
  // next opens its file. So coins taken in the preferences and a prize opened here land
  // together. The file also keeps which save of the preferences its last write went with,
  // and how the rows stood before each write: when the preferences lose saves this file
  // kept, opening undoes the writes that went with them, so the action is absent from both.
  // Set before the first region is created; `prefs` must outlive this store.
  void JournalIn(Prefs& prefs) { journal_ = &prefs; }

  // Opens the region with this name, creating it when the store has none. A region
  // created with saveOnChange writes every change at once; the others write at Save.
  // False when the region was already created in this run or cannot be set up.
  bool CreateRegion(std::string_view name, std::string_view password, bool saveOnChange);
  bool HasRegion(std::string_view name) const;

  // Setters answer whether the value was taken (and, in a saveOnChange region, written).
  // Getters give nothing for a missing value, a value of another type, or one that fails
  // its check (which also raises ValueCorrupted).
  bool SetInt(std::string_view key, int32_t value, std::string_view region);
  std::optional<int32_t> GetInt(std::string_view key, std::string_view region);
  bool SetString(std::string_view key, std::string_view value, std::string_view region);
  std::optional<std::string> GetString(std::string_view key, std::string_view region);
  bool SetIntList(std::string_view key, std::span<const int32_t> values, std::string_view region);
  std::optional<std::vector<int32_t>> GetIntList(std::string_view key, std::string_view region);

  bool HasValue(std::string_view key, std::string_view region) const;
  // True when the value was there and is now gone (written, for a saveOnChange region).
  bool DeleteValue(std::string_view key, std::string_view region);
  // True when the region exists and is now empty (written, for a saveOnChange region).
  bool DeleteAll(std::string_view region);
  // Writes every pending change of every region in one transaction. False when the write
  // failed; the changes then stay pending for the next Save.
  bool Save();

  RegionCorruptedEvent& RegionCorrupted() { return regionCorrupted_; }
  ValueCorruptedEvent& ValueCorrupted() { return valueCorrupted_; }
  FailureEvent& InsufficientPermission() { return insufficientPermission_; }
  FailureEvent& OperationFailed() { return operationFailed_; }

 private:
  struct Hash {
    using is_transparent = void;
    size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
  };
  using KeySet = std::unordered_set<std::string, Hash, std::equal_to<>>;

  struct Region {
    bool saveOnChange = false;
    std::string salt;
    uint32_t iterations = 0;
    RegionKey key;
    std::unordered_map<std::string, std::string, Hash, std::equal_to<>> sealed;
    KeySet dirty;  // keys to write (present in sealed) or delete (absent) at the next write
    bool clearAll = false;
    bool headerDirty = false;
    bool HasPendingChanges() const { return headerDirty || clearAll || !dirty.empty(); }
  };
  enum class HeaderState { Found, Missing, Damaged, Unreadable };
  struct Failure {
    std::string message;
    bool permission = false;
  };

  void OpenDatabase();
  // The SQLite result code of the first statement that did not compile.
  int PrepareStatements(SqliteDatabase& db);
  HeaderState ReadHeader(std::string_view name, Region& region, std::string& problem);
  bool ReadValues(std::string_view name, Region& region);
  std::string KeepCopyOfFile();

  Region* FindRegion(std::string_view name, std::string_view operation);
  bool Put(std::string_view key, uint8_t type, std::string_view payload, std::string_view region);
  std::optional<std::string> Take(std::string_view key, uint8_t type, std::string_view region);
  std::optional<std::string> Unseal(std::string_view regionName, std::string_view key, std::string_view sealed,
                                    const Region& region) const;
  void ReportUnreadable(std::string_view key, std::string_view regionName);
  void ReportOrphanedValues();
  bool Persist(Region* only);
  std::string EncodeJournal(Region* only) const;
  // Whether the journal changed the file.
  bool ReplayJournal();
  bool AgreesWithPreferences();
  void UndoPast(int64_t prefsNumber, int64_t number, int64_t since);
  void KeepJournalAside(std::string_view entry);
  bool ApplyJournal(std::string_view bytes, std::string_view expectedMagic, bool& changed);
  bool WriteRegion(std::string_view name, const Region& region, int64_t number);
  bool KeepBefore(int64_t number, std::string_view name, std::optional<std::string_view> key);
  // Steps a statement that returns no rows and resets it; a failed step is recorded.
  bool Step(SqliteStatement& statement);
  // Runs a statement with blob parameters; a failed step is recorded.
  bool Run(SqliteStatement& statement, std::string_view first, std::optional<std::string_view> second = std::nullopt,
           std::optional<std::string_view> third = std::nullopt);
  bool PutHeader(std::string_view name, std::string_view salt, uint32_t iterations);
  // Writes the value, or deletes it for none.
  bool PutValue(std::string_view name, std::string_view key, std::optional<std::string_view> sealed);
  bool WriteMark(int64_t number, int64_t since);
  void RecordFailure(int resultCode);
  void ReportFailure(std::string_view description, const Failure& failure);

  std::filesystem::path file_;
  std::string name_;  // the file name, for messages
  bool openAttempted_ = false;
  std::optional<Failure> unavailable_;  // why the file could not be opened, for the whole run
  std::string replacedProblem_;         // why the file was replaced at open, if it was
  std::optional<Failure> lastFailure_;  // why the last read or write failed

  Prefs* journal_ = nullptr;  // lives as long as the store: set by JournalIn
  std::map<std::string, Region, std::less<>> regions_;
  SqliteDatabase db_;
  SqliteStatement selectHeader_;
  SqliteStatement countValues_;
  SqliteStatement selectValues_;
  SqliteStatement selectValue_;
  SqliteStatement upsertHeader_;
  SqliteStatement eraseHeader_;
  SqliteStatement upsertValue_;
  SqliteStatement eraseValue_;
  SqliteStatement eraseRegion_;
  SqliteStatement selectMark_;
  SqliteStatement upsertMark_;
  SqliteStatement insertUndo_;
  SqliteStatement trimUndo_;
  // The history of writes the preferences hold, trimmed at the next journalled write; and
  // the commit of the preferences from which the history is whole.
  std::optional<int64_t> trimThrough_;
  int64_t since_ = 0;

  RegionCorruptedEvent regionCorrupted_;
  ValueCorruptedEvent valueCorrupted_;
  FailureEvent insufficientPermission_;
  FailureEvent operationFailed_;
};

}  // namespace host
