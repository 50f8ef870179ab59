#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Morvane::Persistency::Internal {

// UTF-8 to UTF-16 units and back; malformed input fails with std::invalid_argument, so
// a damaged stored text is reported instead of being read as something else.
std::u16string Utf8ToUtf16(std::string_view text);
std::string Utf16ToUtf8(std::u16string_view units);

// Standard base64 with padding; decoding refuses anything else with std::invalid_argument.
std::string Base64Encode(const std::vector<uint8_t>& bytes);
std::vector<uint8_t> Base64Decode(std::string_view text);

}  // namespace Morvane::Persistency::Internal
