/*
 * Round trips and fixed digests pin down the two XOR scramblers and the MD5 helper. Both
 * scramblers repeat the password over the input, one by bytes and the other by UTF-16 units, so
 * applying the same password twice restores the input.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/errors/exceptions.h"
#include "lib/extras/scramblers/scramblers.h"

namespace Morvane::Library::Encryption {
namespace {

TEST(XorScramblers, AreTheirOwnInverseAndLeaveOddBytesOfAsciiKeysInClear) {
  const std::vector<uint8_t> input = {1, 2, 3, 4, 5, 6, 7};
  const auto scrambled = BinaryXorCrypter::Encrypt(input, u"key");
  EXPECT_NE(scrambled, input);
  EXPECT_EQ(BinaryXorCrypter::Decrypt(scrambled, u"key"), input);
  // Each ASCII character of the password is a UTF-16 unit whose second byte is 0, and XOR with 0
  // changes nothing.
  for (size_t i = 1; i < input.size(); i += 2) EXPECT_EQ(scrambled[i], input[i]) << i;
  EXPECT_EQ(scrambled[0], 1 ^ 'k');
  EXPECT_EQ(scrambled[2], 3 ^ 'e');
  EXPECT_EQ(scrambled[6], 7 ^ 'k');  // key bytes k 0 e 0 y 0 repeat

  const std::u16string text = u"h\u00e9llo \U0001F600";
  // The emoji takes two UTF-16 units. Each is mixed on its own, so the length stays the same even
  // when the result is not valid text.
  const std::u16string mixed = StringXorCrypter::Encrypt(text, u"\u4e2dk");
  EXPECT_EQ(mixed.size(), text.size());
  EXPECT_EQ(StringXorCrypter::Decrypt(mixed, u"\u4e2dk"), text);
  EXPECT_EQ(StringXorCrypter::Encrypt(u"ab", u"abcdef"), std::u16string(2, u'\0'));  // only the first units are used

  EXPECT_TRUE(BinaryXorCrypter::Encrypt({}, u"k").empty());
  EXPECT_TRUE(StringXorCrypter::Encrypt(u"", u"k").empty());
  EXPECT_TRUE(BinaryXorCrypter::Encrypt({}, u"").empty());  // empty in, empty out, for any password
  EXPECT_TRUE(StringXorCrypter::Decrypt(u"", u"").empty());
  // An empty password is refused only when there is input to mix.
  EXPECT_THROW(BinaryXorCrypter::Encrypt(input, u""), System::ArgumentException);
  EXPECT_THROW(StringXorCrypter::Encrypt(u"x", u""), System::ArgumentException);
}

TEST(Md5Checksum, MatchesTheReferenceDigests) {
  EXPECT_EQ(Md5Checksum::GetHashString(""), "d41d8cd98f00b204e9800998ecf8427e");
  EXPECT_EQ(Md5Checksum::GetHashString("The quick brown fox jumps over the lazy dog"), "9e107d9d372bb6826bd81d3542a419d6");
  EXPECT_EQ(Md5Checksum::GetHashString("\xc3\xa9"), "66ddcd97cfdeabb2f6fb8a999b4bc76f");  // é as UTF-8
  const std::vector<uint8_t> abc = {'a', 'b', 'c'};
  // The digest of abc starts with 90 and ends with 72 in hex, which fixes the byte order.
  EXPECT_EQ(Md5Checksum::GetHashBytes(abc)[0], 0x90);
  EXPECT_EQ(Md5Checksum::GetHashBytes(abc)[15], 0x72);
}

}  // namespace
}  // namespace Morvane::Library::Encryption
