#pragma once

#include "foundation/store/serializers/i_serializer.h"

namespace Morvane::Persistency::Internal::Serializers {

// An alternative the store is never given: the object as CBOR, a plain data format that
// cannot name code to run, carried as base64 text so that any byte count fits a UTF-8
// store.
class BinarySerializer : public ISerializer {
 public:
  std::string Serialize(const nlohmann::json& value) const override;
  nlohmann::json Deserialize(std::string_view serializedValue) const override;
};

}  // namespace Morvane::Persistency::Internal::Serializers
