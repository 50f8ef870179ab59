/*
 * Converts text to and from UTF-16 bytes, strips a UTF-8 byte order mark, and produces MD5 text.
 */
#include "lib/extras/helpers/text_helpers.h"

#include "foundation/store/text_encoding.h"
#include "host/errors/exceptions.h"
#include "host/util/hex_text.h"
#include "host/util/md5.h"
#include "host/util/utf16_bytes.h"

namespace Framework::Helpers {

// Each UTF-16 code unit takes two bytes, low byte first, so "A" becomes 41 00; GetString reverses
// this.
std::vector<uint8_t> StringHelper::GetBytes(std::string_view str) {
  return host::Utf16LeBytes(Morvane::Persistency::Internal::Utf8ToUtf16(str));
}

std::string StringHelper::GetString(const std::vector<uint8_t>& bytes) {
  return Morvane::Persistency::Internal::Utf16ToUtf8(host::FromUtf16LeBytes(bytes));
}

bool StringHelper::HasUtf8Bom(const std::vector<uint8_t>* data) {
  // The null and size tests must precede the indexing.
  return data != nullptr && data->size() >= 3 && (*data)[0] == 0xEF && (*data)[1] == 0xBB && (*data)[2] == 0xBF;
}

std::vector<uint8_t> StringHelper::RemoveUtf8Bom(const std::vector<uint8_t>& data) {
  if (!HasUtf8Bom(&data)) return data;
  // One mark is removed; input of just those three bytes gives an empty result.
  return std::vector<uint8_t>(data.begin() + 3, data.end());
}

std::string HashHelper::ComputeMD5Hash(std::string_view text) {
  // Hashes the bytes of text as passed, not the UTF-16 form from GetBytes.
  const auto digest = host::Md5(text);
  if (!digest) throw System::InvalidOperationException("MD5 is not available.");
  return host::HexText(*digest, host::HexCase::Upper, "-");
}

}  // namespace Framework::Helpers
