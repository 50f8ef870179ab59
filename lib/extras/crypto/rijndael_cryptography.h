#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Framework::Core {

// AES-CBC with PKCS#7 padding under a key derived from a pass phrase by PBKDF2-HMAC-SHA1.
// Every output carries its own fresh IV: [IV length][IV][ciphertext].
//
// There is no built-in salt or pass phrase: both are settings the deployment writes, and
// nothing encrypts until they are. A refused or failed setter changes nothing. The output carries no MAC, so it hides data but does
// not prove it unchanged; every failure to decrypt reads the same, so a caller cannot
// learn why one input failed where another did not.
class RijndaelCryptography {
 public:
  static const std::vector<int16_t> ValidKeySize;
  static constexpr int32_t kDefaultKeyIteration = 100000;
  // Any count above zero is accepted; one below this is logged as weak.
  static constexpr int32_t kWarnBelowKeyIteration = 10000;

  RijndaelCryptography() = default;
  ~RijndaelCryptography();
  RijndaelCryptography(const RijndaelCryptography&) = delete;
  RijndaelCryptography& operator=(const RijndaelCryptography&) = delete;

  const std::string& PassPhrase() const { return passPhrase_; }
  // An empty pass phrase is refused.
  void SetPassPhrase(const std::string& value);
  std::string Salt() const { return std::string(salt_.begin(), salt_.end()); }
  // Written as the text's ASCII bytes, one '?' for each character outside ASCII; an empty
  // salt is refused.
  void SetSalt(const std::string& value);
  int32_t KeyIteration() const { return keyIteration_; }
  void SetKeyIteration(int32_t value);
  int16_t KeySize() const { return keySize_; }
  void SetKeySize(int16_t value);
  // Bytes of the derived key; 0 until both pass phrase and salt are set.
  int DerivedKeyBytes() const { return static_cast<int>(key_.size()); }

  std::vector<uint8_t> Encrypt(const std::vector<uint8_t>& textBytes) const;
  std::vector<uint8_t> Decrypt(const std::vector<uint8_t>& cipherTextBytes) const;

 private:
  template <class Field, class Value>
  void Apply(Field& field, Value value);
  void DeriveKey();
  void RequireKey() const;

  std::vector<uint8_t> salt_;
  std::vector<uint8_t> key_;
  int32_t keyIteration_ = kDefaultKeyIteration;
  int16_t keySize_ = 128;
  std::string passPhrase_;
};

}  // namespace Framework::Core
