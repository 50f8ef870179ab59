#include "foundation/store/serializers/binary_serializer.h"

#include "foundation/store/text_encoding.h"
#include "host/errors/exceptions.h"
#include "host/util/bounded_json.h"

namespace Morvane::Persistency::Internal::Serializers {

std::string BinarySerializer::Serialize(const nlohmann::json& value) const {
  return Base64Encode(nlohmann::json::to_cbor(value));
}

nlohmann::json BinarySerializer::Deserialize(std::string_view serializedValue) const {
  std::string why;
  const std::vector<uint8_t> bytes = Base64Decode(serializedValue);
  const std::string_view view(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  std::optional<nlohmann::json> value = host::ParseBoundedCbor(view, {}, &why);
  if (!value) throw System::FormatException("the stored object is " + why);
  return std::move(*value);
}

}  // namespace Morvane::Persistency::Internal::Serializers
