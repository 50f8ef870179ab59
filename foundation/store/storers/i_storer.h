#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "foundation/store/crypters/i_crypter.h"
#include "foundation/store/serializers/i_serializer.h"
#include "foundation/time/date_time.h"

namespace Morvane::Persistency::Internal::Storers {

// The back end of JData. The typed operations for enumerations, arrays and objects take
// their values already reduced (an enumeration's integer, an array's joined text, an
// object's JSON form), since a virtual operation cannot be generic; JData's templates do
// the reduction. Loads never throw: a missing key gives the default, and an entry that
// cannot be read back gives the default and a logged error.
class IStorer {
 public:
  virtual ~IStorer() = default;

  // Both may be none: no crypter switches scrambling off, no serializer makes every
  // object save and load fail (reported, not thrown).
  virtual void SetCrypter(const Crypters::ICrypter* crypter) = 0;
  virtual void SetSerializer(const Serializers::ISerializer* serializer) = 0;

  virtual void Save(int32_t key, const nlohmann::json& value, bool autoCommit) = 0;
  virtual void SaveInt(int32_t key, int32_t value, bool autoCommit) = 0;
  virtual void SaveFloat(int32_t key, float value, bool autoCommit) = 0;
  virtual void SaveString(int32_t key, const std::string& value, bool autoCommit) = 0;
  virtual void SaveBool(int32_t key, bool value, bool autoCommit) = 0;
  virtual void SaveTimeSpan(int32_t key, System::TimeSpan value, bool autoCommit) = 0;
  virtual void SaveDateTime(int32_t key, System::DateTime value, bool autoCommit) = 0;
  virtual void SaveEnum(int32_t key, int32_t value, bool autoCommit) = 0;
  virtual void SaveArray(int32_t key, const std::string& joinedElements, bool autoCommit) = 0;
  virtual void CommitChanges() = 0;

  // The object's JSON form; nothing when the key is missing or the entry cannot be read
  // (the latter logged as "JSave load failed: ...").
  virtual std::optional<nlohmann::json> Load(int32_t key) = 0;
  virtual int32_t LoadInt(int32_t key, int32_t defaultValue) = 0;
  virtual float LoadFloat(int32_t key, float defaultValue) = 0;
  virtual std::string LoadString(int32_t key, const std::string& defaultValue) = 0;
  virtual bool LoadBool(int32_t key, bool defaultValue) = 0;
  virtual System::TimeSpan LoadTimeSpan(int32_t key, System::TimeSpan defaultValue) = 0;
  virtual System::DateTime LoadDateTime(int32_t key, System::DateTime defaultValue) = 0;
  virtual int32_t LoadEnum(int32_t key, int32_t defaultValue) = 0;
  // The stored joined text; nothing when the key is missing or not a text entry.
  virtual std::optional<std::string> LoadArray(int32_t key) = 0;

  virtual void Delete(int32_t key, bool autoCommit) = 0;
  virtual void DeleteAll(bool autoCommit) = 0;
  virtual bool Exists(int32_t key) = 0;
};

}  // namespace Morvane::Persistency::Internal::Storers
