/*
 * Parses stored JSON text under the parser's default caps and turns a refusal into a
 * System::FormatException carrying the parser's reason, for the store to report.
 */
#include "foundation/store/serializers/json_text_serializer.h"

#include "host/errors/exceptions.h"
#include "host/util/bounded_json.h"

namespace Morvane::Persistency::Internal::Serializers {

nlohmann::json JsonTextSerializer::Deserialize(std::string_view serializedValue) const {
  std::string why;
  std::optional<nlohmann::json> value = host::ParseBoundedJson(serializedValue, {}, &why);
  if (!value) throw System::FormatException("the stored object is " + why);
  return std::move(*value);
}

}  // namespace Morvane::Persistency::Internal::Serializers
