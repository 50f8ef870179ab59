#pragma once

#include <string>

#include "host/backend/sdl_backend.h"
#include "host/math/vec2.h"
#include "host/render/mesh.h"

namespace Kovra::Engine {

// A captured picture shown on a photo print's renderer, cropped to the centred square a
// print shows: its side `scale` of the picture's longer side. The picture goes by a name
// of its own while the print lives.
class PolaroidPrint {
 public:
  struct Crop {
    host::Vec2 textureScale{1, 1};
    host::Vec2 textureOffset;
  };

  PolaroidPrint();
  ~PolaroidPrint();
  PolaroidPrint(const PolaroidPrint&) = delete;
  PolaroidPrint& operator=(const PolaroidPrint&) = delete;

  static Crop CropFor(int width, int height, float scale);
  // Keeps the picture under Name() and, with a renderer, shows it there with the crop.
  void Show(const host::FrameImage& picture, const Crop& crop, host::MeshRenderer* renderer);
  const std::string& Name() const { return name_; }

 private:
  std::string name_;
};

}  // namespace Kovra::Engine
