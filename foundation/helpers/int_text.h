#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace Morvane::Library::Zidovaz {

// A decimal 32-bit integer with optional blanks around it and an optional sign, the way
// scene-object names carry ids; nothing when the text is anything else or out of range.
std::optional<int32_t> ParseInt32(std::string_view text);
// The same for the signed 64-bit tick counts of the store.
std::optional<int64_t> ParseInt64(std::string_view text);

}  // namespace Morvane::Library::Zidovaz
