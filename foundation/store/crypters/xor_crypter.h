#pragma once

#include <string>

#include "foundation/store/crypters/i_crypter.h"

namespace Morvane::Persistency::Internal::Crypters {

// A repeating-key XOR over the text's UTF-16 units: obfuscation against casual edits of
// the preferences file, not encryption. Unit i of the text is XORed with password unit
// (i mod password length), exactly as stored data has always been scrambled. The result
// can hold U+0000 or half a surrogate pair, which a UTF-8 store cannot keep, so Encrypt
// gives the scrambled units as base64 (little-endian byte pairs) and Decrypt expects that
// form; anything else fails with std::invalid_argument.
class XorCrypter : public ICrypter {
 public:
  // An empty password fails with System::ArgumentException and keeps the previous one.
  void SetPassword(std::string_view password) override;
  // Fail with std::logic_error while no password is set.
  std::string Encrypt(std::string_view data) const override;
  std::string Decrypt(std::string_view data) const override;

 private:
  void EncryptDecrypt(std::u16string& units) const;

  std::u16string _password;
};

}  // namespace Morvane::Persistency::Internal::Crypters
