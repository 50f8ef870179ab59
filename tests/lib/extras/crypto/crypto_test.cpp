#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "host/errors/exceptions.h"
#include "lib/extras/crypto/rijndael_cryptography.h"

namespace Framework::Core {
namespace {

using Bytes = std::vector<uint8_t>;

void Configure(RijndaelCryptography& crypto, const std::string& passPhrase = "correct horse") {
  crypto.SetSalt("0123456789abcdef");
  crypto.SetPassPhrase(passPhrase);
}

TEST(RijndaelCryptographyTest, RoundTripsWithAFreshIvEachTime) {
  RijndaelCryptography crypto;
  Configure(crypto);
  const Bytes text{'s', 'e', 'c', 'r', 'e', 't'};
  const Bytes first = crypto.Encrypt(text);
  const Bytes second = crypto.Encrypt(text);
  EXPECT_NE(first, second);
  EXPECT_EQ(crypto.Decrypt(first), text);
  EXPECT_EQ(crypto.Decrypt(second), text);

  RijndaelCryptography other;
  Configure(other);
  EXPECT_EQ(other.Decrypt(first), text);
}

TEST(RijndaelCryptographyTest, OutputLengths) {
  RijndaelCryptography crypto;
  Configure(crypto);
  struct Case {
    size_t input;
    size_t output;
  };
  for (const Case& c : {Case{0, 33}, Case{10, 33}, Case{16, 49}}) {
    const Bytes out = crypto.Encrypt(Bytes(c.input, 7));
    EXPECT_EQ(out.size(), c.output) << c.input;
    EXPECT_EQ(out[0], 16);
    EXPECT_EQ(crypto.Decrypt(out), Bytes(c.input, 7));
  }
}

TEST(RijndaelCryptographyTest, WrongPassPhraseAndDamagedInputsFailCleanly) {
  RijndaelCryptography crypto;
  Configure(crypto);
  const Bytes text(20, 1);
  const Bytes sealed = crypto.Encrypt(text);

  RijndaelCryptography wrong;
  Configure(wrong, "wrong horse");
  try {
    EXPECT_NE(wrong.Decrypt(sealed), text);
  } catch (const System::CryptographicException&) {
  }

  Bytes badLength = sealed;
  badLength[0] = 200;
  Bytes ragged = sealed;
  ragged.pop_back();
  for (const Bytes& damaged : {Bytes{}, Bytes{16}, Bytes(20, 16), badLength, ragged}) {
    EXPECT_THROW(crypto.Decrypt(damaged), System::CryptographicException) << damaged.size();
  }
}

TEST(RijndaelCryptographyTest, SettingsAreCheckedAndNothingWorksWithoutThem) {
  RijndaelCryptography crypto;
  EXPECT_THROW(crypto.Encrypt({1}), System::InvalidOperationException);
  EXPECT_THROW(crypto.SetPassPhrase(""), System::ArgumentException);
  crypto.SetPassPhrase("phrase");
  EXPECT_EQ(crypto.DerivedKeyBytes(), 0);
  EXPECT_THROW(crypto.SetSalt(""), System::ArgumentException);
  crypto.SetSalt("pepper and salt!");
  EXPECT_EQ(crypto.Salt(), "pepper and salt!");
  EXPECT_EQ(crypto.DerivedKeyBytes(), 16);

  crypto.SetKeySize(192);
  EXPECT_EQ(crypto.DerivedKeyBytes(), 24);
  try {
    crypto.SetKeySize(100);
    FAIL();
  } catch (const System::ArgumentException& e) {
    EXPECT_STREQ(e.what(), "Invalid key size");
    EXPECT_EQ(e.ParamName(), "value");
  }
  EXPECT_EQ(crypto.KeySize(), 192);

  EXPECT_EQ(crypto.KeyIteration(), 100000);
  try {
    crypto.SetKeyIteration(0);
    FAIL();
  } catch (const System::ArgumentException& e) {
    EXPECT_STREQ(e.what(), "Iteration must be greater than zero");
  }
  EXPECT_THROW(crypto.SetKeyIteration(1), System::ArgumentException);
  EXPECT_EQ(crypto.KeyIteration(), 100000);
}

}  // namespace
}  // namespace Framework::Core
