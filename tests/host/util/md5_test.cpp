/*
 * Compares MD5 digests with published values through their hex text, then tests the hex formatting
 * itself.
 */
#include "host/util/md5.h"

#include <gtest/gtest.h>

#include "host/util/hex_text.h"

namespace host {
namespace {

TEST(Md5Test, MatchesTheReferenceDigests) {
  const auto empty = Md5(std::string_view());
  // The digest comes in a result that may be empty, so it is checked before being dereferenced.
  ASSERT_TRUE(empty);
  EXPECT_EQ(HexText(*empty, HexCase::Lower), "d41d8cd98f00b204e9800998ecf8427e");
  const auto fox = Md5("The quick brown fox jumps over the lazy dog");
  ASSERT_TRUE(fox);
  EXPECT_EQ(HexText(*fox, HexCase::Lower), "9e107d9d372bb6826bd81d3542a419d6");
  const unsigned char abc[] = {'a', 'b', 'c'};
  // The array has no terminating zero, so equality shows that the literal's terminator is not
  // hashed.
  EXPECT_EQ(Md5(abc), Md5("abc"));
}

TEST(HexTextTest, CaseAndSeparator) {
  const unsigned char bytes[] = {0x00, 0x0F, 0xA5, 0xFF};
  EXPECT_EQ(HexText(bytes, HexCase::Lower), "000fa5ff");
  // Separators go between bytes only, and 0x0F keeps its leading zero.
  EXPECT_EQ(HexText(bytes, HexCase::Upper, "-"), "00-0F-A5-FF");
  EXPECT_EQ(HexText({}, HexCase::Upper, "-"), "");
}

}  // namespace
}  // namespace host
