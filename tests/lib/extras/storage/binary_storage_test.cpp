/*
 * Covers the path from values to bytes to files and back, together with the pixel operations on
 * textures. Strings, objects and images are each encoded and decoded again, then damaged or
 * mismatched input is offered to show which error or result it gives. The texture tests share
 * Gradient, whose pixels encode their own position, so a moved pixel can be traced to its source.
 * The file test works inside a temporary directory.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "host/errors/exceptions.h"
#include "lib/extras/storage/binary_storage.h"
#include "tests/support/temp_dir.h"

namespace Morvane::Library {
namespace {

using Storage::BinaryFileStorator;
using Storage::BinarySerializer;
using Storage::BinaryStringConverter;
using Textures::Texture2D;
using Textures::TexturesManipulator;

// A texture whose pixel (x, y) has red x and green y, so every move shows.
Texture2D Gradient(int32_t w, int32_t h) {
  Texture2D texture(w, h);
  for (int32_t y = 0; y < h; ++y) {
    // Coordinates are narrowed to a byte, so with a side above 256 the values would wrap and
    // pixels would no longer be unique.
    for (int32_t x = 0; x < w; ++x) texture.SetPixel(x, y, {static_cast<uint8_t>(x), static_cast<uint8_t>(y), 7, 200});
  }
  return texture;
}

TEST(BinaryStringConverter, CopiesUtf16UnitsLowByteFirst) {
  EXPECT_EQ(BinaryStringConverter::GetBytes(u"AB"), (std::vector<uint8_t>{0x41, 0x00, 0x42, 0x00}));
  // The euro sign is three bytes in UTF-8 but the single UTF-16 unit 0x20AC, which gives AC 20
  // with the low byte first. The narrow overload thus converts the text and does not copy its
  // bytes.
  EXPECT_EQ(BinaryStringConverter::GetBytes(std::string_view("\xe2\x82\xac")), (std::vector<uint8_t>{0xAC, 0x20}));
  const std::vector<uint8_t> ab = {0x41, 0x00, 0x42, 0x00};
  EXPECT_EQ(BinaryStringConverter::GetString(ab), u"AB");
  EXPECT_TRUE(BinaryStringConverter::GetBytes(u"").empty());
  // A single byte is half a UTF-16 unit, so an odd length cannot be decoded and is refused, not
  // cut short.
  const std::vector<uint8_t> odd = {0x41};
  EXPECT_THROW(BinaryStringConverter::GetString(odd), System::ArgumentException);
}

TEST(BinarySerializer, RoundTripsAndRefusesOtherTypesAndJunk) {
  Storage::BinaryTextureInfo info;
  info.TextureData = {1, 2, 3};
  info.Format = 4;
  info.Encoding = Storage::TextureEncoding::JPG;
  info.Size = {64, 32};
  const auto bytes = BinarySerializer::Serialize(info);
  const auto back = BinarySerializer::Deserialize<Storage::BinaryTextureInfo>(bytes);
  EXPECT_EQ(back.TextureData, info.TextureData);
  EXPECT_EQ(back.Encoding, Storage::TextureEncoding::JPG);
  EXPECT_EQ(back.Size.Height, 32);
  // These bytes are well formed but hold another type, which is a cast error. Bytes that cannot be
  // parsed at all give a format error, so callers can tell the two apart.
  EXPECT_THROW(BinarySerializer::Deserialize<Storage::TextureSize>(bytes), System::InvalidCastException);
  const std::vector<uint8_t> junk = {0xFF, 0x00, 0x13};
  EXPECT_THROW(BinarySerializer::Deserialize<Storage::TextureSize>(junk), System::FormatException);
}

// Bytes from a file may nest without end; the reader refuses them at the cap instead of
// descending until the stack runs out.
TEST(BinarySerializer, NestingBeyondTheCapIsAFormatErrorNotACrash) {
  const auto nested = [](size_t levels) {
    std::vector<uint8_t> bytes(levels, 0x81);  // an array of one element, again and again
    bytes.push_back(0x00);
    return bytes;
  };
  // The first depth is just past the cap and shows where the limit sits; the second is deep enough
  // that a reader recursing once per level could exhaust the stack.
  for (size_t levels : {BinarySerializer::kMaxDepth + 1, size_t{1'000'000}}) {
    try {
      BinarySerializer::Deserialize<Storage::TextureSize>(nested(levels));
      ADD_FAILURE() << levels;
    } catch (const System::FormatException& error) {
      EXPECT_NE(std::string(error.what()).find("nested deeper than 64 levels"), std::string::npos) << levels;
    }
  }
}

TEST(BinaryFileStorator, ReplacesWholeFilesAndReadsThemBack) {
  test_support::TempDir dir;
  const auto path = dir.Path() / "data.bin";
  // The first content is longer than the second, so a write that did not replace the whole file
  // would leave old bytes after the 3.
  BinaryFileStorator::ByteArrayToFile(path, std::vector<uint8_t>(100, 9));
  const std::vector<uint8_t> shorter = {1, 2, 3};
  BinaryFileStorator::ByteArrayToFile(path, shorter);
  EXPECT_EQ(BinaryFileStorator::GetBytesFromFile(path), shorter);
  // No temporary file may stay beside the target once the write has succeeded.
  EXPECT_FALSE(std::filesystem::exists(dir.Path() / "data.bin.tmp"));
  EXPECT_THROW(BinaryFileStorator::GetBytesFromFile(dir.Path() / "missing"), std::filesystem::filesystem_error);
}

TEST(TexturesManipulator, CropClampsToTheSourceAndMirrorTurnsTheImage) {
  const Texture2D source = Gradient(100, 100);
  // From 90 only ten pixels remain in each direction, so the requested 50 by 50 shrinks to 10 by
  // 10. Crop pixel (9, 9) is then source pixel (99, 99).
  const auto crop = TexturesManipulator::CropTexture(source, {90, 90, 50, 50});
  ASSERT_NE(crop, nullptr);
  EXPECT_EQ(crop->Width(), 10);
  EXPECT_EQ(crop->Height(), 10);
  EXPECT_EQ(crop->GetPixel32(0, 0).r, 90);
  EXPECT_EQ(crop->GetPixel32(9, 9).g, 99);
  EXPECT_EQ(crop->Uploads(), 1);
  // With x at 100 the rectangle begins just past the last column, 99. Nothing is left to copy, and
  // the result is null instead of an empty texture, so callers have to check it.
  EXPECT_EQ(TexturesManipulator::CropTexture(source, {100, 0, 5, 5}), nullptr);

  const Texture2D small = Gradient(3, 2);
  // In a 3 by 2 image, flipping both axes brings source pixel (2, 1) to (0, 0). With only the
  // first flag set, x is flipped and y stays, so the same source pixel lands at (0, 1).
  const auto turned = TexturesManipulator::MirrorTexture(small, true, true);
  const auto once = TexturesManipulator::MirrorTexture(small, true, false);
  EXPECT_EQ(turned->GetPixel32(0, 0).r, 2);
  EXPECT_EQ(turned->GetPixel32(0, 0).g, 1);
  EXPECT_EQ(once->GetPixel32(0, 1).r, 2);
  EXPECT_EQ(once->GetPixel32(0, 1).g, 1);
}

TEST(TexturesManipulator, ContrastPowerOneOrNegativeKeepsTheColours) {
  Texture2D source(2, 1);
  source.SetPixel(0, 0, {0, 100, 255, 10});
  source.SetPixel(1, 0, {200, 50, 0, 20});
  // Both powers must leave the picture as it was. Colours may be off by one from rounding, but
  // alpha takes no part in the calculation and has to match exactly.
  for (float power : {1.0f, -3.0f}) {
    const auto same = TexturesManipulator::ChangeTextureContrast(source, power);
    for (int x = 0; x < 2; ++x) {
      EXPECT_NEAR(same->GetPixel32(x, 0).r, source.GetPixel32(x, 0).r, 1) << power;
      EXPECT_EQ(same->GetPixel32(x, 0).a, source.GetPixel32(x, 0).a) << power;
    }
  }
  const auto softer = TexturesManipulator::ChangeTextureContrast(source, 2.0f);
  EXPECT_GT(softer->GetPixel32(0, 0).r, 0);  // pulled toward the mean red of 100
}

TEST(TextureBinaryConverter, PngRoundTripsAndJunkIsRefused) {
  const Texture2D source = Gradient(4, 3);
  const auto png = Storage::TextureBinaryConverter::GetPNGTextureBytes(source);
  std::shared_ptr<Texture2D> made;
  // The 2 by 2 size passed in does not decide the result: the decoded image brings its own 4 by 3
  // size, as the width check shows.
  ASSERT_TRUE(Storage::TextureBinaryConverter::TryCreateTextureFromBytes(2, 2, Textures::TextureFormat::RGBA32, png,
                                                                        made, false));
  EXPECT_EQ(made->Width(), 4);
  EXPECT_EQ(made->GetPixel32(3, 2).r, 3);
  EXPECT_EQ(made->GetPixel32(3, 2).g, 2);
  EXPECT_FALSE(Storage::TextureBinaryConverter::GetJPGTextureBytes(source).empty());
  const std::vector<uint8_t> junk = {1, 2, 3};
  EXPECT_FALSE(Storage::TextureBinaryConverter::TryCreateTextureFromBytes(2, 2, Textures::TextureFormat::RGBA32, junk,
                                                                         made, false));
  // A refused buffer does not clear the output pointer, which was filled by the earlier successful
  // call. Callers must go by the returned flag and not by the pointer.
  EXPECT_NE(made, nullptr);
}

}  // namespace
}  // namespace Morvane::Library
