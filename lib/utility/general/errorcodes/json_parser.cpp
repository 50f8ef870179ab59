/*
 * Reads values out of a JSON tree without throwing for missing or wrongly shaped parts; only the
 * float reader throws. The lookup by key first reduces its input to one object, parsing it if it
 * is a string, while the two list searches expect a ready array. Results are copies, so they stay
 * usable after the source tree is gone.
 */
#include "lib/utility/general/errorcodes/json_parser.h"

#include <utility>

#include "host/errors/exceptions.h"
#include "host/log/log.h"
#include "host/util/bounded_json.h"

namespace Kovra::Utils::X32556 {
namespace {

// The type test must come before get_ref, which throws on a value of another type. A missing key
// or a number counts as no match.
bool HoldsText(const JsonValue& map, std::string_view key, std::string_view value) {
  const auto found = map.find(key);
  return found != map.end() && found->is_string() && found->get_ref<const std::string&>() == value;
}

// The symbol tables are large but never more than two levels deep.
constexpr host::JsonLimits kLimits{JsonParser::kMaxTextBytes, 64};

}  // namespace

// The reader yields a plain json tree, which keeps object members sorted by key, so the ordered
// copy has them in key order and not in the order of the text.
std::optional<JsonValue> JsonParser::Parse(std::string_view text, std::string& why) {
  std::optional<nlohmann::json> parsed = host::ParseBoundedJson(text, kLimits, &why);
  if (!parsed) return std::nullopt;
  return JsonValue(*parsed);
}

// An object is returned as it is, and a list gives its first element if that is an object:
// [{"a":1},{"b":2}] gives {"a":1}, while [1,{"a":2}] gives none.
std::optional<JsonValue> JsonParser::GetFirstDictionary(const std::optional<JsonValue>& jsonData) {
  if (!jsonData || jsonData->is_null()) return std::nullopt;
  JsonValue data = *jsonData;
  // Text is unpacked once only. If it parses to another string, that string is not parsed again
  // and the result is none.
  if (data.is_string()) {
    const std::string& text = jsonData->get_ref<const std::string&>();
    if (text.empty()) {
      host::Log::Error("JsonParser: Failed to convert to json: empty string!");
      return std::nullopt;
    }
    std::string why;
    std::optional<JsonValue> parsed = Parse(text, why);
    if (!parsed) {
      host::Log::Error("JsonParser: Failed to convert to json: \n text: " + text + "\n" + why);
      return std::nullopt;
    }
    data = std::move(*parsed);
  }
  if (data.is_object()) return data;
  if (data.is_array() && !data.empty() && data.front().is_object()) return data.front();
  return std::nullopt;
}

// The first match in list order is returned whole, not just the matched value. Elements that are
// not objects are passed over.
std::optional<JsonValue> JsonParser::GetDictionaryFromList(const JsonValue& jsonData, std::string_view key,
                                                           std::string_view value) {
  if (!jsonData.is_array()) return std::nullopt;
  for (const JsonValue& item : jsonData) {
    if (item.is_object() && HoldsText(item, key, value)) return item;
  }
  return std::nullopt;
}

// Matches one level down: with keys "a" and "b" and value "x", the item {"a":{"b":"x"},"c":1} is
// returned complete, with its "c".
std::optional<JsonValue> JsonParser::GetDictionaryFromList(const JsonValue& jsonData, std::string_view key1,
                                                           std::string_view key2, std::string_view value) {
  if (!jsonData.is_array()) return std::nullopt;
  for (const JsonValue& item : jsonData) {
    if (!item.is_object()) continue;
    const auto inner = item.find(key1);
    if (inner != item.end() && inner->is_object() && HoldsText(*inner, key2, value)) return item;
  }
  return std::nullopt;
}

std::optional<JsonValue> JsonParser::GetDictionaryValue(const std::optional<JsonValue>& jsonData,
                                                        std::string_view key) {
  const std::optional<JsonValue> map = GetFirstDictionary(jsonData);
  if (!map) return std::nullopt;
  const auto found = map->find(key);
  if (found == map->end()) return std::nullopt;
  // A member stored as JSON null comes back as a present optional holding null, unlike a missing
  // key, which gives none.
  return *found;
}

// Strings are not parsed here, so "1.5" in quotes throws just as a boolean or an object does.
float JsonParser::GetFloatValue(const std::optional<JsonValue>& jsonData) {
  if (!jsonData || jsonData->is_null()) return 0.0f;
  if (jsonData->is_number()) return jsonData->get<float>();
  throw System::InvalidCastException("Specified cast is not valid.");
}

}  // namespace Kovra::Utils::X32556
