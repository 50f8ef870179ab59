#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <variant>

#include "host/store/sqlite_database.h"

namespace host {

// The preferences store: ints, floats and strings by text key. Every value lives in
// memory; Save writes the keys changed or deleted since the last successful save to
// SQLite in one transaction. Reading a key as another type than it was written gives
// the fallback, the way a phone's preferences behave.
class Prefs {
 public:
  // Opens or creates the store at `file` and loads it, checking every row. A file that is
  // not a store of ours, or is damaged, is logged, renamed aside and replaced by a new
  // store; a damaged one of ours hands the new one every entry that can still be read.
  explicit Prefs(const std::filesystem::path& file);
  // A store that lives in an in-memory database, for tests.
  static Prefs InMemory();

  Prefs(Prefs&&) noexcept;
  Prefs& operator=(Prefs&&) noexcept;
  ~Prefs();

  void SetInt(std::string_view key, int32_t value);
  int32_t GetInt(std::string_view key, int32_t fallback = 0) const;
  void SetFloat(std::string_view key, float value);
  float GetFloat(std::string_view key, float fallback = 0) const;
  void SetString(std::string_view key, std::string value);
  std::string GetString(std::string_view key, std::string fallback = "") const;

  bool HasKey(std::string_view key) const;
  void DeleteKey(std::string_view key);
  void DeleteAll();

  // False when the write failed; the changes then stay pending for the next Save. While a
  // StoreHold is active the write waits for the hold's end.
  bool Save();
  // Writes the pending changes and the journal entry `name` in one transaction, so that
  // another store's change recorded in `bytes` stands or falls with them. False (and
  // nothing written) when the write failed.
  bool SaveWithJournal(std::string_view name, std::string_view bytes);
  // The journal entry as the last successful save left it; nothing for none.
  std::optional<std::string> Journal(std::string_view name) const;
  // Removes the journal entry `name` from the file at once; false when that write failed.
  bool DropJournal(std::string_view name);
  // Whether entries can be journalled: the store has its file (or its in-memory database).
  bool CanJournal() const { return static_cast<bool>(journalUpsert_); }
  // The number of the last commit of the file's values; every successful save adds one. A
  // store journalled here keeps the number its own change went with, to tell at its next
  // opening whether the preferences still hold that change.
  int64_t CommitNumber() const { return commitNumber_; }
  // Whether there are changes that no successful Save has written yet.
  bool HasUnsavedChanges() const { return clearAll_ || !dirty_.empty(); }

 private:
  struct KeyHash {
    using is_transparent = void;
    size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
  };
  using Value = std::variant<int32_t, float, std::string>;
  using ValueMap = std::unordered_map<std::string, Value, KeyHash, std::equal_to<>>;
  using JournalMap = std::map<std::string, std::string, std::less<>>;

  Prefs() = default;
  void Open(const std::filesystem::path& file);
  // Each answers the SQLite result code of its first failure.
  int PrepareStatements(SqliteDatabase& db);
  int Load(SqliteDatabase& db, ValueMap& values);
  int Check(SqliteDatabase& db, ValueMap& values, int64_t& number, std::string& problem);
  // No digest for a file written before the mark.
  static int ReadMark(SqliteDatabase& db, int64_t& number, std::optional<std::string>& digest, std::string& problem);
  static int AddMark(SqliteDatabase& db, const ValueMap& values);
  static std::string Digest(const ValueMap& values);
  void Set(std::string_view key, Value value);
  template <class T>
  const T* Find(std::string_view key) const;
  bool WritePending(std::string_view journalName = {}, std::string_view journalBytes = {});
  void OpenJournal();
  // Adds the journal's entries to `journal`; the SQLite result code of the last step.
  static int ReadJournal(SqliteDatabase& db, JournalMap& journal);
  void CarryOver(ValueMap values, const JournalMap& journal, int64_t number);

  ValueMap values_;
  // Keys whose row must be written (present in values_) or deleted (absent) at Save.
  std::unordered_set<std::string, KeyHash, std::equal_to<>> dirty_;
  // DeleteAll happened since the last save: every stored row goes first.
  bool clearAll_ = false;
  int64_t commitNumber_ = 0;
  std::string name_;  // the file name, for log messages
  SqliteDatabase db_;
  SqliteStatement upsert_;
  SqliteStatement erase_;
  SqliteStatement eraseAll_;
  SqliteStatement updateMark_;
  SqliteStatement journalUpsert_;
  SqliteStatement journalErase_;
  JournalMap journal_;
};

}  // namespace host
