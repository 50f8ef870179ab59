/*
 * Checks scalar maths, tolerant parsing, easing curves, modulo, angle and selection helpers
 * against values that can be worked out by hand. Tests with many similar inputs put them in a
 * local table and run one loop over it, printing the row's name or text on failure, so a new case
 * is usually just a new row. Helpers with like names in different namespaces are checked
 * separately, because they clamp, round or compare differently and cannot replace one another. No
 * test leaves state behind for another.
 */
#include <climits>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "host/errors/exceptions.h"
#include "lib/utility/geometry/math/float_extensions.h"
#include "lib/utility/geometry/math/math_helperr.h"

namespace {

namespace MF = Kovra::Mathx::MathfExtensions;
using host::Vec3;

TEST(MathfExtensionsTest, Arithmetic) {
  const struct {
    const char* name;
    // Integer results are widened to double so that one table and one tolerance serve every row.
    double got, want;
  } cases[] = {
      {"pow 2^10", MF::Pow(2, 10), 1024},
      {"pow 2^0", MF::Pow(2, 0), 1},
      // A negative exponent is the reciprocal power, not 1.
      {"pow 2^-1", MF::Pow(2, -1), 0.5},
      {"pow 2^-3", MF::Pow(2, -3), 0.125},
      {"pow 1^INT_MIN", MF::Pow(1, INT_MIN), 1},
      {"max empty", double(MF::Max(std::vector<int>{})), 0},
      {"max first", MF::Max(std::vector<float>{1, 5, 3, 5}), 5},
      {"min three", double(MF::Min(4, 2, 3)), 2},
      {"wrap", MF::Wrap(-7, 5), -2},
      {"constrain", double(MF::Constrain(12, 0, 10)), 10},
      {"dist", MF::Dist(0, 0, 3, 4), 5},
      {"dist 3d", MF::Dist(1, 1, 1, 3, 3, 2), 3},
      {"dist sq", MF::DistSq(1, 4), 9},
      {"map", MF::Map(5, 0, 10, 100, 200), 150},
      {"map unclamped", MF::Map(20, 0, 10, 100, 200), 300},
      {"norm", MF::Norm(5, 0, 20), 0.25},
      {"mag", MF::Mag(3, 4), 5},
  };
  for (const auto& c : cases) EXPECT_NEAR(c.got, c.want, 1e-6) << c.name;
  // Each component is mapped on its own: 1 in 0..2, 2 in 0..4 and 3 in 0..6 are all halfway, hence
  // 5 in 0..10.
  EXPECT_EQ(MF::Map(Vec3{1, 2, 3}, {0, 0, 0}, {2, 4, 6}, {0, 0, 0}, {10, 10, 10}), (Vec3{5, 5, 5}));
  // The source range 2..2 has no width, so the division by zero must show as an infinity, of
  // either sign.
  EXPECT_TRUE(std::isinf(MF::Map(1, 2, 2, 0, 1)));
  EXPECT_EQ(MF::GetUnitOnCircle(90, 2), (host::Vec2{0, 2}));
  EXPECT_TRUE(MF::Approximately(1.0f, 1.0000005f));
  EXPECT_FALSE(MF::Approximately(1.0f, 1.00001f));
  EXPECT_TRUE(MF::FloatEquals(1, 1.05f, 0.1f));
  // As floats, 1.1 − 1 is slightly more than 0.1, so the difference falls just outside the
  // tolerance.
  EXPECT_FALSE(MF::FloatEquals(1, 1.1f, 0.1f));
}

TEST(MathfExtensionsTest, TolerantParsing) {
  // Commas are accepted only as thousands separators: "2,500" parses, while "2,5" and "12,34" do
  // not. Rejected text yields 0, so a caller cannot tell it from a real zero.
  const struct {
    const char* text;
    float value;
  } floats[] = {{"1.5", 1.5f},     {"  -2.25 ", -2.25f}, {"2,500", 2500},   {"1,234,567.5", 1234567.5f},
                {"(3)", -3},       {"4-", -4},           {"+1e3", 1000},    {"\xC2\xA4" "12.5", 12.5f},
                {"2,5", 0},        {"12,34", 0},         {",100", 0},       {"abc", 0},
                {"", 0},           {"1.5.5", 0},         {"--1", 0},        {"1e", 0}};
  for (const auto& c : floats) EXPECT_FLOAT_EQ(MF::parseFloat(c.text), c.value) << c.text;
  EXPECT_FLOAT_EQ(MF::parseFloat(std::string("7.25")), 7.25f);
  EXPECT_EQ(MF::parseFloat(42), 0) << "not text";
  EXPECT_EQ(MF::parseFloat(static_cast<const char*>(nullptr)), 0);
  EXPECT_EQ(MF::parseInt("1,024"), 1024);
  EXPECT_EQ(MF::parseInt(" -17 "), -17);
  // A fraction is accepted only when it is zero; "2.5" gives 0 instead of being rounded or cut to
  // 2.
  EXPECT_EQ(MF::parseInt("2.0"), 2);
  EXPECT_EQ(MF::parseInt("2.5"), 0);
  // Beyond the largest 32-bit int, 2147483647, the result is 0 and not a wrapped number.
  EXPECT_EQ(MF::parseInt("3000000000"), 0);
  EXPECT_EQ(MF::parseInt(static_cast<const char*>(nullptr)), 0);
  EXPECT_TRUE(MF::parseBool("Yes"));
  EXPECT_TRUE(MF::parseBool("1"));
  EXPECT_FALSE(MF::parseBool("no"));
  EXPECT_FALSE(MF::parseBool(static_cast<const char*>(nullptr)));
  // One missing component voids the whole vector; the 1 and 2 that were readable are not kept.
  EXPECT_EQ(MF::parseVector3("1,2"), Vec3::Zero());
  EXPECT_EQ(MF::parseVector3("1, 2.5 ,-3"), (Vec3{1, 2.5f, -3}));
  EXPECT_EQ(MF::parseVector2("4,5"), (host::Vec2{4, 5}));
}

// The values have gaps, so the text "3" is a valid number that names no member and must be
// refused.
enum class Fruit { Apple = 1, Pear = 2, Plum = 7 };
constexpr std::pair<Fruit, std::string_view> kFruitNames[] = {
    {Fruit::Apple, "Apple"}, {Fruit::Pear, "Pear"}, {Fruit::Plum, "Plum"}};

TEST(MathfExtensionsTest, EnumsByNameOrNumber) {
  const struct {
    const char* text;
    Fruit want;  // Apple stands for "not found", the default given
  } cases[] = {{"Pear", Fruit::Pear}, {"  plum ", Fruit::Plum}, {"PEAR", Fruit::Pear}, {"7", Fruit::Plum},
               {"3", Fruit::Apple},   {"Pea", Fruit::Apple},    {"", Fruit::Apple},     {"2x", Fruit::Apple}};
  for (const auto& c : cases) {
    EXPECT_EQ(MF::tryParseEnum<Fruit>(c.text, kFruitNames, Fruit::Apple), c.want) << c.text;
  }
  EXPECT_EQ(MF::parseEnum<Fruit>("plum", kFruitNames), Fruit::Plum);
  EXPECT_THROW(MF::parseEnum<Fruit>("3", kFruitNames), System::ArgumentException);
}

TEST(MathSTest, LerpSets) {
  namespace S = Kovra::Mathx::G7782::MathS;
  EXPECT_FLOAT_EQ(S::SmoothStep(10, 20, 0.5f), 15);
  // The same arguments as above give 10 instead of 15: the two SmoothStep functions read them
  // differently.
  EXPECT_FLOAT_EQ(Kovra::Mathx::G654653::MathHelperr::SmoothStep(10, 20, 0.5f), 10);
  EXPECT_FLOAT_EQ(S::SmoothStep(10, 20, 2), 20);
  EXPECT_FLOAT_EQ(S::LerpUnclamped(0, 10, 2), 20);
  EXPECT_EQ(S::Vector3LerpUnclamped({0, 0, 0}, {1, 2, 3}, 2), (Vec3{2, 4, 6}));
  float magnitude = 0;
  EXPECT_EQ(S::GetMagnitudeAndNormalize({0, 3, 4}, magnitude), (Vec3{0, 0.6f, 0.8f}));
  EXPECT_FLOAT_EQ(magnitude, 5);
  // A zero vector has no direction; the result must be zero, not the NaN of 0 / 0.
  EXPECT_EQ(S::GetMagnitudeAndNormalize({0, 0, 0}, magnitude), Vec3::Zero());
  EXPECT_EQ(Kovra::Mathx::MathS::Vector2LerpUnclamped({0, 0}, {1, 1}, -1), (host::Vec2{-1, -1}));
  EXPECT_FLOAT_EQ(Kovra::Mathx::MathS::Lerp(0, 10, 3), 10);
}

TEST(MathfxTest, EasedInterpolations) {
  namespace FX = Kovra::Mathx::Mathfx;
  // The short way from 350 to 10 is +20 through 360, so halfway is 360, which is not wrapped back
  // to 0.
  EXPECT_FLOAT_EQ(FX::Clerp(350, 10, 0.5f), 360);
  EXPECT_FLOAT_EQ(FX::Clerp(10, 350, 0.5f), 0);
  EXPECT_FLOAT_EQ(FX::Clerp(10, 30, 0.5f), 20);
  EXPECT_FLOAT_EQ(FX::Hermite(0, 10, 0.5f), 5);
  EXPECT_FLOAT_EQ(FX::Sinerp(0, 10, 1), 10);
  EXPECT_NEAR(FX::Coserp(0, 10, 1), 10, 1e-5f);
  EXPECT_FLOAT_EQ(FX::Berp(0, 10, 1), 10);
  EXPECT_GT(FX::Berp(0, 10, 0.7f), 10) << "overshoots before settling";
  EXPECT_FLOAT_EQ(FX::SmoothStep(5, 0, 10), 0.5f);
  EXPECT_NEAR(FX::Bounce(1), 0, 1e-6f);
  // On the endless line the foot of (5, 2, 0) is (5, 0, 0); the strict form stops at the segment's
  // end.
  EXPECT_EQ(FX::NearestPoint({0, 0, 0}, {1, 0, 0}, {5, 2, 0}), (Vec3{5, 0, 0}));
  EXPECT_EQ(FX::NearestPointStrict({0, 0, 0}, {1, 0, 0}, {5, 2, 0}), (Vec3{1, 0, 0}));
  EXPECT_TRUE(FX::Approx(Vec3{0, 0, 0}, {0.1f, 0, 0}, 0.2f));
  // This compares 1 with the next float above it, a gap that the looser MathfExtensions version
  // would accept.
  EXPECT_FALSE(Kovra::Mathx::Mathfx2::Approximately(1, 1 + 1e-7f));
  EXPECT_EQ(Kovra::Mathx::Mathfx2::Clamp01(5), 1);
  EXPECT_EQ(Kovra::Mathx::Mathfx2::Add({1, 0, 0}, {0, 1, 0}, {0, 0, 1}), (Vec3{1, 1, 1}));
  const float f1 = 2, f2 = 3;
  EXPECT_EQ(Kovra::Mathx::Mathfx2::Mult({1, 1, 1}, f1, f2), (Vec3{6, 6, 6}));
}

TEST(MathsBTest, AnglesModAndSelections) {
  namespace B = Kovra::Mathx::MathsB;
  EXPECT_EQ(B::Mod(-1, 5), 4);
  EXPECT_EQ(B::Mod(-5, 5), 0);
  EXPECT_EQ(B::Mod(7, 5), 2);
  EXPECT_EQ(B::Mod(INT_MIN, -1), 0);
  EXPECT_EQ(B::Mod(INT_MIN, INT_MIN), 0);
  // The divisor is added to a negative remainder whatever its own sign: −3 + −5 = −8.
  EXPECT_EQ(B::Mod(-3, -5), -8);
  // The remainder plus a divisor near INT_MIN leaves the int range.
  EXPECT_THROW(B::Mod(-1, INT_MIN), System::OverflowException);
  EXPECT_THROW(B::Mod(3, 0), System::ArgumentException);
  EXPECT_EQ(B::GetNMaxValues({1, 5, 3, 4}, 2), (std::vector<float>{4, 5}));
  EXPECT_EQ(B::GetNMinValues({1, 5, 3, 4}, 2), (std::vector<float>{1, 3}));
  // Asking for as many values as there are, or more, returns the input in its own order, not
  // sorted.
  EXPECT_EQ(B::GetNMaxValues({1, 5, 3, 4}, 5), (std::vector<float>{1, 5, 3, 4}));
  EXPECT_EQ(B::GetNMaxValues({1, 5, 3, 4}, 4), (std::vector<float>{1, 5, 3, 4}));
  EXPECT_TRUE(B::GetNMaxValues({1, 5}, 0).empty());
  EXPECT_THROW(B::GetNMaxValues({1, 5}, -1), System::ArgumentOutOfRangeException);
  EXPECT_NEAR(B::GetSignedAngle({0, 0, 1}, {1, 0, 0}), 90, 1e-4f);
  EXPECT_NEAR(B::GetSignedAngle({0, 0, 1}, {-1, 0, 0}), -90, 1e-4f);
  // Here the plane's normal comes first, and the heights 5 and −3 along it do not count.
  // AngleSigned below takes the normal last.
  EXPECT_NEAR(B::GetSignedAngle({0, 1, 0}, {0, 5, 1}, {1, -3, 0}), 90, 1e-4f);
  EXPECT_NEAR(B::AngleSigned({1, 0, 0}, {0, 1, 0}, {0, 0, 1}), 90, 1e-4f);
  EXPECT_NEAR(B::GetFovXRad(1, 90), 1.5707964f, 1e-5f);
  // The pivot comes first and the point last: the offset (0, 0, 1) turns into (1, 0, 0), and
  // adding the pivot gives (2, 0, 0).
  const Vec3 r = B::RotatePointAroundAxis({1, 0, 0}, {0, 1, 0}, 90, {1, 0, 1});
  EXPECT_EQ(r, (Vec3{2, 0, 0}));
  EXPECT_EQ(B::VectorProjectionOverPlane({1, 2, 3}, {0, 1, 0}), (Vec3{1, 0, 3}));
  EXPECT_EQ(B::Max(int64_t{1} << 40, 5), int64_t{1} << 40);
}

}  // namespace
