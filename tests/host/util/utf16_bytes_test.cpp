/*
 * Tests conversion between UTF-16 units and little-endian bytes in both directions.
 */
#include "host/util/utf16_bytes.h"

#include <gtest/gtest.h>

#include "host/errors/exceptions.h"

namespace host {
namespace {

TEST(Utf16BytesTest, LowByteFirstBothWaysAndAnOddCountIsRefused) {
  const std::u16string units = u"A\u00e9\U0001F600";  // a surrogate pair at the end
  const std::vector<uint8_t> bytes = Utf16LeBytes(units);
  // U+1F600 becomes the units D83D DE00, so three characters make four units and eight bytes.
  EXPECT_EQ(bytes, (std::vector<uint8_t>{0x41, 0x00, 0xE9, 0x00, 0x3D, 0xD8, 0x00, 0xDE}));
  EXPECT_EQ(FromUtf16LeBytes(bytes), units);
  EXPECT_TRUE(Utf16LeBytes(u"").empty());
  // The third byte has no partner to form a unit.
  const uint8_t odd[] = {0x41, 0x00, 0x42};
  EXPECT_THROW(FromUtf16LeBytes(odd), System::ArgumentException);
}

}  // namespace
}  // namespace host
