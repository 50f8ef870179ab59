/*
 * Writes each byte as two hex digits, high half first, so 0x0A and 0xFF with ":" between them give
 * "0a:ff" in lower case.
 */
#include "host/util/hex_text.h"

namespace host {

std::string HexText(std::span<const unsigned char> bytes, HexCase letters, std::string_view separator) {
  const char* digits = letters == HexCase::Upper ? "0123456789ABCDEF" : "0123456789abcdef";
  std::string text;
  text.reserve(bytes.size() * (2 + separator.size()));
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (i > 0) text += separator;
    text += digits[bytes[i] >> 4];
    text += digits[bytes[i] & 0x0F];
  }
  return text;
}

}  // namespace host
