/*
 * Turns a JSON resource into an animation curve, accepting it whole or not at all. Load checks the
 * document's outer shape and passes each array entry to ReadKey, which calls ReadTangent for both
 * slopes. An empty optional from either helper travels up and ends the load, so a curve with some
 * keys dropped is never returned.
 */
#include "foundation/scene/curve_asset.h"

#include <limits>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "host/log/log.h"
#include "host/resources/resources.h"

namespace {

// A tangent is a number, or "Infinity" / "-Infinity" since JSON has no infinite numbers.
std::optional<float> ReadTangent(const nlohmann::json& key, const char* field) {
  // The contains test must come first, because indexing a const JSON object with an absent key is
  // undefined.
  if (!key.contains(field)) return 0.0f;
  const nlohmann::json& value = key[field];
  if (value.is_number()) return value.get<float>();
  // Comparing JSON of another type with a string is simply unequal, so null or true ends at
  // nullopt below.
  if (value == "Infinity") return std::numeric_limits<float>::infinity();
  if (value == "-Infinity") return -std::numeric_limits<float>::infinity();
  return std::nullopt;
}

std::optional<host::Keyframe> ReadKey(const nlohmann::json& key) {
  if (!key.is_object() || !key.contains("time") || !key["time"].is_number() || !key.contains("value") ||
      !key["value"].is_number()) {
    return std::nullopt;
  }
  const std::optional<float> in = ReadTangent(key, "inTangent");
  const std::optional<float> out = ReadTangent(key, "outTangent");
  if (!in || !out) return std::nullopt;
  return host::Keyframe{key["time"].get<float>(), key["value"].get<float>(), *in, *out};
}

}  // namespace

std::optional<CurveAsset> CurveAsset::Load(std::string_view name) {
  const std::optional<nlohmann::json> json = host::Resources::LoadJson(name);
  if (!json) return std::nullopt;
  const std::string prefix = "Curve asset " + std::string(name) + ": ";
  if (!json->is_object() || !json->contains("keys") || !(*json)["keys"].is_array()) {
    host::Log::Error(prefix + "needs a \"keys\" array");
    return std::nullopt;
  }
  std::vector<host::Keyframe> keys;
  for (const nlohmann::json& entry : (*json)["keys"]) {
    const std::optional<host::Keyframe> key = ReadKey(entry);
    if (!key) {
      host::Log::Error(prefix + "a key needs a numeric time and value and numeric or infinite tangents");
      return std::nullopt;
    }
    // Keys keep the order of the array, and an empty array gives an asset whose curve was built
    // from no keys.
    keys.push_back(*key);
  }
  CurveAsset asset;
  asset.curve = host::AnimationCurve(std::move(keys));
  return asset;
}
