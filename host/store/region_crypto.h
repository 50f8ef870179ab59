#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace host {

// A region's AES-256 key. It cannot be copied, so exactly one buffer holds it, and that
// buffer is wiped when the key goes.
class RegionKey {
 public:
  static constexpr size_t kSize = 32;
  RegionKey() = default;
  ~RegionKey();
  RegionKey(const RegionKey&) = delete;
  RegionKey& operator=(const RegionKey&) = delete;

  // PBKDF2-HMAC-SHA256 of the password over the salt.
  bool Derive(std::string_view password, std::string_view salt, uint32_t iterations);
  const unsigned char* Bytes() const { return bytes_.data(); }

 private:
  std::array<unsigned char, kSize> bytes_{};
};

namespace region_crypto {

constexpr size_t kSaltSize = 16;
constexpr size_t kNonceSize = 12;
constexpr size_t kTagSize = 16;

// Random bytes from the operating system's generator; empty when it fails.
std::string RandomBytes(size_t count);

// AES-256-GCM with a fresh random nonce: nonce, ciphertext and tag in one string. The
// associated data is authenticated but not stored; opening needs the same bytes.
std::optional<std::string> Seal(const RegionKey& key, std::string_view associatedData,
                                std::string_view plaintext);
// Empty when the sealed bytes were changed, belong to other associated data or to
// another key.
std::optional<std::string> Open(const RegionKey& key, std::string_view associatedData,
                                std::string_view sealed);

// SHA-256, for the checksum of a region's header.
std::string Sha256(std::string_view bytes);

}  // namespace region_crypto
}  // namespace host
