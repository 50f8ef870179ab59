#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace Morvane::Library::Settings {

// Reading one value of a settings document (settings/<Name>): a key that is absent gives
// nothing quietly; a value of another type or outside its range gives nothing with a
// warning naming the document and the key, and the caller keeps its default.
std::optional<std::string> Text(const nlohmann::json& settings, std::string_view document, const char* key);
// A time in whole milliseconds from 1 to `max`.
std::optional<std::chrono::milliseconds> Milliseconds(const nlohmann::json& settings, std::string_view document,
                                                      const char* key, std::chrono::milliseconds max);

}  // namespace Morvane::Library::Settings
