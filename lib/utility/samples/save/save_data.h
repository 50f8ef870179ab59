#pragma once

#include <array>
#include <cstdint>
#include <istream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Kovra::Examples::Save::Morsk {

// How the key text becomes the AES key and IV. The defaults are the ones every existing
// save file was written with; they live here rather than in the code so that a deployment
// can pick its own salt pattern. "{n}" in the pattern stands for the key text's length in
// UTF-16 units.
struct SaveKeySettings {
  int32_t iterations = 100;
  std::string saltPattern = "{n},{n},{n},{n},{n},{n},{n},{n}";
};

// A tree of named values addressed by dotted paths, kept in one checksummed, compressed
// and encrypted file. The key text always comes from the caller.
class SaveData {
 public:
  static constexpr int32_t FormatVersion = 1;
  static constexpr int32_t KeySize = 128;
  // The largest payload and decompressed text a load accepts; a length field beyond it is
  // treated as damage instead of being allocated.
  static constexpr size_t MaxPayloadBytes = 64u << 20;
  // The deepest nesting of maps and lists a load accepts, the tree itself counting as one.
  static constexpr int MaxDepth = 64;

  enum class SaveDataState { OK = 0, NotFound = 1, Corrupted = 2, VersionMismatch = 3 };

  using Value = nlohmann::json;

  // The key text also names the file (see SaveUtilities::GetSavePath).
  explicit SaveData(std::string key, SaveKeySettings settings = {});
  SaveData(std::string savePath, std::string key, SaveKeySettings settings = {});

  const std::string& SavePath() const { return m_savePath; }
  uint32_t Progress() const { return m_progress; }
  void Progress(uint32_t progress) { m_progress = progress; }
  int32_t Timestamp() const { return m_modifiedTime; }
  const std::string& DeviceName() const { return m_deviceName; }
  std::string Version() const;
  void Version(std::string_view version);

  // Nothing when a level along the path is missing; a level that is no map raises.
  std::optional<Value> Get(std::string_view path) const;
  // Missing levels are made on the way; "version" is reserved for Version().
  void Set(std::string_view path, Value value);

  void Reset();
  // Raises on an I/O error, without key material, or when the tree is larger or deeper than
  // a load accepts (checked before the file is touched); the previous file survives each way.
  void Save(bool updateMetaData = true);
  SaveDataState Load();
  void UpdateSavePathAndKey(std::string savePath, std::string newKey);
  void CloneData(const SaveData& source);
  std::string ToString() const;

  const Value& Tree() const { return m_saveData; }

 private:
  struct Header {
    int32_t modifiedTime = 0;
    uint32_t progress = 0;
    std::string deviceName;
  };

  bool IsValidFile(std::istream& stream, std::streamoff fileSize, Header& header,
                   std::vector<unsigned char>& payload) const;
  void GenerateEncryptionKey();
  static Value CloneDictionary(const Value& map);

  std::string m_savePath;
  std::string m_key;
  Value m_saveData = Value::object();
  std::optional<std::array<unsigned char, 16>> m_cryptoKey;
  std::optional<std::array<unsigned char, 16>> m_cryptoIV;
  uint32_t m_progress = 0;
  int32_t m_modifiedTime = 0;
  std::string m_deviceName;
  SaveKeySettings m_settings;
};

}  // namespace Kovra::Examples::Save::Morsk
