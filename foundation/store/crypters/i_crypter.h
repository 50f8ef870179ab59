#pragma once

#include <string>
#include <string_view>

namespace Morvane::Persistency::Internal::Crypters {

// Scrambles the texts of the store's object path. Decrypt(Encrypt(t)) gives t back while
// the same password is in force.
class ICrypter {
 public:
  virtual ~ICrypter() = default;
  virtual void SetPassword(std::string_view password) = 0;
  virtual std::string Encrypt(std::string_view data) const = 0;
  virtual std::string Decrypt(std::string_view data) const = 0;
};

}  // namespace Morvane::Persistency::Internal::Crypters
