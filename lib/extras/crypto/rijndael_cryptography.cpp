/*
 * Encrypts and decrypts byte arrays with AES in CBC mode, using a key derived from a pass phrase
 * and a salt by PBKDF2 with HMAC-SHA1. The setters store a setting and derive the key again
 * through Apply, and Encrypt and Decrypt throw until a key exists. An encrypted array holds one
 * byte with the IV length, the 16-byte IV and then the padded cipher text. The key settings are
 * not stored in it, so the reader must use the same pass phrase, salt, iteration count and key
 * size.
 */
#include "lib/extras/crypto/rijndael_cryptography.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <memory>
#include <string_view>

#include "host/errors/exceptions.h"
#include "host/log/log.h"

namespace Framework::Core {
namespace {

constexpr int kBlockBytes = 16;

// SetKeySize admits 128, 192 and 256 bits, so the default case stands for a key of 32 bytes.
const EVP_CIPHER* CipherFor(size_t keyBytes) {
  switch (keyBytes) {
    case 16: return EVP_aes_128_cbc();
    case 24: return EVP_aes_192_cbc();
    default: return EVP_aes_256_cbc();
  }
}

struct ContextDeleter {
  void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};
using Context = std::unique_ptr<EVP_CIPHER_CTX, ContextDeleter>;

Context NewContext() {
  Context context(EVP_CIPHER_CTX_new());
  if (!context) throw System::CryptographicException("The cipher could not be set up.");
  return context;
}

System::CryptographicException DecryptFailure() {
  return System::CryptographicException("The data could not be decrypted.");
}

// The ASCII bytes of a UTF-8 text: a character outside ASCII becomes one '?', however
// many bytes it takes, and so does each ill-formed piece.
std::vector<uint8_t> AsciiBytes(std::string_view text) {
  std::vector<uint8_t> bytes;
  bytes.reserve(text.size());
  const auto* units = reinterpret_cast<const uint8_t*>(text.data());
  const auto length = static_cast<int32_t>(text.size());
  for (int32_t i = 0; i < length;) {
    UChar32 character = 0;
    // U8_NEXT moves i past a whole character or ill-formed piece and gives a negative value for
    // the latter. The bytes 6E C3 A9 become 'n' and one '?'. A change to this mapping would change
    // the keys derived from such salts.
    U8_NEXT(units, i, length, character);
    bytes.push_back(character >= 0 && character < 0x80 ? static_cast<uint8_t>(character) : uint8_t{'?'});
  }
  return bytes;
}

void Wipe(std::vector<uint8_t>& bytes) {
  // OPENSSL_cleanse is used because a plain memset on memory about to be freed may be optimized
  // away.
  if (!bytes.empty()) OPENSSL_cleanse(bytes.data(), bytes.size());
}

}  // namespace

const std::vector<int16_t> RijndaelCryptography::ValidKeySize{128, 192, 256};

RijndaelCryptography::~RijndaelCryptography() { Wipe(key_); }

template <class Field, class Value>
void RijndaelCryptography::Apply(Field& field, Value value) {
  // A setter that fails changes nothing: the settings and the key always agree.
  Field previous = std::move(field);
  field = std::move(value);
  try {
    // DeriveKey replaces key_ only after it has succeeded, so on failure putting the field back is
    // enough.
    DeriveKey();
  } catch (...) {
    field = std::move(previous);
    throw;
  }
}

void RijndaelCryptography::SetPassPhrase(const std::string& value) {
  if (value.empty()) throw System::ArgumentException("The pass phrase must not be empty", "value");
  Apply(passPhrase_, value);
}

void RijndaelCryptography::SetSalt(const std::string& value) {
  if (value.empty()) throw System::ArgumentException("The salt must not be empty", "value");
  Apply(salt_, AsciiBytes(value));
}

void RijndaelCryptography::SetKeyIteration(int32_t value) {
  if (value <= 0) throw System::ArgumentException("Iteration must be greater than zero", "value");
  // Data made with few rounds must stay readable, but fewer rounds make a guessed pass
  // phrase cheap to check.
  if (value < kWarnBelowKeyIteration) {
    host::Log::Warning("RijndaelCryptography: " + std::to_string(value) + " key iterations are below " +
                       std::to_string(kWarnBelowKeyIteration) + "; a guessed pass phrase is cheap to check");
  }
  // Once the pass phrase and salt are set, each setter call runs the full derivation; writing the
  // iteration count and key size before them avoids repeated work.
  Apply(keyIteration_, value);
}

void RijndaelCryptography::SetKeySize(int16_t value) {
  if (std::find(ValidKeySize.begin(), ValidKeySize.end(), value) == ValidKeySize.end()) {
    throw System::ArgumentException("Invalid key size", "value");
  }
  Apply(keySize_, value);
}

void RijndaelCryptography::DeriveKey() {
  // Until both settings are written there is nothing to derive from.
  if (passPhrase_.empty() || salt_.empty()) return;
  std::vector<uint8_t> key(static_cast<size_t>(keySize_ / 8));
  if (PKCS5_PBKDF2_HMAC(passPhrase_.data(), static_cast<int>(passPhrase_.size()), salt_.data(),
                        static_cast<int>(salt_.size()), keyIteration_, EVP_sha1(), static_cast<int>(key.size()),
                        key.data()) != 1) {
    Wipe(key);
    throw System::CryptographicException("The key could not be derived.");
  }
  // The move below releases the old key's memory without clearing it, so the old bytes are wiped
  // first.
  Wipe(key_);
  key_ = std::move(key);
}

void RijndaelCryptography::RequireKey() const {
  if (key_.empty()) throw System::InvalidOperationException("No key: write the pass phrase and the salt first.");
}

std::vector<uint8_t> RijndaelCryptography::Encrypt(const std::vector<uint8_t>& textBytes) const {
  RequireKey();
  // Room for the length byte, the IV, the text and up to one block of padding. A text of 20 bytes
  // reserves 53 and ends as 1 + 16 + 32 = 49; an empty text still yields one block, 33 in all.
  std::vector<uint8_t> out(1 + kBlockBytes + textBytes.size() + kBlockBytes);
  out[0] = kBlockBytes;
  uint8_t* iv = out.data() + 1;
  // A fresh IV for each call makes equal texts encrypt differently; it need not be secret, so it
  // travels in front of the cipher text.
  if (RAND_bytes(iv, kBlockBytes) != 1) throw System::CryptographicException("No random bytes for the IV.");

  Context context = NewContext();
  uint8_t* cipher = iv + kBlockBytes;
  int written = 0;
  int last = 0;
  if (EVP_EncryptInit_ex(context.get(), CipherFor(key_.size()), nullptr, key_.data(), iv) != 1 ||
      EVP_EncryptUpdate(context.get(), cipher, &written, textBytes.data(), static_cast<int>(textBytes.size())) != 1 ||
      EVP_EncryptFinal_ex(context.get(), cipher + written, &last) != 1) {
    throw System::CryptographicException("The data could not be encrypted.");
  }
  out.resize(static_cast<size_t>(1 + kBlockBytes + written + last));
  return out;
}

std::vector<uint8_t> RijndaelCryptography::Decrypt(const std::vector<uint8_t>& cipherTextBytes) const {
  RequireKey();
  // The layout is checked before anything is read from it.
  const size_t size = cipherTextBytes.size();
  // The size test comes first so that an empty array is never indexed. The least size is 33, the
  // length byte, the IV and one block; a size of 40 fails because 23 is not a multiple of 16.
  if (size < 1 + 2 * kBlockBytes || cipherTextBytes[0] != kBlockBytes || (size - 1 - kBlockBytes) % kBlockBytes != 0) {
    throw DecryptFailure();
  }
  const uint8_t* iv = cipherTextBytes.data() + 1;
  const uint8_t* cipher = iv + kBlockBytes;
  const int cipherBytes = static_cast<int>(size - 1 - kBlockBytes);

  Context context = NewContext();
  // The extra block is there because EVP_DecryptUpdate may need up to one block more room than its
  // input.
  std::vector<uint8_t> plain(static_cast<size_t>(cipherBytes) + kBlockBytes);
  int written = 0;
  int last = 0;
  if (EVP_DecryptInit_ex(context.get(), CipherFor(key_.size()), nullptr, key_.data(), iv) != 1 ||
      EVP_DecryptUpdate(context.get(), plain.data(), &written, cipher, cipherBytes) != 1 ||
      EVP_DecryptFinal_ex(context.get(), plain.data() + written, &last) != 1) {
    // An earlier step may already have written part of the plain text before the final one failed.
    Wipe(plain);
    throw DecryptFailure();
  }
  // Cuts off the padding: for a 20-byte text in 32 cipher bytes, the update gives 16 and the final
  // step 4.
  plain.resize(static_cast<size_t>(written + last));
  return plain;
}

}  // namespace Framework::Core
