/*
 * Converts between captured frames, with bytes per channel and the top row first, and float
 * pictures with the bottom row first. Both directions flip the rows, so a round trip keeps the
 * picture upright.
 */
#include "lib/utility/runtime/components/texture.h"

namespace Kovra::Engine {

Texture2D Texture2D::FromFrame(const host::FrameImage& frame) {
  Texture2D texture(frame.width, frame.height);
  for (int y = 0; y < frame.height; ++y) {
    for (int x = 0; x < frame.width; ++x) {
      // At a height of 4, row 0 reads the frame's row 3 and row 3 its row 0.
      const host::Color32 c = frame.At(x, frame.height - 1 - y);
      texture.SetPixel(x, y, {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f});
    }
  }
  return texture;
}

host::FrameImage Texture2D::ToFrame() const {
  host::FrameImage frame;
  frame.width = width_;
  frame.height = height_;
  frame.pixels.resize(pixels_.size());
  // A channel that is not a number is written as 0, not cast.
  auto byte = [](float v) { return static_cast<uint8_t>(!(v > 0) ? 0 : v >= 1 ? 255 : v * 255.0f + 0.5f); };
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) {
      const host::Color c = GetPixel(x, y);
      frame.pixels[static_cast<size_t>(height_ - 1 - y) * static_cast<size_t>(width_) + static_cast<size_t>(x)] = {
          byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
    }
  }
  return frame;
}

}  // namespace Kovra::Engine
