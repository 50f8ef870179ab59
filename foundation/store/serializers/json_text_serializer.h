#pragma once

#include "foundation/store/serializers/i_serializer.h"

namespace Morvane::Persistency::Internal::Serializers {

// Compact JSON text, the store's serializer.
class JsonTextSerializer : public ISerializer {
 public:
  std::string Serialize(const nlohmann::json& value) const override { return value.dump(); }
  nlohmann::json Deserialize(std::string_view serializedValue) const override {
    return nlohmann::json::parse(serializedValue);
  }
};

}  // namespace Morvane::Persistency::Internal::Serializers
