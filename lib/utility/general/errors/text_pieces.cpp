/*
 * Cuts text into pieces, trims it and converts it from UTF-8 to UTF-16 for callers that need one
 * of these steps. The functions share no state. The splitting and trimming functions return
 * copies, so their results stay valid after the viewed text is gone.
 */
#include "lib/utility/general/errors/text_pieces.h"

#include <cstdint>

namespace Kovra::Utils::X32556 {

std::vector<std::string> SplitAll(std::string_view text, std::string_view separator) {
  std::vector<std::string> pieces;
  // An empty separator would match at every position without moving the search forward, so the
  // loop below would never end.
  if (separator.empty()) {
    pieces.emplace_back(text);
    return pieces;
  }
  size_t start = 0;
  for (size_t at = text.find(separator); at != std::string_view::npos; at = text.find(separator, start)) {
    pieces.emplace_back(text.substr(start, at - start));
    // The search resumes after the whole separator, so neighbouring separators leave an empty
    // piece: "a,,b" split at "," gives "a", "" and "b".
    start = at + separator.size();
  }
  pieces.emplace_back(text.substr(start));
  return pieces;
}

std::vector<std::string> SplitFirst(std::string_view text, std::string_view separator) {
  const size_t at = separator.empty() ? std::string_view::npos : text.find(separator);
  if (at == std::string_view::npos) return {std::string(text)};
  return {std::string(text.substr(0, at)), std::string(text.substr(at + separator.size()))};
}

std::string Trim(std::string_view text) {
  constexpr std::string_view kBlanks = " \t\r\n\v\f";
  const size_t first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  const size_t last = text.find_last_not_of(kBlanks);
  return std::string(text.substr(first, last - first + 1));
}

std::u16string ToUtf16(std::string_view text) {
  std::u16string out;
  out.reserve(text.size());
  const auto byteAt = [&](size_t i) { return static_cast<uint8_t>(text[i]); };
  size_t i = 0;
  while (i < text.size()) {
    const uint8_t lead = byteAt(i);
    uint32_t code = 0xFFFD;
    // A rejected sequence advances by this single byte, so the bytes after a bad lead are examined
    // again on their own.
    size_t length = 1;
    size_t needed = 0;
    uint32_t minimum = 0;
    if (lead < 0x80) {
      code = lead;
    } else if ((lead & 0xE0) == 0xC0) {
      needed = 1, code = lead & 0x1F, minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
      needed = 2, code = lead & 0x0F, minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
      needed = 3, code = lead & 0x07, minimum = 0x10000;
    }
    if (needed > 0) {
      // The continuation bytes must all be there.
      bool valid = i + needed < text.size();
      for (size_t k = 1; valid && k <= needed; ++k) {
        const uint8_t next = byteAt(i + k);
        if ((next & 0xC0) != 0x80) valid = false;
        else code = (code << 6) | (next & 0x3F);
      }
      // The minimum rejects overlong forms: C0 80 decodes to 0, below 0x80, and each of its two
      // bytes becomes U+FFFD. Surrogate values are not characters in UTF-8 either.
      if (valid && code >= minimum && code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF)) {
        length = needed + 1;
      } else {
        code = 0xFFFD;
      }
    } else if (lead >= 0x80) {
      code = 0xFFFD;
    }
    if (code >= 0x10000) {
      // Beyond 16 bits a pair is needed: U+1F600 leaves 0xF600, whose upper bits give D83D and
      // lower ten bits DE00.
      code -= 0x10000;
      out.push_back(static_cast<char16_t>(0xD800 + (code >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + (code & 0x3FF)));
    } else {
      out.push_back(static_cast<char16_t>(code));
    }
    i += length;
  }
  return out;
}

}  // namespace Kovra::Utils::X32556
