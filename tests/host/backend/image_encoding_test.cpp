/*
 * Encodes small images in memory and decodes them again to see what survives: exact pixels and
 * alpha for PNG, size and approximate colour for JPEG. Failures are expected as a false result,
 * and for encoding also as a filled error text.
 */
#include <gtest/gtest.h>

#include "host/backend/image_encoding.h"

namespace host {
namespace {

FrameImage TwoByTwo() {
  FrameImage image;
  image.width = 2;
  image.height = 2;
  // Row by row from the top: At(1, 0) is the half-transparent green, At(0, 1) the blue.
  image.pixels = {{255, 0, 0, 255}, {0, 255, 0, 128}, {0, 0, 255, 255}, {255, 255, 255, 0}};
  return image;
}

TEST(ImageEncodingTest, PngKeepsPixelsAndAlphaOrDropsAlphaWhenAsked) {
  std::vector<unsigned char> bytes;
  std::string error;
  ASSERT_TRUE(EncodeImage(TwoByTwo(), {}, bytes, error)) << error;
  ASSERT_GE(bytes.size(), 8u);
  EXPECT_EQ(bytes[1], 'P');
  FrameImage decoded;
  ASSERT_TRUE(DecodeImage(bytes, decoded, error)) << error;
  ASSERT_EQ(decoded.width, 2);
  EXPECT_EQ(decoded.At(1, 0).g, 255);
  EXPECT_EQ(decoded.At(1, 0).a, 128);
  EXPECT_EQ(decoded.At(0, 1).b, 255);

  // The last option drops alpha, so the pixel stored with 128 comes back as opaque 255.
  ASSERT_TRUE(EncodeImage(TwoByTwo(), {ImageEncoding::Png, 90, false}, bytes, error)) << error;
  ASSERT_TRUE(DecodeImage(bytes, decoded, error)) << error;
  EXPECT_EQ(decoded.At(1, 0).a, 255);
}

TEST(ImageEncodingTest, JpegIsABaselineJpegOfTheSameSize) {
  FrameImage grey;
  grey.width = 16;
  grey.height = 8;
  grey.pixels.assign(16 * 8, Color32{100, 100, 100, 255});
  std::vector<unsigned char> bytes;
  std::string error;
  ASSERT_TRUE(EncodeImage(grey, {ImageEncoding::Jpeg, 90, true}, bytes, error)) << error;
  ASSERT_GE(bytes.size(), 3u);
  EXPECT_EQ(bytes[0], 0xFF);
  EXPECT_EQ(bytes[1], 0xD8);
  FrameImage decoded;
  ASSERT_TRUE(DecodeImage(bytes, decoded, error)) << error;
  EXPECT_EQ(decoded.width, 16);
  EXPECT_EQ(decoded.height, 8);
  // JPEG loses detail, so even a flat grey is allowed to be off by 3.
  EXPECT_NEAR(decoded.At(5, 5).r, 100, 3);
}

TEST(ImageEncodingTest, AnImageWithoutPixelsOrBrokenBytesFailWithAReason) {
  std::vector<unsigned char> bytes;
  std::string error;
  // A default image has no width, height or pixels to encode.
  EXPECT_FALSE(EncodeImage(FrameImage{}, {}, bytes, error));
  EXPECT_FALSE(error.empty());
  const unsigned char junk[] = {1, 2, 3};
  FrameImage decoded;
  EXPECT_FALSE(DecodeImage(junk, decoded, error));
}

}  // namespace
}  // namespace host
