/*
 * Saves images to a temporary folder and reads the raw bytes back, so the checks do not depend on
 * the project's own decoder. It also covers the failures: an unwritable path must be logged, and a
 * failed save must leave the earlier file as it was.
 */
#include "host/backend/image_file.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "host/log/log.h"
#include "tests/support/temp_dir.h"

namespace host {
namespace {

TEST(PngFile, WritesAPngOfTheImagesSizeCreatingFolders) {
  test_support::TempDir dir;
  FrameImage image;
  image.width = 2;
  image.height = 2;
  image.pixels = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 255, 255}};
  const auto path = dir / "nested/image.png";
  ASSERT_TRUE(SavePng(image, path));
  std::ifstream file(path, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  // Eight signature bytes, then length, type, width and height of the first chunk at four bytes
  // each, make 24.
  ASSERT_GT(bytes.size(), 24u);
  EXPECT_EQ(bytes.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
  EXPECT_EQ(bytes.substr(12, 4), "IHDR");
  // The length is passed because the text holds zero bytes, which would otherwise end it at once.
  EXPECT_EQ(bytes.substr(16, 8), std::string("\0\0\0\x02\0\0\0\x02", 8));  // 2 x 2
}

TEST(PngFile, ReportsAPathItCannotWrite) {
  test_support::TempDir dir;
  FrameImage image;
  image.width = 1;
  image.height = 1;
  image.pixels = {{0, 0, 0, 255}};
  LogCapture capture;
  EXPECT_FALSE(SavePng(image, dir.Path()));  // a directory is no file
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "Image could not be written"));
}

TEST(ImageFile, ReplacesAnOldPictureWholeAndKeepsItWhenTheNewOneCannotBeMade) {
  test_support::TempDir dir;
  FrameImage image;
  image.width = 8;
  image.height = 8;
  image.pixels.assign(64, Color32{10, 20, 30, 255});
  // The extension names neither format, so the function called decides what is written.
  const auto path = dir / "shot.img";
  ASSERT_TRUE(SavePng(image, path));
  // Overwrites the PNG just saved; the JPEG marker read below shows that the new content took its
  // place.
  ASSERT_TRUE(SaveJpeg(image, path, 80));
  const auto read = [&] {
    std::ifstream file(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  };
  const std::string jpeg = read();
  EXPECT_EQ(jpeg.substr(0, 2), "\xFF\xD8");
  LogCapture capture;
  EXPECT_FALSE(SavePng(FrameImage{}, path));
  EXPECT_EQ(read(), jpeg);
  size_t entries = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.Path())) ++entries;
  EXPECT_EQ(entries, 1u);  // no temporary left beside it
}

}  // namespace
}  // namespace host
