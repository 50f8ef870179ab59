/*
 * Exercises RijndaelCryptography by sealing and opening byte strings, by feeding it damaged input,
 * and by opening data sealed with other tools. Configure supplies the salt and pass phrase that
 * must both be set before a key exists; key size and iteration count have defaults and can be
 * changed before or after. Two objects with equal settings can read each other's output, because
 * the key depends on the settings and the IV travels with the data.
 */
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "host/errors/exceptions.h"
#include "host/log/log.h"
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
  // Equal text under an equal key must still differ, which only the new IV can bring about.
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
  // The sizes fit one length byte, a 16-byte IV and padded 16-byte blocks: 1 + 16 + 16 = 33 for 0
  // or 10 bytes. A full block of input gains a whole padding block, so 16 bytes give 1 + 16 + 32 =
  // 49.
  for (const Case& c : {Case{0, 33}, Case{10, 33}, Case{16, 49}}) {
    const Bytes out = crypto.Encrypt(Bytes(c.input, 7));
    EXPECT_EQ(out.size(), c.output) << c.input;
    // The first byte holds the IV length.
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
  // Both outcomes are accepted: a wrong key usually breaks the padding and throws, but random
  // bytes can happen to end in valid padding and then yield different text.
  try {
    EXPECT_NE(wrong.Decrypt(sealed), text);
  } catch (const System::CryptographicException&) {
  }

  Bytes badLength = sealed;
  badLength[0] = 200;
  Bytes ragged = sealed;
  ragged.pop_back();
  // In order: no length byte, a length with no IV behind it, an IV followed by only 3 bytes, a
  // claimed IV of 200 bytes in a 49-byte message, and ciphertext one byte short of a whole block.
  for (const Bytes& damaged : {Bytes{}, Bytes{16}, Bytes(20, 16), badLength, ragged}) {
    EXPECT_THROW(crypto.Decrypt(damaged), System::CryptographicException) << damaged.size();
  }
}

TEST(RijndaelCryptographyTest, SettingsAreCheckedAndNothingWorksWithoutThem) {
  RijndaelCryptography crypto;
  EXPECT_THROW(crypto.Encrypt({1}), System::InvalidOperationException);
  EXPECT_THROW(crypto.SetPassPhrase(""), System::ArgumentException);
  crypto.SetPassPhrase("phrase");
  // A pass phrase alone derives nothing; the key appears once the salt is there too.
  EXPECT_EQ(crypto.DerivedKeyBytes(), 0);
  EXPECT_THROW(crypto.SetSalt(""), System::ArgumentException);
  crypto.SetSalt("pepper and salt!");
  EXPECT_EQ(crypto.Salt(), "pepper and salt!");
  EXPECT_EQ(crypto.DerivedKeyBytes(), 16);

  crypto.SetKeySize(192);
  EXPECT_EQ(crypto.DerivedKeyBytes(), 24);
  // EXPECT_THROW could not look at the message and parameter name. FAIL returns from the test if
  // the setter accepts the value.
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
  EXPECT_EQ(crypto.KeyIteration(), 100000);
}

// Reads two digits per byte, so "ff" becomes 255; the text must have an even length and hold hex
// digits only.
Bytes FromHex(const std::string& hex) {
  Bytes bytes;
  for (size_t i = 0; i < hex.size(); i += 2) bytes.push_back(static_cast<uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
  return bytes;
}

TEST(RijndaelCryptographyTest, AnyPositiveIterationCountIsAcceptedAndALowOneIsLogged) {
  // Sealed elsewhere with one PBKDF2 round, the smallest count a writer may have used.
  const Bytes sealed = FromHex(
      "10000102030405060708090a0b0c0d0e0f391140f19d5c9c4a882ff0cf724270ea3194d3933cdd8ee8fd904e501d5535ad");
  RijndaelCryptography crypto;
  Configure(crypto);
  // The capture has to exist before the setter runs, since the setter writes the warning.
  host::LogCapture log;
  crypto.SetKeyIteration(1);
  EXPECT_EQ(crypto.KeyIteration(), 1);
  EXPECT_TRUE(log.Contains(host::LogLevel::Warning, "1 key iterations are below"));
  const std::string text = "made with one round";
  EXPECT_EQ(crypto.Decrypt(sealed), Bytes(text.begin(), text.end()));
  crypto.SetKeyIteration(RijndaelCryptography::kWarnBelowKeyIteration);
  // The threshold itself is not below the limit, so the count stays at one.
  EXPECT_EQ(log.Count(host::LogLevel::Warning), 1u);
}

// An outside vector (PBKDF2-HMAC-SHA1 and AES-128-CBC by another tool): the salt "sölt😀"
// is the five ASCII bytes "s?lt?", one '?' per character whatever its UTF-8 length, and
// the pass phrase goes in as its UTF-8 bytes.
TEST(RijndaelCryptographyTest, NonAsciiSaltCharactersBecomeOneQuestionMarkEach) {
  const Bytes sealed = FromHex(
      "10000102030405060708090a0b0c0d0e0f3cc4d44e9e9f5671416821c703f0bc164ae9a8e8cafe0e5324955360c8bc3ab0");
  RijndaelCryptography crypto;
  crypto.SetKeyIteration(10000);
  // Nine bytes, five characters: the two-byte and the four-byte sequence each shrink to a single
  // question mark.
  crypto.SetSalt("s\xC3\xB6lt\xF0\x9F\x98\x80");
  crypto.SetPassPhrase("p\xC3\xA4ssword");
  EXPECT_EQ(crypto.Salt(), "s?lt?");
  const std::string text = "independent vector";
  EXPECT_EQ(crypto.Decrypt(sealed), Bytes(text.begin(), text.end()));

  // The literal is split because b is a hex digit and would otherwise be read as part of the
  // escape before it.
  crypto.SetSalt("a\xC3" "b\xFF");  // ill-formed pieces count as one character each
  EXPECT_EQ(crypto.Salt(), "a?b?");
}

TEST(RijndaelCryptographyTest, ARefusedSetterChangesNothing) {
  RijndaelCryptography crypto;
  Configure(crypto);
  const Bytes sealed = crypto.Encrypt({1, 2, 3});
  EXPECT_THROW(crypto.SetSalt(""), System::ArgumentException);
  EXPECT_THROW(crypto.SetPassPhrase(""), System::ArgumentException);
  EXPECT_EQ(crypto.Salt(), "0123456789abcdef");
  // Opening the earlier message shows that the key survived as well, not just the visible salt.
  EXPECT_EQ(crypto.Decrypt(sealed), (Bytes{1, 2, 3}));

  // Later settings take effect in full: the key follows them.
  crypto.SetPassPhrase("another phrase");
  crypto.SetKeySize(256);
  EXPECT_EQ(crypto.DerivedKeyBytes(), 32);
  RijndaelCryptography fresh;
  // Set here before the salt and phrase but after them above, so the order of the setters must not
  // affect the key.
  fresh.SetKeySize(256);
  Configure(fresh, "another phrase");
  EXPECT_EQ(fresh.Decrypt(crypto.Encrypt({4, 5})), (Bytes{4, 5}));
}

}  // namespace
}  // namespace Framework::Core
