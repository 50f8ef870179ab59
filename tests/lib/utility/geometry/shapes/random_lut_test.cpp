/*
 * Checks the random helpers by drawing many values and testing their ranges, and the sine table by
 * comparing lookups with the entries they should hit. The random generator is shared static state,
 * so it is seeded first. A table covers one turn, and cosine reads the same entries a quarter turn
 * further on.
 */
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "host/errors/exceptions.h"
#include "lib/utility/geometry/shapes/random_lut.h"

namespace {

using Kovra::Pemdra::MMRandom;
using Kovra::Pemdra::SinCosLUT;

TEST(MMRandomTest, RangesAndDraws) {
  MMRandom::Seed(42);
  // An empty range returns its lower bound; only a reversed one throws.
  EXPECT_EQ(MMRandom::Range(5, 5), 5);
  EXPECT_THROW(MMRandom::Range(6, 5), System::ArgumentOutOfRangeException);
  MMRandom random;
  for (int i = 0; i < 500; ++i) {
    const float next = MMRandom::Next();
    EXPECT_GE(next, 0.0f);
    EXPECT_LT(next, 1.0f);
    const int r = MMRandom::Range(2, 5);
    EXPECT_GE(r, 2);
    EXPECT_LT(r, 5);
    const float m = MMRandom::RangeClampedMinusOneToOne();
    EXPECT_GE(m, -1.0f);
    EXPECT_LT(m, 1.0f);
    EXPECT_NEAR(MMRandom::OnUnitCircle().Magnitude(), 1, 1e-5f);
    // The slack above 1 allows for float rounding in the length.
    EXPECT_LE(MMRandom::InUnitCircle().Magnitude(), 1.00001f);
    EXPECT_NEAR(MMRandom::OnUnitSphere().Magnitude(), 1, 1e-5f);
    EXPECT_LE(MMRandom::InUnitSphere().Magnitude(), 1.00001f);
    const host::Vec3 cube = MMRandom::InUnitCube();
    EXPECT_LE(std::fabs(cube.x), 1.0f);
    EXPECT_FALSE(random.CoinFlip(0));
    EXPECT_TRUE(random.CoinFlip(1));
  }
  const std::string text = MMRandom::String(12, "ab");
  EXPECT_EQ(text.size(), 12u);
  EXPECT_EQ(text.find_first_not_of("ab"), std::string::npos);
  // An empty alphabet is accepted as long as no character has to be picked from it.
  EXPECT_EQ(MMRandom::String(0, ""), "");
  EXPECT_THROW(MMRandom::String(3, ""), System::IndexOutOfRangeException);
}

TEST(SinCosLUTTest, TableLookups) {
  const SinCosLUT& table = SinCosLUT::GetDefaultInstance();
  // 1440 entries for 360 degrees make steps of 0.25 degrees, and a quarter turn is 360 entries.
  EXPECT_EQ(table.GetPeriod(), 1440);
  EXPECT_EQ(table.GetQuadrant(), 360);
  const float quarter = 1.5707964f;
  EXPECT_FLOAT_EQ(table.Sin(quarter), table.GetSinLUT()[360]);
  EXPECT_FLOAT_EQ(SinCosLUT::Cosine(0), table.GetSinLUT()[360]);
  // A negative angle wraps round: -360 + 1440 = 1080.
  EXPECT_FLOAT_EQ(SinCosLUT::Sine(-quarter), table.GetSinLUT()[1080]);
  // One radian is 1440 / 2π, about 229.18 entries. 100 radians give 22918, and after 15 whole
  // turns entry 1318 remains.
  EXPECT_FLOAT_EQ(table.Sin(100), table.GetSinLUT()[static_cast<size_t>(static_cast<int>(100 * 229.18312f) % 1440)]);
  // The index is cut off, not rounded: 359.77 reads entry 359.
  EXPECT_FLOAT_EQ(table.Sin(quarter - 0.001f), table.GetSinLUT()[359]);
  // Angles no loop of whole turns could bring home still answer at once.
  EXPECT_TRUE(std::isnan(table.Sin(-std::numeric_limits<float>::infinity())));
  EXPECT_TRUE(std::isnan(table.Cos(std::numeric_limits<float>::quiet_NaN())));
  // The reference takes off whole turns with the float value of 2π. Over some 48 million turns its
  // rounding error adds up to several radians, so an exact 2π would not match.
  EXPECT_NEAR(table.Sin(-3.0e8f), std::sin(std::fmod(-3.0e8f, 6.2831855f)), 0.01f);
  EXPECT_NEAR(table.Cos(5.0e9f), std::cos(std::fmod(5.0e9f, 6.2831855f)), 0.01f);
}

TEST(SinCosLUTTest, PrecisionsAndQuarterTurns) {
  const SinCosLUT one(1);
  EXPECT_EQ(one.GetPeriod(), 360);
  EXPECT_EQ(one.GetQuadrant(), 90);
  // 7 degrees per entry: 51 entries, and a quarter turn a quarter of them rounded down,
  // 12 entries (84 degrees).
  const SinCosLUT seven(7);
  EXPECT_EQ(seven.GetPeriod(), 51);
  EXPECT_EQ(seven.GetQuadrant(), 12);
  // Cosine of 0 is therefore the sine of 84 degrees, about 0.9945 and not 1.
  EXPECT_FLOAT_EQ(seven.Cos(0), seven.GetSinLUT()[12]);
  // A fine table's index for half a million radians does not fit an int.
  const SinCosLUT fine(0.01f);
  // With 36000 entries, 5e5 radians reach index 2.86e9, above the int limit of about 2.15e9.
  EXPECT_NEAR(fine.Sin(5e5f), std::sin(std::fmod(5e5f, 6.2831855f)), 0.01f);
  EXPECT_NEAR(fine.Cos(-5e5f), std::cos(std::fmod(-5e5f, 6.2831855f)), 0.01f);
  EXPECT_THROW(SinCosLUT(0), System::ArgumentOutOfRangeException);
  EXPECT_THROW(SinCosLUT(400), System::ArgumentOutOfRangeException);
  // Finer than 2^24 entries: refused before a table of billions is asked for.
  EXPECT_THROW(SinCosLUT(1e-9f), System::ArgumentOutOfRangeException);
}

}  // namespace
