/*
 * Converts between UTF-16 units and bytes by shifting, so the result does not depend on the
 * machine's byte order; surrogates pass through unchecked.
 */
#include "host/util/utf16_bytes.h"

#include "host/errors/exceptions.h"

namespace host {

std::vector<uint8_t> Utf16LeBytes(std::u16string_view units) {
  std::vector<uint8_t> bytes;
  bytes.reserve(units.size() * 2);
  for (char16_t unit : units) {
    bytes.push_back(static_cast<uint8_t>(unit & 0xFF));
    bytes.push_back(static_cast<uint8_t>(unit >> 8));
  }
  return bytes;
}

std::u16string FromUtf16LeBytes(std::span<const uint8_t> bytes) {
  if (bytes.size() % 2 != 0) throw System::ArgumentException("The byte count must be even.", "bytes");
  std::u16string units(bytes.size() / 2, u'\0');
  for (size_t i = 0; i < units.size(); ++i) {
    // The bytes 0x34 0x12 give the unit 0x1234.
    units[i] = static_cast<char16_t>(bytes[2 * i] | (bytes[2 * i + 1] << 8));
  }
  return units;
}

}  // namespace host
