#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/math/color.h"
#include "host/math/vec2.h"
#include "host/math/vec3.h"

namespace Kovra::Extensions {

namespace StringExtensions {

// "(1.5, 2, -3)" -> (1.5, 2, -3), each number in the invariant format (0 when it does not
// parse); fewer than three numbers fail with an out-of-range error.
host::Vec3 ToVector3(std::string_view self);
// Always escapes all five XML characters, so the result is safe in text and attributes.
std::string EscapeXML(std::string_view s);
std::string UnEscapeXML(std::string_view s);
// Two bytes per UTF-16 code unit, low byte first.
std::vector<uint8_t> StringToBytes(std::string_view str);
std::string BytesToString(const std::vector<uint8_t>& bytes);
std::string EncodeTo64(std::string_view text);
// Fails with a format error on text that is not Base64.
std::string DecodeFrom64(std::string_view encoded);
// "#RRGGBB" (position 0 skipped whatever it is); nothing for anything it cannot read.
std::optional<host::Color> ToRgbColor(std::string_view self);

}  // namespace StringExtensions

namespace StringHelper {

bool TryParseScale(std::string_view text, host::Vec3& scale);
bool TryParseScale(std::string_view text, host::Vec2& scale);
// "MyXMLParser" -> "My XMLParser".
std::string ParseDisplayString(std::string_view input);

}  // namespace StringHelper

}  // namespace Kovra::Extensions
