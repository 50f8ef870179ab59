#include "lib/extras/scramblers/scramblers.h"

#include <openssl/evp.h>

#include "host/errors/exceptions.h"
#include "lib/extras/storage/binary_storage.h"

namespace Morvane::Library::Encryption {
namespace {

void RequirePassword(std::u16string_view password) {
  if (password.empty()) throw System::ArgumentException("The password must not be empty.", "password");
}

}  // namespace

std::vector<uint8_t> BinaryXorCrypter::Encrypt(std::span<const uint8_t> input, std::u16string_view password) {
  return encryptDecrypt(input, password);
}

std::vector<uint8_t> BinaryXorCrypter::Decrypt(std::span<const uint8_t> data, std::u16string_view password) {
  return encryptDecrypt(data, password);
}

std::vector<uint8_t> BinaryXorCrypter::encryptDecrypt(std::span<const uint8_t> input, std::u16string_view password) {
  RequirePassword(password);
  const std::vector<uint8_t> key = Storage::BinaryStringConverter::GetBytes(password);
  std::vector<uint8_t> output(input.size());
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
  RequirePassword(password);
  std::u16string output(input.size(), u'\0');
  for (size_t i = 0; i < input.size(); ++i) {
    output[i] = static_cast<char16_t>(input[i] ^ password[i % password.size()]);
  }
  return output;
}

std::array<uint8_t, 16> Md5Checksum::GetHashBytes(std::span<const uint8_t> bytesToEncrypt) {
  std::array<uint8_t, 16> digest{};
  unsigned int length = 0;
  if (EVP_Digest(bytesToEncrypt.data(), bytesToEncrypt.size(), digest.data(), &length, EVP_md5(), nullptr) != 1 ||
      length != digest.size()) {
    throw System::InvalidOperationException("MD5 digest failed");
  }
  return digest;
}

std::string Md5Checksum::GetHashString(std::string_view stringToEncrypt) {
  static constexpr char kDigits[] = "0123456789abcdef";
  const auto digest = GetHashBytes(
      std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(stringToEncrypt.data()), stringToEncrypt.size()));
  std::string text;
  text.reserve(32);
  for (uint8_t byte : digest) {
    text += kDigits[byte >> 4];
    text += kDigits[byte & 0x0F];
  }
  return text;
}

}  // namespace Morvane::Library::Encryption
