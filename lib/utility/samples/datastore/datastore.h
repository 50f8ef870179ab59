#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>

namespace host {
class Prefs;
}

namespace Kovra::Examples {

// Accepted for every setter and ignored: there is one local container only.
enum class DataStorageLocationPreference : int32_t { LocalOnly = 0, LocalOnlySecond = 1, LocalAndRemote = 2, RemoteOnly = 3 };

class DatastoreContainer {
 public:
  virtual ~DatastoreContainer() = default;
  virtual void Initialise() {}
  virtual bool Has(std::string_view key) const = 0;
  virtual void DeleteKey(std::string_view key) = 0;
  virtual void DeleteAll() = 0;
  virtual void SetString(std::string_view key, std::string value) = 0;
  virtual std::string GetString(std::string_view key, std::string defaultValue) const = 0;
  virtual void SetInt(std::string_view key, int32_t value) = 0;
  virtual int32_t GetInt(std::string_view key, int32_t defaultValue) const = 0;
  virtual void SetFloat(std::string_view key, float value) = 0;
  virtual float GetFloat(std::string_view key, float defaultValue) const = 0;
  virtual void Save() {}
  virtual void Synchronize() {}
};

// Over the host's preferences store, which it does not own.
class LocalPreferencesStorage : public DatastoreContainer {
 public:
  explicit LocalPreferencesStorage(host::Prefs& prefs) : prefs_(prefs) {}
  bool Has(std::string_view key) const override;
  void DeleteKey(std::string_view key) override;
  void DeleteAll() override;
  void SetString(std::string_view key, std::string value) override;
  std::string GetString(std::string_view key, std::string defaultValue) const override;
  void SetInt(std::string_view key, int32_t value) override;
  int32_t GetInt(std::string_view key, int32_t defaultValue) const override;
  void SetFloat(std::string_view key, float value) override;
  float GetFloat(std::string_view key, float defaultValue) const override;
  void Save() override;

 private:
  host::Prefs& prefs_;
};

// In memory only. Reading a key as another type than it holds raises an invalid-cast error.
class TemporaryPreferencesStorage : public DatastoreContainer {
 public:
  bool Has(std::string_view key) const override;
  void DeleteKey(std::string_view key) override;
  void DeleteAll() override { values.clear(); }
  void SetString(std::string_view key, std::string value) override { values[std::string(key)] = std::move(value); }
  std::string GetString(std::string_view key, std::string defaultValue) const override;
  void SetInt(std::string_view key, int32_t value) override { values[std::string(key)] = value; }
  int32_t GetInt(std::string_view key, int32_t defaultValue) const override;
  void SetFloat(std::string_view key, float value) override { values[std::string(key)] = value; }
  float GetFloat(std::string_view key, float defaultValue) const override;

  std::unordered_map<std::string, std::variant<std::string, int32_t, float>> values;

 private:
  template <class T>
  T Read(std::string_view key, T defaultValue) const;
};

// Class-wide key-value facade over one container. Every call but Initialise needs the
// container, so using the store before Initialise raises an invalid-operation error
// instead of touching nothing.
class Datastore {
 public:
  using Location = DataStorageLocationPreference;

  static inline std::function<void()> OnDataDidSynchronize;

  // Once: later calls change nothing.
  static void Initialise(host::Prefs& prefs);
  // Puts another container in place (an in-memory one for tests or a guest session).
  static void UseContainer(std::unique_ptr<DatastoreContainer> container);

  static void SetString(std::string_view key, std::string value, Location location = Location::LocalOnly);
  static void SetInt(std::string_view key, int32_t value, Location location = Location::LocalOnly);
  static void SetFloat(std::string_view key, float value, Location location = Location::LocalOnly);
  static void SetBool(std::string_view key, bool value, Location location = Location::LocalOnly);
  static std::string GetString(std::string_view key, std::string defaultValue = "");
  static int32_t GetInt(std::string_view key, int32_t defaultValue = 0);
  static float GetFloat(std::string_view key, float defaultValue = 0);
  static bool GetBool(std::string_view key, bool defaultValue = false);
  // A light scramble against casual editing of the stored number, not protection: the
  // mangle value is in the program.
  static void SetMangledInt(std::string_view key, int32_t value, int32_t mangle,
                            Location location = Location::LocalOnly);
  static int32_t GetMangledInt(std::string_view key, int32_t mangle);
  static bool HasKey(std::string_view key);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();
  static void Save();
  static void Synchronize();
  static int64_t Dravelo_SizeOfPlayerPrefs() { return -1; }
  static void Dravelo_DebugLogAllPlayerPrefs() {}

 private:
  static DatastoreContainer& Local();
  static inline bool initialised = false;
  static inline std::unique_ptr<DatastoreContainer> local;
};

}  // namespace Kovra::Examples
