#pragma once

#include <string_view>

#include "foundation/store/storers/i_storer.h"

namespace host {
class Prefs;
}

namespace Morvane::Persistency::Internal::Storers {

// JData over the host's preferences store: every value under the decimal text of its
// key. Encodings (they bind data already on players' devices):
//   int, float, text    the value itself
//   bool, enum          an integer entry (1/0; the enumeration's integer)
//   time span, date     a text entry: the tick count (100 ns) in decimal; a date's kind
//                       is not kept and loads back unspecified
//   array               a text entry: the elements' texts joined by U+00A7
//   object              a text entry: the serializer's text, scrambled when a crypter is
//                       set (the scrambled form is base64, see XorCrypter)
class PrefsStorer : public IStorer {
 public:
  static constexpr char32_t ARRAY_SEPARATOR_CHAR = U'\u00A7';
  static constexpr std::string_view ARRAY_SEPARATOR_STRING = "\u00A7";

  explicit PrefsStorer(host::Prefs& prefs) : prefs_(prefs) {}

  void SetCrypter(const Crypters::ICrypter* crypter) override { _crypter = crypter; }
  void SetSerializer(const Serializers::ISerializer* serializer) override { _serializer = serializer; }

  void Save(int32_t key, const nlohmann::json& value, bool autoCommit) override;
  void SaveInt(int32_t key, int32_t value, bool autoCommit) override;
  void SaveFloat(int32_t key, float value, bool autoCommit) override;
  void SaveString(int32_t key, const std::string& value, bool autoCommit) override;
  void SaveBool(int32_t key, bool value, bool autoCommit) override;
  void SaveTimeSpan(int32_t key, System::TimeSpan value, bool autoCommit) override;
  void SaveDateTime(int32_t key, System::DateTime value, bool autoCommit) override;
  void SaveEnum(int32_t key, int32_t value, bool autoCommit) override;
  void SaveArray(int32_t key, const std::string& joinedElements, bool autoCommit) override;
  void CommitChanges() override;

  std::optional<nlohmann::json> Load(int32_t key) override;
  int32_t LoadInt(int32_t key, int32_t defaultValue) override;
  float LoadFloat(int32_t key, float defaultValue) override;
  std::string LoadString(int32_t key, const std::string& defaultValue) override;
  bool LoadBool(int32_t key, bool defaultValue) override;
  System::TimeSpan LoadTimeSpan(int32_t key, System::TimeSpan defaultValue) override;
  System::DateTime LoadDateTime(int32_t key, System::DateTime defaultValue) override;
  int32_t LoadEnum(int32_t key, int32_t defaultValue) override;
  std::optional<std::string> LoadArray(int32_t key) override;

  void Delete(int32_t key, bool autoCommit) override;
  void DeleteAll(bool autoCommit) override;
  bool Exists(int32_t key) override;

  std::string Encrypt(std::string_view text) const;
  std::string Decrypt(std::string_view text) const;

 private:
  // The entry when it is there and of the expected kind; an entry of another kind is
  // reported as damaged and reads as missing.
  std::optional<int32_t> ReadInt(int32_t key, std::string_view what);
  std::optional<std::string> ReadText(int32_t key, std::string_view what);
  std::optional<int64_t> ReadTicks(int32_t key, std::string_view what);
  void Commit(bool autoCommit);

  host::Prefs& prefs_;
  const Crypters::ICrypter* _crypter = nullptr;
  const Serializers::ISerializer* _serializer = nullptr;
};

using PreferencesStorer = PrefsStorer;

}  // namespace Morvane::Persistency::Internal::Storers
