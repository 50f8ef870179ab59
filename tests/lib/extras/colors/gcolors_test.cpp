/*
 * Checks chosen colour constants against their 0-255 channel values, with ExpectRgb scaling each
 * expected channel to the 0-1 range and requiring full opacity.
 */
#include <gtest/gtest.h>

#include "lib/extras/colors/gcolors.h"

namespace {

void ExpectRgb(host::Color c, int r, int g, int b) {
  EXPECT_FLOAT_EQ(c.r, r / 255.0f);
  EXPECT_FLOAT_EQ(c.g, g / 255.0f);
  EXPECT_FLOAT_EQ(c.b, b / 255.0f);
  EXPECT_EQ(c.a, 1.0f);
}

TEST(GColors, TellingRowsHoldTheirStandardValues) {
  ExpectRgb(GColors::Black, 0, 0, 0);
  ExpectRgb(GColors::White, 255, 255, 255);
  ExpectRgb(GColors::Gray, 128, 128, 128);
  // 128 / 255 is about 0.50196, so a gray stored as 0.5 would be wrong.
  EXPECT_NE(GColors::Gray.r, 0.5f);
  ExpectRgb(GColors::DarkGray, 169, 169, 169);
  ExpectRgb(GColors::Green, 0, 128, 0);
  ExpectRgb(GColors::Lime, 0, 255, 0);
  // Aqua and Cyan are two names for one value.
  ExpectRgb(GColors::Aqua, 0, 255, 255);
  ExpectRgb(GColors::Cyan, 0, 255, 255);
  ExpectRgb(GColors::Fuchsia, 255, 0, 255);
  ExpectRgb(GColors::LightGoldenodYellow, 250, 250, 210);
  ExpectRgb(GColors::PaleVioletred, 219, 112, 147);
  ExpectRgb(GColors::YellowGreen, 154, 205, 50);
}

}  // namespace
