/*
 * Converts colours to and from delimited decimal byte text, and adds small colour helpers:
 * scaling, random mixing, a position-to-colour mapping, a colour grid and comparisons. Writing
 * text goes through the truncated byte form; reading splits the text, parses each piece as a byte
 * and turns the four bytes back into a float colour. Nothing here keeps state of its own, but the
 * random mix draws from the host's shared source.
 */
#include "lib/utility/general/colors/color_extensions.h"

#include <cctype>
#include <optional>

#include "host/log/log.h"
#include "host/math/scalar.h"
#include "host/util/random.h"
#include "lib/utility/geometry/math/float_extensions.h"

namespace Kovra::Extensions::ColorExtensions {

namespace {

// Truncates after scaling, so 0.5 becomes 127.5 and then 127, and 1 or more becomes 255. Negative
// channels fail the comparison just as NaN does.
uint8_t TruncatedByte(float channel) {
  // A channel that is not a number is 0, not a cast of one.
  return channel > 0.0f ? static_cast<uint8_t>(host::Scalar::Clamp01(channel) * 255.0f) : uint8_t{0};
}

// A decimal byte with optional surrounding white space and a leading "+".
std::optional<uint8_t> ParseByte(std::string_view text) {
  size_t begin = 0, end = text.size();
  while (begin < end && std::isspace(static_cast<unsigned char>(text[begin]))) ++begin;
  while (end > begin && std::isspace(static_cast<unsigned char>(text[end - 1]))) --end;
  if (begin < end && text[begin] == '+') ++begin;
  // Empty text, blanks alone and a lone "+" all end here.
  if (begin == end) return std::nullopt;
  int value = 0;
  for (size_t i = begin; i < end; ++i) {
    if (!std::isdigit(static_cast<unsigned char>(text[i]))) return std::nullopt;
    value = value * 10 + (text[i] - '0');
    // Testing after each digit keeps value at 255 or less before the next multiplication, so a
    // long run of digits cannot overflow the int. Leading zeros pass: "007" is 7.
    if (value > 255) return std::nullopt;
  }
  return static_cast<uint8_t>(value);
}

}  // namespace

host::Color32 ToColor32Truncated(host::Color c) {
  return {TruncatedByte(c.r), TruncatedByte(c.g), TruncatedByte(c.b), TruncatedByte(c.a)};
}

// Channels are not clamped, so an amount above 1 can push them past 1.
host::Color Multiply(host::Color color, float amount, bool multiplyAlpha) {
  return {color.r * amount, color.g * amount, color.b * amount, multiplyAlpha ? color.a * amount : color.a};
}

// One draw serves all four channels, so they move together between the two colours, alpha
// included.
host::Color RandomColorBetween(host::Color color, host::Color otherColor) {
  return host::Color::Lerp(color, otherColor, host::Random::Shared().Value01());
}

std::string ColorToString(host::Color c, char delimiter) {
  const host::Color32 bytes = ToColor32Truncated(c);
  std::string text = std::to_string(bytes.r);
  // std::to_string has no uint8_t overload; the byte is promoted to int and comes out as digits,
  // not as a character. With ',' the colour {1, 0.5, 0, 1} gives "255,127,0,255".
  for (uint8_t channel : {bytes.g, bytes.b, bytes.a}) {
    text += delimiter;
    text += std::to_string(channel);
  }
  return text;
}

host::Color StringToColor(std::string_view str, char delimiter) {
  std::vector<std::string_view> pieces;
  size_t start = 0;
  for (;;) {
    const size_t next = str.find(delimiter, start);
    // The pieces are views into str, not copies. The last one is added before the loop ends, so
    // even an empty str yields one empty piece.
    pieces.push_back(str.substr(start, next == std::string_view::npos ? std::string_view::npos : next - start));
    if (next == std::string_view::npos) break;
    start = next + 1;
  }
  // Only a shortage is an error; pieces after the fourth are ignored.
  if (pieces.size() < 4) {
    host::Log::Error("Not enough colour components! [" + std::string(str) + "]");
    return host::Color::Clear();
  }
  static constexpr const char* kNames[4] = {"red", "green", "blue", "alpha"};
  uint8_t bytes[4] = {0, 0, 0, 0};
  for (size_t i = 0; i < 4; ++i) {
    if (auto parsed = ParseByte(pieces[i])) {
      // A piece that fails leaves its own channel at 0 and the rest stand: "10,x,30,255" gives the
      // bytes 10, 0, 30, 255.
      bytes[i] = *parsed;
    } else {
      host::Log::Error(std::string("Error decoding ") + kNames[i] + " from " + std::string(pieces[i]));
    }
  }
  return host::Color32{bytes[0], bytes[1], bytes[2], bytes[3]}.ToColor();
}

host::Color GetColorFromPositionInBounds(host::Vec3 v, const host::Bounds& b) {
  const host::Vec3 c = Kovra::Mathx::MathfExtensions::Map(v, b.Min(), b.Max(), host::Vec3::Zero(), host::Vec3::One());
  return {c.x, c.y, c.z, 1.0f};
}

std::vector<std::vector<std::vector<host::Color>>> GetColorCube(int val) {
  // Zero or a negative val gives an empty cube, and the divisions by size below are then never
  // reached.
  const size_t n = val > 0 ? static_cast<size_t>(val) : 0;
  std::vector<std::vector<std::vector<host::Color>>> cube(n, std::vector<std::vector<host::Color>>(n, std::vector<host::Color>(n)));
  const float size = static_cast<float>(val);
  for (size_t i = 0; i < n; ++i) {
    for (size_t j = 0; j < n; ++j) {
      for (size_t k = 0; k < n; ++k) {
        // The index never reaches val, so the scale stops short of 0: with val 4 the steps are 1,
        // 0.75, 0.5 and 0.25.
        cube[i][j][k] = {1.0f - static_cast<float>(i) / size, 1.0f - static_cast<float>(j) / size,
                         1.0f - static_cast<float>(k) / size, 1.0f};
      }
    }
  }
  return cube;
}

bool Approximately(host::Color a, host::Color b) {
  using host::Scalar::Approximately;
  return Approximately(a.r, b.r) && Approximately(a.g, b.g) && Approximately(a.b, b.b) && Approximately(a.a, b.a);
}

bool Approximately(host::Color32 a, host::Color32 b) {
  // The casts select the float overload, so this does not call itself. The values stay on the 0 to
  // 255 scale.
  return Approximately(host::Color{static_cast<float>(a.r), static_cast<float>(a.g), static_cast<float>(a.b),
                                   static_cast<float>(a.a)},
                       host::Color{static_cast<float>(b.r), static_cast<float>(b.g), static_cast<float>(b.b),
                                   static_cast<float>(b.a)});
}

}  // namespace Kovra::Extensions::ColorExtensions
