#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace host {

// UTF-16 code units as little-endian byte pairs, low byte first, and back; an odd byte
// count is no text and throws System::ArgumentException.
std::vector<uint8_t> Utf16LeBytes(std::u16string_view units);
std::u16string FromUtf16LeBytes(std::span<const uint8_t> bytes);

}  // namespace host
