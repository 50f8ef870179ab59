#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "host/math/color.h"

namespace Morvane::Library::Textures {

// The pixel formats a texture may be made with; pixels are kept as 8-bit RGBA whatever
// the format says, which only travels with the texture.
enum class TextureFormat : int32_t { Alpha8 = 1, RGB24 = 3, RGBA32 = 4, ARGB32 = 5 };

// A CPU-side 2D texture: 8-bit RGBA pixels, rows from the bottom row up, the way the
// texture helpers count them. Apply marks the pixels as uploaded; there is no GPU here.
class Texture2D {
 public:
  Texture2D(int32_t width, int32_t height, TextureFormat format = TextureFormat::RGBA32, bool mipmap = false);

  int32_t Width() const { return width_; }
  int32_t Height() const { return height_; }
  TextureFormat Format() const { return format_; }
  bool HasMipmap() const { return mipmap_; }

  host::Color32 GetPixel32(int32_t x, int32_t y) const;
  std::span<const host::Color32> GetPixels32() const { return pixels_; }
  std::vector<host::Color> GetPixels() const;
  // Every pixel, bottom row first; the count must match the size.
  void SetPixels32(std::span<const host::Color32> pixels);
  void SetPixels(std::span<const host::Color> pixels);
  void SetPixel(int32_t x, int32_t y, host::Color32 color);
  void Apply() { ++uploads_; }
  int Uploads() const { return uploads_; }

  // Replaces size and pixels with the decoded PNG or JPEG; false (texture unchanged)
  // when the bytes are not an image.
  bool LoadImage(std::span<const uint8_t> encoded);
  std::vector<uint8_t> EncodeToPNG() const;
  std::vector<uint8_t> EncodeToJPG(int quality = 75) const;

 private:
  int32_t width_;
  int32_t height_;
  TextureFormat format_;
  bool mipmap_;
  int uploads_ = 0;
  std::vector<host::Color32> pixels_;
};

}  // namespace Morvane::Library::Textures
