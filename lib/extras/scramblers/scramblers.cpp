/*
 * Scrambles bytes or UTF-16 text with a password, and computes MD5 digests as raw bytes or
 * hexadecimal text. Both directions of a crypter run through one private routine, because XOR with
 * the same key a second time restores the input. Nothing is kept between calls, so the same
 * password must be supplied again to unscramble.
 */
#include "lib/extras/scramblers/scramblers.h"

#include "host/errors/exceptions.h"
#include "host/util/hex_text.h"
#include "host/util/md5.h"
#include "lib/extras/storage/binary_storage.h"

namespace Morvane::Library::Encryption {
namespace {

// Only a non-empty input needs a key byte: nothing at all scrambles to nothing, whatever
// the password.
template <class Input>
void RequirePassword(const Input& input, std::u16string_view password) {
  // Must run before the XOR loops, where an empty password would make the index calculation divide
  // by zero.
  if (!input.empty() && password.empty()) {
    throw System::ArgumentException("The password must not be empty.", "password");
  }
}

}  // namespace

std::vector<uint8_t> BinaryXorCrypter::Encrypt(std::span<const uint8_t> input, std::u16string_view password) {
  return encryptDecrypt(input, password);
}

std::vector<uint8_t> BinaryXorCrypter::Decrypt(std::span<const uint8_t> data, std::u16string_view password) {
  return encryptDecrypt(data, password);
}

std::vector<uint8_t> BinaryXorCrypter::encryptDecrypt(std::span<const uint8_t> input, std::u16string_view password) {
  RequirePassword(input, password);
  const std::vector<uint8_t> key = Storage::BinaryStringConverter::GetBytes(password);
  std::vector<uint8_t> output(input.size());
  // Position i uses key byte i modulo the key length: with a 4-byte key, input byte 5 meets key
  // byte 1.
  for (size_t i = 0; i < input.size(); ++i) output[i] = input[i] ^ key[i % key.size()];
  return output;
}

std::u16string StringXorCrypter::Encrypt(std::u16string_view data, std::u16string_view key) {
  return encryptDecrypt(data, key);
}

std::u16string StringXorCrypter::Decrypt(std::u16string_view data, std::u16string_view key) {
  return encryptDecrypt(data, key);
}

std::u16string StringXorCrypter::encryptDecrypt(std::u16string_view input, std::u16string_view password) {
  RequirePassword(input, password);
  std::u16string output(input.size(), u'\0');
  for (size_t i = 0; i < input.size(); ++i) {
    // The XOR is computed as int, hence the cast back. For example, 0x41 with key unit 0x6B gives
    // 0x2A, and 0x2A with 0x6B gives 0x41 again.
    output[i] = static_cast<char16_t>(input[i] ^ password[i % password.size()]);
  }
  return output;
}

std::array<uint8_t, 16> Md5Checksum::GetHashBytes(std::span<const uint8_t> bytesToEncrypt) {
  const auto digest = host::Md5(bytesToEncrypt);
  if (!digest) throw System::InvalidOperationException("MD5 digest failed");
  return *digest;
}

std::string Md5Checksum::GetHashString(std::string_view stringToEncrypt) {
  // The view's own length is passed, so embedded zero bytes are hashed too.
  const auto digest = GetHashBytes(
      std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(stringToEncrypt.data()), stringToEncrypt.size()));
  return host::HexText(digest, host::HexCase::Lower);
}

}  // namespace Morvane::Library::Encryption
