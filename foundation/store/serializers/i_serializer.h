#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace Morvane::Persistency::Internal::Serializers {

// Turns an object's JSON form into the stored text and back. Values reach it as JSON
// through their to_json/from_json functions (nlohmann's ADL convention); failures are
// thrown and reported by the store.
class ISerializer {
 public:
  virtual ~ISerializer() = default;
  virtual std::string Serialize(const nlohmann::json& value) const = 0;
  virtual nlohmann::json Deserialize(std::string_view serializedValue) const = 0;
};

}  // namespace Morvane::Persistency::Internal::Serializers
