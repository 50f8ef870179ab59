#pragma once

#include "foundation/store/serializers/i_serializer.h"

namespace Morvane::Persistency::Internal::Serializers {

// Compact JSON text, the store's serializer. Stored text is read with the caps of any
// document from outside: the file can be edited or damaged.
class JsonTextSerializer : public ISerializer {
 public:
  std::string Serialize(const nlohmann::json& value) const override { return value.dump(); }
  nlohmann::json Deserialize(std::string_view serializedValue) const override;
};

}  // namespace Morvane::Persistency::Internal::Serializers
