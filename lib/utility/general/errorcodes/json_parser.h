#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace Kovra::Utils::X32556 {

using JsonValue = nlohmann::ordered_json;

// Small readers over a parsed JSON tree. "None" is an absent optional; a JSON text given
// as a string value is parsed first.
class JsonParser {
 public:
  // The one parse of outside JSON text here, through the host's bounded reader: a text
  // nested deeper than any table of ours, or larger, is refused instead of recursing.
  // Nothing on failure, with `why` saying what was wrong.
  static std::optional<JsonValue> Parse(std::string_view text, std::string& why);
  // The largest text Parse takes: the symbol tables hold every source path, type and
  // function name of a project, far more than the host's default cap.
  static constexpr size_t kMaxTextBytes = size_t{64} << 20;
  static std::optional<JsonValue> GetFirstDictionary(const std::optional<JsonValue>& jsonData);
  static std::optional<JsonValue> GetDictionaryFromList(const JsonValue& jsonData, std::string_view key,
                                                        std::string_view value);
  static std::optional<JsonValue> GetDictionaryFromList(const JsonValue& jsonData, std::string_view key1,
                                                        std::string_view key2, std::string_view value);
  static std::optional<JsonValue> GetDictionaryValue(const std::optional<JsonValue>& jsonData, std::string_view key);
  // 0 for none; a number as a float; anything else is an invalid cast.
  static float GetFloatValue(const std::optional<JsonValue>& jsonData);
};

}  // namespace Kovra::Utils::X32556
