/*
 * Turns a password into a region's key and uses that key to encrypt and decrypt single values
 * through OpenSSL's EVP calls. RegionStore derives the key when a region is created, from the salt
 * and iteration count of its header, then hands it to Seal for writes and to Open for checks and
 * reads. Nonce and tag travel inside the sealed string, so Open needs just the key and the same
 * associated data. A failed OpenSSL call comes back as false, nullopt or an empty string, and the
 * caller does the reporting.
 */
#include "host/store/region_crypto.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <climits>
#include <memory>

namespace host {
namespace {

struct CipherContextFree {
  void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};
using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, CipherContextFree>;

const unsigned char* Unsigned(std::string_view bytes) {
  return reinterpret_cast<const unsigned char*>(bytes.data());
}

unsigned char* Unsigned(std::string& bytes) {
  return reinterpret_cast<unsigned char*>(bytes.data());
}

// OpenSSL takes these lengths as int, so a larger size would turn negative or be cut short in the
// cast.
bool FitsInt(size_t size) { return size <= static_cast<size_t>(INT_MAX); }

}  // namespace

// A plain memset on a dying object may be optimised away; OPENSSL_cleanse is not.
RegionKey::~RegionKey() { OPENSSL_cleanse(bytes_.data(), bytes_.size()); }

bool RegionKey::Derive(std::string_view password, std::string_view salt, uint32_t iterations) {
  if (!FitsInt(password.size()) || !FitsInt(salt.size()) || iterations == 0 ||
      iterations > static_cast<uint32_t>(INT_MAX)) {
    return false;
  }
  return PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()), Unsigned(salt),
                           static_cast<int>(salt.size()), static_cast<int>(iterations),
                           EVP_sha256(), static_cast<int>(bytes_.size()), bytes_.data()) == 1;
}

namespace region_crypto {

std::string RandomBytes(size_t count) {
  std::string bytes(count, '\0');
  // A count of 0 gives an empty string too, so empty means failure just for positive counts.
  if (!FitsInt(count) || RAND_bytes(Unsigned(bytes), static_cast<int>(count)) != 1) return {};
  return bytes;
}

std::optional<std::string> Seal(const RegionKey& key, std::string_view associatedData,
                                std::string_view plaintext) {
  if (!FitsInt(associatedData.size()) || !FitsInt(plaintext.size())) return std::nullopt;
  std::string nonce = RandomBytes(kNonceSize);
  CipherContext context(EVP_CIPHER_CTX_new());
  if (nonce.empty() || !context) return std::nullopt;

  std::string sealed = nonce;
  // GCM ciphertext is as long as its plaintext: 5 bytes of plaintext make 12 + 5 + 16 = 33, with
  // ciphertext at 12 and the tag at 17.
  sealed.resize(kNonceSize + plaintext.size() + kTagSize);
  unsigned char* out = Unsigned(sealed) + kNonceSize;
  int length = 0;
  int finalLength = 0;
  // The order matters: the update with a null output feeds the associated data and must precede
  // the plaintext, and the tag exists only after the final call. No nonce length is set because 12
  // bytes is GCM's default.
  bool ok = EVP_EncryptInit_ex(context.get(), EVP_aes_256_gcm(), nullptr, key.Bytes(),
                               Unsigned(nonce)) == 1 &&
            EVP_EncryptUpdate(context.get(), nullptr, &length, Unsigned(associatedData),
                              static_cast<int>(associatedData.size())) == 1 &&
            EVP_EncryptUpdate(context.get(), out, &length, Unsigned(plaintext),
                              static_cast<int>(plaintext.size())) == 1 &&
            EVP_EncryptFinal_ex(context.get(), out + length, &finalLength) == 1 &&
            EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_GET_TAG, static_cast<int>(kTagSize),
                                out + plaintext.size()) == 1;
  if (!ok) return std::nullopt;
  return sealed;
}

std::optional<std::string> Open(const RegionKey& key, std::string_view associatedData,
                                std::string_view sealed) {
  // At least 12 + 16 = 28 bytes are needed, or the subtraction below would wrap around; exactly 28
  // is a sealed empty plaintext.
  if (sealed.size() < kNonceSize + kTagSize || !FitsInt(sealed.size()) ||
      !FitsInt(associatedData.size())) {
    return std::nullopt;
  }
  std::string_view nonce = sealed.substr(0, kNonceSize);
  std::string_view ciphertext = sealed.substr(kNonceSize, sealed.size() - kNonceSize - kTagSize);
  // OpenSSL's control call takes a non-const pointer even when it only reads the tag.
  std::string tag(sealed.substr(sealed.size() - kTagSize));
  CipherContext context(EVP_CIPHER_CTX_new());
  if (!context) return std::nullopt;

  std::string plaintext(ciphertext.size(), '\0');
  int length = 0;
  int finalLength = 0;
  // The final call compares the tag, so the tag must be set before it.
  bool ok = EVP_DecryptInit_ex(context.get(), EVP_aes_256_gcm(), nullptr, key.Bytes(),
                               Unsigned(nonce)) == 1 &&
            EVP_DecryptUpdate(context.get(), nullptr, &length, Unsigned(associatedData),
                              static_cast<int>(associatedData.size())) == 1 &&
            EVP_DecryptUpdate(context.get(), Unsigned(plaintext), &length, Unsigned(ciphertext),
                              static_cast<int>(ciphertext.size())) == 1 &&
            EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_SET_TAG, static_cast<int>(kTagSize),
                                tag.data()) == 1 &&
            EVP_DecryptFinal_ex(context.get(), Unsigned(plaintext) + length, &finalLength) == 1;
  // The buffer already holds decrypted bytes when the tag check fails, so they must be dropped
  // here.
  if (!ok) return std::nullopt;
  return plaintext;
}

std::string Sha256(std::string_view bytes) {
  std::string digest(EVP_MAX_MD_SIZE, '\0');
  unsigned int size = 0;
  if (EVP_Digest(bytes.data(), bytes.size(), Unsigned(digest), &size, EVP_sha256(), nullptr) != 1) {
    return {};
  }
  // The buffer starts at OpenSSL's largest digest size and shrinks to the 32 bytes SHA-256 wrote.
  digest.resize(size);
  return digest;
}

}  // namespace region_crypto
}  // namespace host
