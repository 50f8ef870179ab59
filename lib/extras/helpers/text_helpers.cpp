#include "lib/extras/helpers/text_helpers.h"

#include "foundation/store/text_encoding.h"
#include "host/errors/exceptions.h"
#include "host/util/hex_text.h"
#include "host/util/md5.h"

namespace Framework::Helpers {

std::vector<uint8_t> StringHelper::GetBytes(std::string_view str) {
  const std::u16string units = Morvane::Persistency::Internal::Utf8ToUtf16(str);
  std::vector<uint8_t> bytes;
  bytes.reserve(units.size() * 2);
  for (char16_t unit : units) {
    bytes.push_back(static_cast<uint8_t>(unit & 0xFF));
    bytes.push_back(static_cast<uint8_t>(unit >> 8));
  }
  return bytes;
}

std::string StringHelper::GetString(const std::vector<uint8_t>& bytes) {
  if (bytes.size() % 2 != 0) throw System::ArgumentException("The byte count must be even.", "bytes");
  std::u16string units(bytes.size() / 2, u'\0');
  for (size_t i = 0; i < units.size(); ++i) {
    units[i] = static_cast<char16_t>(bytes[2 * i] | (bytes[2 * i + 1] << 8));
  }
  return Morvane::Persistency::Internal::Utf16ToUtf8(units);
}

bool StringHelper::HasUtf8Bom(const std::vector<uint8_t>* data) {
  return data != nullptr && data->size() >= 3 && (*data)[0] == 0xEF && (*data)[1] == 0xBB && (*data)[2] == 0xBF;
}

std::vector<uint8_t> StringHelper::RemoveUtf8Bom(const std::vector<uint8_t>& data) {
  if (!HasUtf8Bom(&data)) return data;
  return std::vector<uint8_t>(data.begin() + 3, data.end());
}

std::string HashHelper::ComputeMD5Hash(std::string_view text) {
  const auto digest = host::Md5(text);
  if (!digest) throw System::InvalidOperationException("MD5 is not available.");
  return host::HexText(*digest, host::HexCase::Upper, "-");
}

}  // namespace Framework::Helpers
