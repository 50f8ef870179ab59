#pragma once

#include "host/backend/sdl_backend.h"

namespace host {

// An image held in memory, top row first: a captured frame or a drawn picture. Shared
// by whoever still needs it, so releasing one holder never leaves another dangling.
class Texture {
 public:
  explicit Texture(FrameImage image) : image_(std::move(image)) {}

  int Width() const { return image_.width; }
  int Height() const { return image_.height; }
  const FrameImage& Image() const { return image_; }

 private:
  FrameImage image_;
};

}  // namespace host
