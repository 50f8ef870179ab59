#pragma once

#include <span>
#include <string>
#include <string_view>

namespace host {

enum class HexCase { Lower, Upper };

// Two hex digits a byte, high nibble first, with `separator` between bytes.
std::string HexText(std::span<const unsigned char> bytes, HexCase letters, std::string_view separator = {});

}  // namespace host
