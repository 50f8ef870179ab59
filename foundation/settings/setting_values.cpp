/*
 * Reads optional typed values out of a parsed settings document. Both readers look the key up
 * through Find, return quietly when it is absent, and report an unusable value through Ignored
 * before returning nothing, so callers handle both cases alike.
 */
#include "foundation/settings/setting_values.h"

#include "host/log/log.h"

namespace Morvane::Library::Settings {
namespace {

const nlohmann::json* Find(const nlohmann::json& settings, const char* key) {
  // Settings that are not an object count as having no keys, so no warning is written. A key
  // holding JSON null is found, and so gets one.
  if (!settings.is_object()) return nullptr;
  const auto it = settings.find(key);
  return it == settings.end() ? nullptr : &*it;
}

void Ignored(std::string_view document, const char* key, const nlohmann::json& value, std::string_view expected) {
  host::Log::Warning("Setting " + std::string(document) + "." + key + " is " + value.dump().substr(0, 80) +
                     ", not " + std::string(expected) + "; its default is kept");
}

}  // namespace

std::optional<std::string> Text(const nlohmann::json& settings, std::string_view document, const char* key) {
  const nlohmann::json* value = Find(settings, key);
  if (value == nullptr) return std::nullopt;
  if (value->is_string()) return value->get<std::string>();
  Ignored(document, key, *value, "a text");
  return std::nullopt;
}

std::optional<std::chrono::milliseconds> Milliseconds(const nlohmann::json& settings, std::string_view document,
                                                      const char* key, std::chrono::milliseconds max) {
  const nlohmann::json* value = Find(settings, key);
  if (value == nullptr) return std::nullopt;
  // Signed and unsigned alike; a fraction or an exponent form is no whole number of milliseconds.
  if (value->is_number_integer()) {
    const bool positive = value->is_number_unsigned() ? value->get<uint64_t>() > 0 : value->get<int64_t>() > 0;
    // Comparing as unsigned keeps a value above the int64_t range from wrapping to a negative
    // number and passing. The cast of max relies on it not being negative. With a max of 1000,
    // 1000 passes while 0, -5, 1001 and 1000.0 are ignored.
    const bool inRange = value->is_number_unsigned() ? value->get<uint64_t>() <= static_cast<uint64_t>(max.count())
                                                     : value->get<int64_t>() <= max.count();
    if (positive && inRange) return std::chrono::milliseconds(value->get<int64_t>());
  }
  Ignored(document, key, *value, "a whole number of milliseconds from 1 to " + std::to_string(max.count()));
  return std::nullopt;
}

}  // namespace Morvane::Library::Settings
