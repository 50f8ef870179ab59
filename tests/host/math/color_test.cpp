/*
 * Fixes how colors convert between float channels, bytes and hex texts, and how they blend and
 * combine. Bytes are the common ground: hex results are compared as Color32, so float rounding
 * does not matter there.
 */
#include "host/math/color.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "tests/host/math/math_matchers.h"

namespace host {
namespace {

TEST(ColorTest, Color32ToColorDividesBy255) {
  const Color c = Color32{255, 128, 0, 192}.ToColor();
  EXPECT_FLOAT_EQ(c.r, 1.0f);
  EXPECT_FLOAT_EQ(c.g, 128.0f / 255.0f);
  EXPECT_FLOAT_EQ(c.b, 0.0f);
  EXPECT_FLOAT_EQ(c.a, 192.0f / 255.0f);
  const Color implicitly = Color32{0, 0, 255, 255};
  EXPECT_EQ(implicitly, Color::Blue());
}

// Scaling by 255 comes first, then rounding with ties to even, then the byte range: 0.999 gives
// 254.7 and so 255, 0.001 gives 0.255 and so 0. NaN becomes 0.
TEST(ColorTest, ColorToColor32RoundsAndClamps) {
  const struct {
    float in;
    uint8_t out;
  } cases[] = {{0.0f, 0},   {1.0f, 255},  {0.5f, 128},  // 127.5 rounds to the even 128
               {0.00980392192f, 2},  // exactly 2.5 after scaling: also to the even byte
               {-0.3f, 0},  {1.7f, 255},  {0.2f, 51},   {0.999f, 255}, {0.001f, 0},
               {std::numeric_limits<float>::quiet_NaN(), 0}};
  for (const auto& c : cases) EXPECT_EQ(Color32::FromColor({c.in, 0, 0, 1}).r, c.out) << c.in;
  // Each of the 256 byte values must survive the way to float and back unchanged.
  for (int byte = 0; byte <= 255; ++byte) {
    const auto b = static_cast<uint8_t>(byte);
    ASSERT_EQ(Color32::FromColor(Color32{b, b, b, b}), (Color32{b, b, b, b})) << "round trip of " << byte;
  }
}

TEST(ColorTest, FromHexParsesSixOrEightDigits) {
  const auto orange = Color::FromHex("#FF8000");
  ASSERT_TRUE(orange.has_value());
  EXPECT_EQ(Color32::FromColor(*orange), (Color32{255, 128, 0, 255}));
  const auto translucent = Color::FromHex("#000000c0");
  ASSERT_TRUE(translucent.has_value());
  EXPECT_EQ(Color32::FromColor(*translucent), (Color32{0, 0, 0, 192}));

  // The hash is required, only six or eight digits are accepted, and a space, sign or other letter
  // among them rejects the whole text.
  for (const char* bad : {"", "#", "FF8000", "#FF800", "#FF80001", "#GG8000", "#FF 800", "#FF8000FF00", "#ff80-0"}) {
    EXPECT_FALSE(Color::FromHex(bad).has_value()) << bad;
  }
}

TEST(ColorTest, LerpClampsAndArithmeticIsPerChannel) {
  EXPECT_EQ(Color::Lerp(Color::Black(), Color::White(), 2.0f), Color::White());
  EXPECT_EQ(Color::Lerp(Color::Black(), Color::White(), 0.5f), Color::Gray());
  // Clear is zero in each channel, so going twice the way to Red doubles red and alpha to 2;
  // nothing is clamped.
  EXPECT_EQ(Color::LerpUnclamped(Color::Clear(), Color::Red(), 2.0f), (Color{2, 0, 0, 2}));
  EXPECT_EQ((Color::White() * Color{0.5f, 0.25f, 1, 0.5f}), (Color{0.5f, 0.25f, 1, 0.5f}));
  // Alpha is added like the other channels, hence 1 + 1 = 2.
  EXPECT_EQ(Color::Red() + Color::Green(), (Color{1, 1, 0, 2}));
  EXPECT_EQ(Color::Red().WithAlpha(0.25f), (Color{1, 0, 0, 0.25f}));
  EXPECT_EQ(Color::Yellow(), (Color{1, 0.92156863f, 0.015686275f, 1}));
}

}  // namespace
}  // namespace host
