#include "foundation/store/serializers/binary_serializer.h"

#include "foundation/store/text_encoding.h"

namespace Morvane::Persistency::Internal::Serializers {

std::string BinarySerializer::Serialize(const nlohmann::json& value) const {
  return Base64Encode(nlohmann::json::to_cbor(value));
}

nlohmann::json BinarySerializer::Deserialize(std::string_view serializedValue) const {
  return nlohmann::json::from_cbor(Base64Decode(serializedValue));
}

}  // namespace Morvane::Persistency::Internal::Serializers
