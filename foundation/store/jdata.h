#pragma once

#include <cstdint>
#include <exception>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "foundation/store/array_text.h"
#include "foundation/store/storers/i_storer.h"
#include "foundation/time/date_time.h"
#include "host/log/log.h"

namespace host {
class Prefs;
}

namespace Morvane::Persistency {

// The persistent key-value store of the game: every value under an integer key, handed
// to the preferences store at once (no cache of its own). A save with autoCommit, or
// CommitChanges, makes the preferences store write to disk. No load throws: a missing
// key gives the default, and an entry that cannot be read back gives the default and a
// logged error.
//
// The scrambler password of the object path is the setting "scramblerPassword" of the
// resource settings/JDataSettings; DEFAULT_CRYPTO_PASSWORD is that setting's default.
class JData {
 public:
  static constexpr std::string_view DEFAULT_CRYPTO_PASSWORD = "QmRv82tZ\u00A3&\u00A3##)WpxeLbNyXo";
  static constexpr std::string_view SettingsResource = "settings/JDataSettings";

  // The preferences store the game persists in. Until one is given, values live in a
  // store in memory only (with a warning on first use).
  static void UsePrefs(host::Prefs& prefs);
  // Replaces the back end; it is handed the current crypter and serializer.
  static void SetStorer(std::unique_ptr<Internal::Storers::IStorer> storer);
  static Internal::Storers::IStorer& Storer();

  static void Init();
  static void ToggleCryptography(bool isActive);
  static void SetCryptoPassword(std::string_view password);

  static void SaveInt(int32_t key, int32_t value, bool autoCommit = false) { Storer().SaveInt(key, value, autoCommit); }
  static void SaveFloat(int32_t key, float value, bool autoCommit = false) { Storer().SaveFloat(key, value, autoCommit); }
  static void SaveString(int32_t key, const std::string& value, bool autoCommit = false) {
    Storer().SaveString(key, value, autoCommit);
  }
  static void SaveBool(int32_t key, bool value, bool autoCommit = false) { Storer().SaveBool(key, value, autoCommit); }
  static void SaveTimeSpan(int32_t key, System::TimeSpan value, bool autoCommit = false) {
    Storer().SaveTimeSpan(key, value, autoCommit);
  }
  static void SaveDateTime(int32_t key, System::DateTime value, bool autoCommit = false) {
    Storer().SaveDateTime(key, value, autoCommit);
  }
  static void Save(int32_t key, int32_t value, bool autoCommit = false) { SaveInt(key, value, autoCommit); }
  static void Save(int32_t key, float value, bool autoCommit = false) { SaveFloat(key, value, autoCommit); }
  static void Save(int32_t key, const std::string& value, bool autoCommit = false) { SaveString(key, value, autoCommit); }
  static void Save(int32_t key, const char* value, bool autoCommit = false) { SaveString(key, value, autoCommit); }
  static void Save(int32_t key, bool value, bool autoCommit = false) { SaveBool(key, value, autoCommit); }

  template <class T>
    requires std::is_enum_v<T>
  static void SaveEnum(int32_t key, T value, bool autoCommit = false) {
    Storer().SaveEnum(key, static_cast<int32_t>(value), autoCommit);
  }

  template <Internal::ArrayElement T>
  static void SaveArray(int32_t key, std::span<const T> value, bool autoCommit = false) {
    const auto text = Internal::JoinArray(value);
    if (!text) {
      host::Log::Error("JData: an element of the array for key " + std::to_string(key) +
                       " holds the separator; nothing was saved");
      return;
    }
    Storer().SaveArray(key, *text, autoCommit);
  }
  template <Internal::ArrayElement T>
  static void SaveArray(int32_t key, const std::vector<T>& value, bool autoCommit = false) {
    SaveArray(key, std::span<const T>(value), autoCommit);
  }

  // The object path: the value's JSON form (its to_json), serialized and scrambled.
  // Failures are logged as "JSave save failed: ..." and nothing is thrown.
  template <class T>
    requires(!std::is_arithmetic_v<T> && !std::is_convertible_v<const T&, std::string_view>)
  static void Save(int32_t key, const T& value, bool autoCommit = false) {
    nlohmann::json json;
    try {
      json = value;
    } catch (const std::exception& e) {
      host::Log::Error(std::string("JSave save failed: ") + e.what());
      return;
    }
    Storer().Save(key, json, autoCommit);
  }

  static void CommitChanges() { Storer().CommitChanges(); }

  static int32_t LoadInt(int32_t key, int32_t defaultValue) { return Storer().LoadInt(key, defaultValue); }
  static float LoadFloat(int32_t key, float defaultValue) { return Storer().LoadFloat(key, defaultValue); }
  static std::string LoadString(int32_t key, const std::string& defaultValue) {
    return Storer().LoadString(key, defaultValue);
  }
  static bool LoadBool(int32_t key, bool defaultValue) { return Storer().LoadBool(key, defaultValue); }
  static System::TimeSpan LoadTimeSpan(int32_t key, System::TimeSpan defaultValue) {
    return Storer().LoadTimeSpan(key, defaultValue);
  }
  static System::DateTime LoadDateTime(int32_t key, System::DateTime defaultValue) {
    return Storer().LoadDateTime(key, defaultValue);
  }

  // Any stored number loads as the value with that number, named or not.
  template <class T>
    requires std::is_enum_v<T>
  static T LoadEnum(int32_t key, T defaultValue) {
    return static_cast<T>(Storer().LoadEnum(key, static_cast<int32_t>(defaultValue)));
  }

  // A missing key gives the default itself; the empty text gives a new empty array.
  template <Internal::ArrayElement T>
  static std::vector<T> LoadArray(int32_t key, const std::vector<T>& defaultValue) {
    const auto text = Storer().LoadArray(key);
    if (!text) return defaultValue;
    if (auto values = Internal::SplitArray<T>(*text)) return std::move(*values);
    host::Log::Error("JData: the array under key " + std::to_string(key) + " cannot be read back ('" + *text +
                     "'); the default is used");
    return defaultValue;
  }

  template <class T>
    requires(!std::is_arithmetic_v<T> && !std::is_convertible_v<const T&, std::string_view>)
  static T Load(int32_t key, const T& defaultValue) {
    if (!Storer().Exists(key)) return defaultValue;
    const auto json = Storer().Load(key);
    if (!json) return defaultValue;
    try {
      return json->template get<T>();
    } catch (const std::exception& e) {
      host::Log::Error(std::string("JSave load failed: ") + e.what());
      return defaultValue;
    }
  }

  static void Delete(int32_t key, bool autoCommit = false) { Storer().Delete(key, autoCommit); }
  static void DeleteAll(bool autoCommit = false) { Storer().DeleteAll(autoCommit); }
  static bool Exists(int32_t key) { return Storer().Exists(key); }
};

}  // namespace Morvane::Persistency
