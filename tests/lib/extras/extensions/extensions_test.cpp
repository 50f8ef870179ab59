/*
 * Pins down the edge behaviour of the number, array, text, bit and stream helpers: what they
 * return for empty ranges, reversed bounds, extreme integers, null pointers and unknown enum
 * values. The helpers are called as static functions on plain values, so the tests share no state,
 * and log captures are used only where a helper reports an error. Many expectations fix a
 * convention, such as the order in which bounds are tested, that callers could come to rely on.
 */
#include <gtest/gtest.h>

#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "host/errors/exceptions.h"
#include "host/log/log.h"
#include "lib/extras/extensions/collection_extensions.h"
#include "lib/extras/extensions/number_extensions.h"

namespace {

using Morvane::Library::Extensions::BitArrayExtensions;
using Morvane::Library::Extensions::CollectionExt;
using Morvane::Library::Extensions::ExtensionsInt;
using Morvane::Library::Extensions::IOExtensions;
using Morvane::Library::Extensions::Arrays::EstensioniArray;
using Morvane::Library::Helpers::TipoComparazione;

TEST(EstensioniFloat, WrapAndAngles) {
  struct Case {
    float me, min, max, expected;
  };
  // The upper bound is exclusive, so 360 becomes 0, and a range of no width returns its minimum.
  // -725 gains three turns: -725 + 1080 = 355. The 1e30 row takes its expectation from Wrap
  // itself; the range check after the loop bounds that result.
  for (const Case& c : {Case{370, 0, 360, 10}, Case{-10, 0, 360, 350}, Case{360, 0, 360, 0}, Case{5, 3, 3, 3},
                        Case{5, 10, 0, 5}, Case{-725, 0, 360, 355}, Case{1e30f, 0, 360, EstensioniFloat::Wrap(1e30f, 0, 360)}}) {
    EXPECT_FLOAT_EQ(EstensioniFloat::Wrap(c.me, c.min, c.max), c.expected) << c.me;
  }
  const float far = EstensioniFloat::Wrap(1e30f, 0, 360);
  EXPECT_TRUE(far >= 0 && far < 360);
  for (const auto& [me, min, max, expected] :
       std::vector<std::tuple<int, int, int, int>>{{370, 0, 360, 10}, {-10, 0, 360, 350}, {360, 0, 360, 0}, {5, 3, 3, 3},
                                                   {std::numeric_limits<int>::min(), 0, 7, 5}}) {
    EXPECT_EQ(ExtensionsInt::Wrap(me, min, max), expected) << me;
  }
  EXPECT_FLOAT_EQ(EstensioniFloat::DegreesShortestArcTo(350, 10), 20);
  EXPECT_FLOAT_EQ(EstensioniFloat::DegreesShortestArcTo(10, 350), -20);
  // -370 is the same direction as -10, so the short way to 0 is 10 degrees.
  EXPECT_FLOAT_EQ(EstensioniFloat::DegreesShortestArcTo(-370, 0), 10);
  // The last argument limits the turn; a limit beyond the target does not overshoot it.
  EXPECT_EQ(EstensioniFloat::DegreesTurnToward(0, 90, 100), 90.0f);
  EXPECT_EQ(EstensioniFloat::DegreesTurnToward(0, 90, 30), 30.0f);
  // The result is not wrapped: half of the 20-degree arc is added to 350, giving 360 and not 0.
  EXPECT_FLOAT_EQ(EstensioniFloat::DegreesLerpToward(350, 10, 0.5f), 360);
  EXPECT_FLOAT_EQ(EstensioniFloat::CosMap(0), 0);
  EXPECT_FLOAT_EQ(EstensioniFloat::CosMap(1), 1);
  EXPECT_FLOAT_EQ(EstensioniFloat::CosMap(0.5f), 0.5f);
}

TEST(EstensioniFloat, RoundingAndRemainders) {
  EXPECT_EQ(EstensioniFloat::RoundToClosestInt(2.5f), 3);
  // Halves round away from zero on both sides.
  EXPECT_EQ(EstensioniFloat::RoundToClosestInt(-2.5f), -3);
  EXPECT_EQ(EstensioniFloat::RoundToClosestInt(0.49f), 0);
  // Values too large for the result type stop at its maximum.
  EXPECT_EQ(EstensioniFloat::RoundToClosestInt(1e20f), std::numeric_limits<int32_t>::max());
  EXPECT_FLOAT_EQ(EstensioniFloat::RoundDownToDecimalPlace(1.239f, 2), 1.23f);
  // Digits are cut off toward zero, so a negative value grows here; a floor would give -1.24.
  EXPECT_FLOAT_EQ(EstensioniFloat::RoundDownToDecimalPlace(-1.239f, 2), -1.23f);
  EXPECT_FLOAT_EQ(EstensioniFloat::RoundDownToDecimalPlace(3.0e9f, 2), 3.0e9f);  // past the 32-bit range
  // The remainder keeps the sign of the dividend, unlike Wrap, which would return 2.
  EXPECT_FLOAT_EQ(EstensioniFloat::ModWithNegative(-7, 3), -1);
  EXPECT_EQ(EstensioniFloat::Sign(0), 1);
  EXPECT_EQ(EstensioniFloat::Clamp(5, 10, 0), 0);  // the upper bound is tested first
}

TEST(Comparisons, TableAndUnknownKind) {
  EXPECT_TRUE(EstensioniFloat::Comparison(1, 2, TipoComparazione::LESS));
  EXPECT_TRUE(ExtensionsInt::Comparison(2, 2, TipoComparazione::GREATER_EQUAL));
  EXPECT_TRUE(ExtensionsInt::Comparison(int64_t{1} << 40, int64_t{1}, TipoComparazione::NOT_EQUAL));
  host::LogCapture log;
  // An undefined kind answers false and logs an error instead of throwing.
  EXPECT_FALSE(EstensioniFloat::Comparison(1, 1, static_cast<TipoComparazione>(9)));
  EXPECT_TRUE(log.Contains(host::LogLevel::Error, "Unknown Comparison 9"));
}

TEST(ExtensionsInt, SmallHelpers) {
  // The positive counterpart, 2147483648, does not fit in 32 bits, so the value comes back
  // unchanged.
  EXPECT_EQ(ExtensionsInt::Abs(std::numeric_limits<int32_t>::min()), std::numeric_limits<int32_t>::min());
  EXPECT_EQ(ExtensionsInt::Abs(-4), 4);
  // In C++ -3 % 2 is -1, so a test for a remainder of exactly 1 would miss negative odd numbers.
  EXPECT_TRUE(ExtensionsInt::IsOdd(-3));
  EXPECT_TRUE(ExtensionsInt::IsEven(0));
  EXPECT_TRUE(ExtensionsInt::IsInsideRange(5, 5, 5));
  // The distance between these ends overflows 32 bits and has to be taken in floating point. As a
  // float the maximum rounds up to 2147483648, which makes the midpoint 0 and not -0.5.
  EXPECT_FLOAT_EQ(ExtensionsInt::Lerp(std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max(), 0.5f), 0);
}

TEST(EstensioniArray, IndexHelpers) {
  const std::vector<int> values = {4, 5, 6};
  const std::vector<int> empty;
  // With no elements the last index is -1. 3 is above it and becomes -1, while -2 is not and is
  // then raised to 0, so only the first result signals an empty array.
  EXPECT_EQ(EstensioniArray::ClampRange<int>(empty, 3), -1);
  EXPECT_EQ(EstensioniArray::ClampRange<int>(empty, -2), 0);
  EXPECT_EQ(EstensioniArray::ClampRange<int>(values, 9), 2);
  EXPECT_EQ(EstensioniArray::WrapRange<int>(values, -1), 2);
  EXPECT_EQ(EstensioniArray::WrapRange<int>(values, 7), 1);
  EXPECT_EQ(EstensioniArray::WrapRange<int>(empty, 7), -1);
  EXPECT_EQ(EstensioniArray::IndexOf<int>(values, 6), 2);
  EXPECT_EQ(EstensioniArray::IndexOf<int>(values, 9), -1);
  const std::vector<std::pair<int, char>> pairs = {{1, 'a'}, {1, 'b'}};
  // Key and value must both match; the key alone would already match at index 0. The extra
  // parentheses keep the macro from splitting at the template's comma.
  EXPECT_EQ((EstensioniArray::IndexOf<int, char>(pairs, 1, 'b')), 1);
  EXPECT_EQ(*EstensioniArray::SubArray(&values, 1, 2), (std::vector<int>{5, 6}));
  EXPECT_FALSE(EstensioniArray::SubArray<int>(nullptr, 0, 0).has_value());
  // The arguments are offset and length: 2 + 2 runs past the three elements.
  EXPECT_THROW(EstensioniArray::SubArray(&values, 2, 2), System::ArgumentOutOfRangeException);
  EXPECT_TRUE(EstensioniArray::NotNullOrEmpty(&values));
  EXPECT_FALSE(EstensioniArray::NotNullOrEmpty(&empty));
  EXPECT_TRUE(EstensioniArray::Contains(&values, 5));  // the foundation's forms come along
  EXPECT_THROW(EstensioniArray::GetRandom<int>(empty), System::IndexOutOfRangeException);
  std::vector<std::string> seen;
  EstensioniArray::Each(values, [&](int v, int i) { seen.push_back(std::to_string(i) + ":" + std::to_string(v)); });
  EXPECT_EQ(seen, (std::vector<std::string>{"0:4", "1:5", "2:6"}));
}

TEST(TextsBitsAndStreams, Renderings) {
  const std::vector<uint8_t> bytes = {0x0A, 0xFF};
  EXPECT_EQ(EstensioniArray::ToHexString(&bytes), "0AFF");
  EXPECT_EQ(EstensioniArray::ToHexString(nullptr), "null");
  EXPECT_EQ(CollectionExt::ToLogString(std::vector<int>{1, 2}), "[1, 2]");
  EXPECT_EQ(CollectionExt::ToLogString(std::vector<int>{}), "[]");
  // This form leaves a separator after the last item, unlike ToLogString.
  EXPECT_EQ(CollectionExt::GetLogString(std::vector<std::string>{"1", "2"}), "1, 2, ");
  // The first bit is the highest of its byte: 10000001 is 0x81, and the two left over become
  // 11000000, 0xC0, with zeros filling the low end.
  EXPECT_EQ(BitArrayExtensions::ToByteArray({1, 0, 0, 0, 0, 0, 0, 1, 1, 1}), (std::vector<uint8_t>{0x81, 0xC0}));

  const std::string payload(10000, 'z');
  std::istringstream in(payload);
  std::ostringstream out;
  EXPECT_EQ(IOExtensions::Copy(in, out), 10000);
  EXPECT_EQ(out.str(), payload);
  std::wistringstream win(L"wide");
  std::wostringstream wout;
  // The count is in characters, not bytes, so four wide characters give 4.
  EXPECT_EQ(IOExtensions::CopyTo(win, wout), 4);
}

}  // namespace
