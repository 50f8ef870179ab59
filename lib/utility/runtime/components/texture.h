#pragma once

#include <algorithm>
#include <vector>

#include "host/backend/sdl_backend.h"
#include "host/math/color.h"

namespace Kovra::Engine {

// A picture in memory with rows counted from the bottom, the way the capture code reads
// and writes pixels.
class Texture2D {
 public:
  Texture2D() = default;
  // Negative sizes count as 0; the pixel count is taken in size_t, where no int product overflows.
  Texture2D(int width, int height)
      : width_(std::max(width, 0)),
        height_(std::max(height, 0)),
        pixels_(static_cast<size_t>(width_) * static_cast<size_t>(height_)) {}
  // From a captured frame (top row first).
  static Texture2D FromFrame(const host::FrameImage& frame);

  int Width() const { return width_; }
  int Height() const { return height_; }
  host::Color GetPixel(int x, int y) const { return pixels_[Index(x, y)]; }
  void SetPixel(int x, int y, host::Color color) { pixels_[Index(x, y)] = color; }
  // As a frame (top row first) for writing out.
  host::FrameImage ToFrame() const;

 private:
  size_t Index(int x, int y) const { return static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x); }

  int width_ = 0;
  int height_ = 0;
  std::vector<host::Color> pixels_;
};

}  // namespace Kovra::Engine
