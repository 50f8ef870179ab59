/*
 * Computes MD5 through OpenSSL's one-shot EVP_Digest; the text overload views its characters as
 * bytes and forwards them, so equal bytes give equal digests.
 */
#include "host/util/md5.h"

#include <openssl/evp.h>

namespace host {

std::optional<Md5Digest> Md5(std::span<const unsigned char> bytes) {
  Md5Digest digest{};
  unsigned int length = 0;
  if (EVP_Digest(bytes.data(), bytes.size(), digest.data(), &length, EVP_md5(), nullptr) != 1 ||
      length != digest.size()) {
    return std::nullopt;
  }
  return digest;
}

std::optional<Md5Digest> Md5(std::string_view text) {
  return Md5(std::span<const unsigned char>(reinterpret_cast<const unsigned char*>(text.data()), text.size()));
}

}  // namespace host
