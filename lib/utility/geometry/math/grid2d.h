#pragma once

#include <cstddef>
#include <vector>

#include "host/errors/exceptions.h"

namespace Kovra::Mathx {

// A width × height grid indexed [x, y], stored flat row by row so a pass along x walks
// memory in order. Access through At is checked.
template <typename T>
class Grid2D {
 public:
  Grid2D() = default;
  Grid2D(int width, int height, T fill = T{})
      : width_(width < 0 ? 0 : width), height_(height < 0 ? 0 : height),
        cells_(static_cast<size_t>(width_) * static_cast<size_t>(height_), fill) {}

  int Width() const { return width_; }
  int Height() const { return height_; }

  T& At(int x, int y) { return cells_[Index(x, y)]; }
  const T& At(int x, int y) const { return cells_[Index(x, y)]; }
  // Unchecked, for loops whose bounds were checked once up front.
  T& operator()(int x, int y) { return cells_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)]; }
  const T& operator()(int x, int y) const {
    return cells_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)];
  }

 private:
  size_t Index(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
      throw System::IndexOutOfRangeException("Index was outside the bounds of the array.");
    }
    return static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x);
  }

  int width_ = 0;
  int height_ = 0;
  std::vector<T> cells_;
};

}  // namespace Kovra::Mathx
