/*
 * These tests pin down random intervals, a value mapped between two ranges, a checked unit float,
 * an angled push and a printable pair. Random draws are judged by their bounds or by the full set
 * of results, so no seed is needed. Refused input has to raise an ArgumentException, and where the
 * text is checked it must match exactly.
 */
#include <cmath>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "host/engine/engine.h"
#include "host/errors/exceptions.h"
#include "host/render/rigid_body_2d.h"
#include "lib/extras/ranges/intervals.h"

namespace Morvane::Library::Math {
namespace {

TEST(IntervalTest, RandomPointsStayInsideAndBadBoundsAreRefused) {
  IntInterval interval(2, 4);
  std::set<int> seen;
  // Both bounds are inclusive. With 300 draws from three values, the odds of missing one are
  // negligible.
  for (int i = 0; i < 300; ++i) seen.insert(interval.GetRandomPoint());
  EXPECT_EQ(seen, (std::set<int>{2, 3, 4}));
  EXPECT_EQ(IntInterval(3, 3).GetRandomPoint(), 3);
  // The upper bound is the largest int, so an inclusive range computed as max + 1 in int would
  // overflow here.
  const int top = IntInterval(2147483646, 2147483647).GetRandomPoint();
  EXPECT_GE(top, 2147483646);

  FloatInterval floats(1.0f, 1.5f);
  for (int i = 0; i < 100; ++i) {
    const float point = floats.GetRandomPoint();
    EXPECT_GE(point, 1.0f);
    EXPECT_LE(point, 1.5f);
  }
  // The unary plus turns each lambda into a plain function pointer, giving the list one element
  // type.
  for (auto make : {+[] { IntInterval(4, 2); }, +[] { FloatInterval(1.5f, 1.0f); }}) {
    try {
      make();
      FAIL();
    } catch (const System::ArgumentException& e) {
      EXPECT_STREQ(e.what(), "inf > max !!!");
    }
  }
}

TEST(MinMaxTest, MapsClampsAndPrints) {
  // The second and fourth numbers bound the data, the first and third bound the result: 50 of
  // 0..100 gives 10 + 0.5 * 10 = 15.
  MinMax range{10, 0, 20, 100, 0};
  struct Case {
    float data;
    float expected;
  };
  for (const Case& c : {Case{50, 15}, Case{150, 20}, Case{-5, 10}}) {
    EXPECT_FLOAT_EQ(range.SampleWithData(c.data), c.expected) << c.data;
  }
  EXPECT_FLOAT_EQ(range.SetPercentage(0.5f), 15);
  // 0.75 is 15 / 20, the value over the upper bound, not the 0.5 just set.
  EXPECT_FLOAT_EQ(range.GetPercentage(), 0.75f);
  EXPECT_EQ(range.ToString(), "[MinMax: Value=15]");
  range.SetValue(25);
  EXPECT_EQ(range.GetValue(), 20);
  const int drawn = range.SetWithRandomValueInt();
  EXPECT_GE(drawn, 10);
  EXPECT_LT(drawn, 20);
  EXPECT_EQ(MinMax::Clone(range).currentValue, range.currentValue);

  // With both data bounds at 5 there is no span to divide by: data below 5 gives the minimum, and
  // 5 itself the maximum.
  MinMax flat{10, 5, 20, 5, 0};
  EXPECT_FLOAT_EQ(flat.SampleWithData(4), 10);
  EXPECT_FLOAT_EQ(flat.SampleWithData(5), 20);
}

TEST(SpectrumTest, OnlyValuesInTheUnitRange) {
  EXPECT_EQ(static_cast<float>(Spectrum(0.25f)), 0.25f);
  EXPECT_NO_THROW(Spectrum(0.0f));
  EXPECT_NO_THROW(Spectrum(1.0f));
  // NaN fails every ordered comparison, so it is refused only if the check demands being inside
  // the range.
  for (float bad : {1.0001f, -0.1f, std::nanf("")}) EXPECT_THROW(Spectrum{bad}, System::ArgumentException) << bad;
  try {
    Spectrum s = 2.0f;
    (void)s;
    FAIL();
  } catch (const System::ArgumentException& e) {
    EXPECT_STREQ(e.what(), "Invalid Spectrum value 2. The value must be between 0 and 1");
  }
  EXPECT_LT(Spectrum::Comparer().Compare(0.2f, 0.3f), 0);
  EXPECT_EQ(static_cast<float>(Spectrum()), 0.0f);
}

TEST(PhysicExtensionsTest, NinetyDegreesPushesStraightUp) {
  host::Engine engine;
  auto& body = engine.GetScene().CreateObject("body").AddComponent<host::RigidBody2D>();
  PhysicExtensions::AddAngledForce(body, 90, 5, host::ForceMode2D::Impulse);
  // The cosine of 90 degrees is not exactly zero in floating point, hence the tolerance.
  EXPECT_NEAR(body.Velocity().x, 0.0f, 1e-5f);
  EXPECT_NEAR(body.Velocity().y, 5.0f, 1e-5f);
}

enum class Side { Left, Right };
const char* ToString(Side side) { return side == Side::Left ? "Left" : "Right"; }

TEST(CoupleTest, PrintsBothItems) {
  Zidovaz::Couple<int, std::string> couple;
  couple.FirstItem = 3;
  couple.SecondItem = "x";
  EXPECT_EQ(couple.ToString(), "(3,x)");
  Zidovaz::Couple<Side, float> named{Side::Right, 0.5f};
  EXPECT_EQ(named.ToString(), "(Right,0.5)");
}

}  // namespace
}  // namespace Morvane::Library::Math
