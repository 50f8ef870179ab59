/*
 * Converts texts to vectors, colours, scales, bytes, Base64 and XML-escaped forms, and some of
 * these back again. The functions keep no state and can be called in any order; the vector and
 * scale readers share Split, and unescaping is built on ReplaceAll. Failure is reported in
 * different ways: ToVector3 and DecodeFrom64 throw, ToRgbColor returns nothing, and TryParseScale
 * returns false after setting the scale to ones.
 */
#include "lib/utility/general/text/string_extensions.h"

#include <unicode/uchar.h>

#include <array>

#include "host/errors/exceptions.h"
#include "host/util/utf16_bytes.h"
#include "lib/utility/general/text/number_text.h"
#include "lib/utility/geometry/math/float_extensions.h"
#include "lib/utility/general/text/utf16.h"

namespace Kovra::Extensions {

namespace {

// Gives at least one piece and keeps empty ones: "a,,b" makes three and an empty text makes one.
// The pieces point into text, which must outlive them.
std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> pieces;
  size_t start = 0;
  for (;;) {
    const size_t next = text.find(separator, start);
    if (next == std::string_view::npos) {
      pieces.push_back(text.substr(start));
      return pieces;
    }
    pieces.push_back(text.substr(start, next - start));
    start = next + 1;
  }
}

// from must not be empty, or the search would never advance. Inserted text is not searched again.
std::string ReplaceAll(const std::string& text, std::string_view from, std::string_view to) {
  std::string out;
  out.reserve(text.size());
  size_t start = 0;
  for (size_t at; (at = text.find(from, start)) != std::string::npos; start = at + from.size()) {
    out.append(text, start, at - start);
    out.append(to);
  }
  out.append(text, start, std::string::npos);
  return out;
}

// Only the space and the characters from tab to carriage return count as space here.
std::string_view TrimUnicodeSpace(std::string_view text) {
  auto space = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
  while (!text.empty() && space(text.front())) text.remove_prefix(1);
  while (!text.empty() && space(text.back())) text.remove_suffix(1);
  return text;
}

constexpr std::string_view kBase64 = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

}  // namespace

namespace StringExtensions {

host::Vec3 ToVector3(std::string_view self) {
  std::string text(TrimUnicodeSpace(self));
  for (char& c : text) {
    if (c == '(' || c == ')') c = ',';
  }
  const auto pieces = Split(text, ',');
  // "(1.5, 2, -3)" has become ",1.5, 2, -3,", so piece 0 is the empty text before the parenthesis
  // and the numbers are pieces 1 to 3. Four pieces are therefore the least that will do.
  if (pieces.size() < 4) {
    throw System::ArgumentOutOfRangeException("Index was out of range. The text holds fewer than three numbers.",
                                              "index");
  }
  using Kovra::Mathx::MathfExtensions::parseFloat;
  return {parseFloat(pieces[1]), parseFloat(pieces[2]), parseFloat(pieces[3])};
}

std::string EscapeXML(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  // One pass over the input, so the ampersands written here are not escaped a second time.
  for (char c : s) {
    switch (c) {
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&apos;"; break;
      case '&': out += "&amp;"; break;
      default: out += c;
    }
  }
  return out;
}

std::string UnEscapeXML(std::string_view s) {
  std::string out(s);
  if (out.empty()) return out;
  out = ReplaceAll(out, "&apos;", "'");
  out = ReplaceAll(out, "&quot;", "\"");
  out = ReplaceAll(out, "&gt;", ">");
  out = ReplaceAll(out, "&lt;", "<");
  // The ampersand must come last: "&amp;lt;" has to end as "&lt;", and replacing it earlier would
  // turn it into "<".
  return ReplaceAll(out, "&amp;", "&");
}

std::vector<uint8_t> StringToBytes(std::string_view str) {
  return host::Utf16LeBytes(Text::ToUtf16(str));
}

std::string BytesToString(const std::vector<uint8_t>& bytes) {
  return Text::ToUtf8(host::FromUtf16LeBytes(bytes));
}

std::string EncodeTo64(std::string_view text) {
  std::string out;
  out.reserve((text.size() + 2) / 3 * 4);
  size_t i = 0;
  for (; i + 3 <= text.size(); i += 3) {
    // The casts stop a byte above 127 from being sign-extended over its neighbours. "Man" packs to
    // 0x4D616E, whose six-bit groups 19, 22, 5 and 46 give "TWFu".
    const uint32_t n = static_cast<uint8_t>(text[i]) << 16 | static_cast<uint8_t>(text[i + 1]) << 8 |
                       static_cast<uint8_t>(text[i + 2]);
    for (int shift : {18, 12, 6, 0}) out += kBase64[(n >> shift) & 63];
  }
  // One byte left over makes two symbols and "==", two bytes make three and "=": "M" becomes
  // "TQ==".
  if (const size_t rest = text.size() - i; rest > 0) {
    uint32_t n = static_cast<uint8_t>(text[i]) << 16;
    if (rest == 2) n |= static_cast<uint8_t>(text[i + 1]) << 8;
    out += kBase64[(n >> 18) & 63];
    out += kBase64[(n >> 12) & 63];
    out += rest == 2 ? kBase64[(n >> 6) & 63] : '=';
    out += '=';
  }
  return out;
}

std::string DecodeFrom64(std::string_view encoded) {
  std::string symbols;
  for (char c : encoded) {
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n') continue;
    symbols += c;
  }
  auto bad = [] { return System::FormatException("The input is not a valid Base-64 string."); };
  if (symbols.size() % 4 != 0) throw bad();
  // At most two signs count as padding; a third stays among the symbols and fails the alphabet
  // lookup.
  size_t padding = 0;
  while (padding < 2 && padding < symbols.size() && symbols[symbols.size() - 1 - padding] == '=') ++padding;
  std::string out;
  uint32_t n = 0;
  int bits = 0;
  for (size_t i = 0; i < symbols.size() - padding; ++i) {
    const size_t value = kBase64.find(symbols[i]);
    if (value == std::string_view::npos) throw bad();
    // Fewer than eight bits are pending before each symbol, so what is shifted off the top of n
    // has already been written. Bits left at the end are dropped: "TQ==" carries 12 bits, of which
    // 8 make "M".
    n = (n << 6) | static_cast<uint32_t>(value);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      out += static_cast<char>((n >> bits) & 0xFF);
    }
  }
  return out;
}

std::optional<host::Color> ToRgbColor(std::string_view self) {
  const std::u16string units = Text::ToUtf16(self);
  // One skipped unit and three pairs make seven; units after them are ignored.
  if (units.size() < 7) return std::nullopt;
  std::array<uint8_t, 3> bytes{};
  for (size_t pair = 0; pair < 3; ++pair) {
    // Blanks in a pair are trimmed, so " F" reads as 15, while a pair of two blanks fails.
    std::u16string_view piece(units.data() + 1 + pair * 2, 2);
    while (!piece.empty() && piece.front() == u' ') piece.remove_prefix(1);
    while (!piece.empty() && piece.back() == u' ') piece.remove_suffix(1);
    if (piece.empty()) return std::nullopt;
    int value = 0;
    for (char16_t c : piece) {
      // u_digit also accepts digits outside ASCII, which the range test keeps out. Two hex digits
      // reach at most 255, so the value fits its byte.
      const int digit = (c < 128) ? u_digit(c, 16) : -1;
      if (digit < 0) return std::nullopt;
      value = value * 16 + digit;
    }
    bytes[pair] = static_cast<uint8_t>(value);
  }
  return host::Color32{bytes[0], bytes[1], bytes[2], 255}.ToColor();
}

}  // namespace StringExtensions

namespace StringHelper {

// Three numbers are taken as they are, zeros included. A single number fills all three axes but
// must not be zero.
bool TryParseScale(std::string_view text, host::Vec3& scale) {
  const auto pieces = Split(text, ',');
  if (pieces.size() == 3) {
    const auto x = Text::ParseFloatCurrentLocale(pieces[0]);
    const auto y = Text::ParseFloatCurrentLocale(pieces[1]);
    const auto z = Text::ParseFloatCurrentLocale(pieces[2]);
    if (x && y && z) {
      scale = {*x, *y, *z};
      return true;
    }
  }
  // A comma always separates here, so "1,5" fails even in a locale that writes decimals with a
  // comma.
  if (pieces.size() >= 2) {
    scale = {1, 1, 1};
    return false;
  }
  const auto v = Text::ParseFloatCurrentLocale(text);
  if (v && *v != 0.0f) {
    scale = {*v, *v, *v};
    return true;
  }
  scale = {1, 1, 1};
  return false;
}

bool TryParseScale(std::string_view text, host::Vec2& scale) {
  const auto pieces = Split(text, ',');
  if (pieces.size() == 2) {
    const auto x = Text::ParseFloatCurrentLocale(pieces[0]);
    const auto y = Text::ParseFloatCurrentLocale(pieces[1]);
    if (x && y) {
      scale = {*x, *y};
      return true;
    }
  }
  // Only a text without a comma is read as one number for both axes; three or more pieces fail.
  if (pieces.size() == 1) {
    const auto v = Text::ParseFloatCurrentLocale(text);
    if (v && *v != 0.0f) {
      scale = {*v, *v};
      return true;
    }
  }
  scale = {1, 1};
  return false;
}

std::string ParseDisplayString(std::string_view input) {
  const std::u16string units = Text::ToUtf16(input);
  std::u16string out;
  out.reserve(units.size() + units.size() / 2);
  for (size_t i = 0; i < units.size(); ++i) {
    // Only the first capital of a group gets a space: in "MyXMLParser" the X follows a small
    // letter, but the P follows the capital L. Halves of a surrogate pair are not upper case, so
    // no pair is split.
    if (i > 0 && u_isupper(units[i]) && !u_isupper(units[i - 1])) out += u' ';
    out += units[i];
  }
  return Text::ToUtf8(out);
}

}  // namespace StringHelper

}  // namespace Kovra::Extensions
