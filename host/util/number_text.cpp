/*
 * Turns loosely styled number text into values in two stages: CleanNumber peels off spaces,
 * parentheses, currency and sign, checks the digits and writes a plain text, which std::from_chars
 * then converts. The wrappers come off from the outside in, so the order of the stripping steps
 * decides which combinations are accepted. Anything left over after the number fails the whole
 * text, and failure is reported as an empty optional.
 */
#include "host/util/number_text.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <string>

namespace host {
namespace {

// The cast matters: std::isspace is undefined for negative char values, which bytes above 0x7F can
// be.
bool IsSpace(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

}  // namespace

std::string_view TrimSpace(std::string_view text) {
  while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
  return text;
}

namespace {

bool StripPrefix(std::string_view& text, std::string_view prefix) {
  if (text.substr(0, prefix.size()) != prefix) return false;
  text.remove_prefix(prefix.size());
  return true;
}

bool StripSuffix(std::string_view& text, std::string_view suffix) {
  // The length test comes first because the subtraction would wrap for a text shorter than the
  // suffix.
  if (text.size() < suffix.size() || text.substr(text.size() - suffix.size()) != suffix) return false;
  text.remove_suffix(suffix.size());
  return true;
}

// The invariant culture's currency sign, allowed before or after the number (and its sign).
constexpr std::string_view kCurrency = "\xC2\xA4";

void StripLeadingCurrency(std::string_view& text) {
  if (StripPrefix(text, kCurrency)) text = TrimSpace(text);
}

void StripTrailingCurrency(std::string_view& text) {
  if (StripSuffix(text, kCurrency)) text = TrimSpace(text);
}

// Reads a number in any style into a plain "-123.45e6" text; nothing when the text is not one.
std::optional<std::string> CleanNumber(std::string_view raw) {
  std::string_view text = TrimSpace(raw);
  bool negative = false;
  if (text.size() >= 2 && text.front() == '(' && text.back() == ')') {
    negative = true;
    text = TrimSpace(text.substr(1, text.size() - 2));
  }
  StripLeadingCurrency(text);
  bool signed_ = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    // Parentheses already count as a minus, so a minus inside them flips it back: "(-5)" gives 5.
    negative = negative != (text.front() == '-');
    signed_ = true;
    text = TrimSpace(text.substr(1));
  }
  StripLeadingCurrency(text);
  StripTrailingCurrency(text);
  if (!signed_ && !text.empty() && (text.back() == '+' || text.back() == '-')) {
    negative = negative != (text.back() == '-');
    text = TrimSpace(text.substr(0, text.size() - 1));
  }
  // A second try, for a currency sign that a trailing sign was hiding, as in "5¤-".
  StripTrailingCurrency(text);
  std::string out = negative ? "-" : "";
  size_t i = 0;
  // Whole part: digits, optionally grouped by commas into threes after a first group of 1..3.
  size_t groupLength = 0;
  bool grouped = false, anyDigit = false;
  for (; i < text.size() && (std::isdigit(static_cast<unsigned char>(text[i])) || text[i] == ','); ++i) {
    if (text[i] == ',') {
      // A comma must close a full group: 1,234 passes, 1234,567 fails here on its first group of
      // four, and 12,34 fails after the loop on its last group of two.
      if (groupLength == 0 || (grouped && groupLength != 3) || (!grouped && groupLength > 3)) return std::nullopt;
      grouped = true;
      groupLength = 0;
      continue;
    }
    out += text[i];
    ++groupLength;
    anyDigit = true;
  }
  if (grouped && groupLength != 3) return std::nullopt;
  if (i < text.size() && text[i] == '.') {
    out += '.';
    for (++i; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
      out += text[i];
      anyDigit = true;
    }
  }
  // Both ".5" and "5." pass, but a lone point does not.
  if (!anyDigit) return std::nullopt;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    out += 'e';
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) out += text[i++];
    const size_t start = i;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) out += text[i];
    if (i == start) return std::nullopt;
  }
  if (i != text.size()) return std::nullopt;
  return out;
}

}  // namespace

std::optional<float> ParseNumberFloat(std::string_view text) {
  const auto clean = CleanNumber(text);
  if (!clean) return std::nullopt;
  float value = 0.0f;
  const auto result = std::from_chars(clean->data(), clean->data() + clean->size(), value);
  if (result.ec != std::errc()) return std::nullopt;
  return value;
}

std::optional<int32_t> ParseNumberInt(std::string_view text) {
  const auto clean = CleanNumber(text);
  if (!clean) return std::nullopt;
  double value = 0.0;
  const auto result = std::from_chars(clean->data(), clean->data() + clean->size(), value);
  // A double holds every 32-bit integer exactly, so 1.2e3 gives 1200 and 0.5 is refused. The range
  // test must precede the cast, which is undefined for values that do not fit.
  if (result.ec != std::errc() || value != std::trunc(value) || value < -2147483648.0 || value > 2147483647.0) {
    return std::nullopt;
  }
  return static_cast<int32_t>(value);
}

}  // namespace host
