/*
 * Converts colours between hex text, bytes and floats: parsing fills a Color32 from digit pairs
 * and widens it to Color, while FromColor narrows each channel through ToByte.
 */
#include "host/math/color.h"

namespace host {

namespace {

std::optional<uint8_t> HexDigit(char c) {
  if (c >= '0' && c <= '9') return static_cast<uint8_t>(c - '0');
  if (c >= 'a' && c <= 'f') return static_cast<uint8_t>(c - 'a' + 10);
  if (c >= 'A' && c <= 'F') return static_cast<uint8_t>(c - 'A' + 10);
  return std::nullopt;
}

uint8_t ToByte(float channel) {
  // Clamping comes first because the cast wraps: a channel of 2.0 would give 510 and end up as
  // 254.
  return static_cast<uint8_t>(Scalar::RoundToInt(Scalar::Clamp01(channel) * 255.0f));
}

}  // namespace

std::optional<Color> Color::FromHex(std::string_view text) {
  if (text.empty() || text.front() != '#') return std::nullopt;
  const std::string_view digits = text.substr(1);
  if (digits.size() != 6 && digits.size() != 8) return std::nullopt;
  // Alpha starts at 255, so six digits give an opaque colour.
  uint8_t bytes[4] = {0, 0, 0, 255};
  for (size_t i = 0; i < digits.size(); i += 2) {
    const auto high = HexDigit(digits[i]);
    const auto low = HexDigit(digits[i + 1]);
    if (!high || !low) return std::nullopt;
    bytes[i / 2] = static_cast<uint8_t>(*high * 16 + *low);
  }
  return Color32{bytes[0], bytes[1], bytes[2], bytes[3]}.ToColor();
}

Color32 Color32::FromColor(Color c) { return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}; }

}  // namespace host
