/*
 * Turns text into base64 of its password-XORed UTF-16 units and back. Both directions share
 * EncryptDecrypt, since XOR with the same unit twice restores the original; Decrypt undoes the
 * steps of Encrypt in reverse order.
 */
#include "foundation/store/crypters/xor_crypter.h"

#include <stdexcept>
#include <vector>

#include "host/errors/exceptions.h"
#include "foundation/store/text_encoding.h"

namespace Morvane::Persistency::Internal::Crypters {

void XorCrypter::SetPassword(std::string_view password) {
  std::u16string units = Utf8ToUtf16(password);
  if (units.empty()) throw System::ArgumentException("The scrambler password must not be empty");
  _password = std::move(units);
}

void XorCrypter::EncryptDecrypt(std::u16string& units) const {
  // An empty password would make the modulo below divide by zero.
  if (_password.empty()) throw std::logic_error("The scrambler has no password");
  for (size_t i = 0; i < units.size(); ++i) units[i] = static_cast<char16_t>(units[i] ^ _password[i % _password.size()]);
}

std::string XorCrypter::Encrypt(std::string_view data) const {
  std::u16string units = Utf8ToUtf16(data);
  EncryptDecrypt(units);
  std::vector<uint8_t> bytes;
  bytes.reserve(units.size() * 2);
  // Low byte first, whatever the machine's byte order: 'A' (0x41) under password unit 'B' (0x42)
  // gives 0x0003, bytes 03 00, text AwA=.
  for (char16_t unit : units) {
    bytes.push_back(static_cast<uint8_t>(unit & 0xFF));
    bytes.push_back(static_cast<uint8_t>(unit >> 8));
  }
  return Base64Encode(bytes);
}

std::string XorCrypter::Decrypt(std::string_view data) const {
  const std::vector<uint8_t> bytes = Base64Decode(data);
  // Two bytes make one unit, so an odd count cannot come from Encrypt.
  if (bytes.size() % 2 != 0) throw std::invalid_argument("scrambled text has an odd number of bytes");
  std::u16string units(bytes.size() / 2, u'\0');
  for (size_t i = 0; i < units.size(); ++i) {
    units[i] = static_cast<char16_t>(bytes[2 * i] | (bytes[2 * i + 1] << 8));
  }
  EncryptDecrypt(units);
  return Utf16ToUtf8(units);
}

}  // namespace Morvane::Persistency::Internal::Crypters
