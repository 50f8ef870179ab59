#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Morvane::Library::Encryption {

// Repeating-key XOR over bytes, its own inverse. Obfuscation only: the key repeats and,
// with a password of characters below 256, every second key byte is zero, so odd bytes
// pass through unchanged. Use a real cipher for anything secret. An empty password
// fails with System::ArgumentException, except on an empty input, which gives an empty output.
class BinaryXorCrypter {
 public:
  static std::vector<uint8_t> Encrypt(std::span<const uint8_t> input, std::u16string_view password);
  static std::vector<uint8_t> Decrypt(std::span<const uint8_t> data, std::u16string_view password);

 private:
  static std::vector<uint8_t> encryptDecrypt(std::span<const uint8_t> input, std::u16string_view password);
};

// The same over a text's UTF-16 code units; the result may hold any 16-bit values,
// lone surrogate halves and U+0000 included, so it stays in UTF-16.
class StringXorCrypter {
 public:
  static std::u16string Encrypt(std::u16string_view data, std::u16string_view key);
  static std::u16string Decrypt(std::u16string_view data, std::u16string_view key);

 private:
  static std::u16string encryptDecrypt(std::u16string_view input, std::u16string_view password);
};

// A checksum against accidental damage, not a defence against anyone who means harm.
class Md5Checksum {
 public:
  Md5Checksum() = delete;
  static std::array<uint8_t, 16> GetHashBytes(std::span<const uint8_t> bytesToEncrypt);
  // Of the text's UTF-8 bytes; 32 lower-case hexadecimal digits.
  static std::string GetHashString(std::string_view stringToEncrypt);
};

}  // namespace Morvane::Library::Encryption
