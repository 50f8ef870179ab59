/*
 * Gives each print its own texture name, works out the centred square crop, and registers the
 * picture under that name before a renderer is pointed at it.
 */
#include "lib/utility/runtime/components/polaroid_print.h"

#include <cstdint>

#include "host/render/picture_textures.h"

namespace Kovra::Engine {

PolaroidPrint::PolaroidPrint() {
  static uint64_t prints = 0;
  name_ = "capture/" + std::to_string(++prints);
}

PolaroidPrint::~PolaroidPrint() { host::PictureTextures::Remove(name_); }

PolaroidPrint::Crop PolaroidPrint::CropFor(int width, int height, float scale) {
  const float ratio = static_cast<float>(width) / static_cast<float>(height);
  Crop crop;
  // Both axes cover the same number of pixels: 1920x1080 at 0.33 gives scales of 0.33 and about
  // 0.587, each about 634 pixels, with offsets of 0.335 and about 0.207.
  crop.textureScale = ratio >= 1 ? host::Vec2{scale, scale * ratio} : host::Vec2{scale / ratio, scale};
  crop.textureOffset = {(1 - crop.textureScale.x) / 2, (1 - crop.textureScale.y) / 2};
  return crop;
}

void PolaroidPrint::Show(const host::FrameImage& picture, const Crop& crop, host::MeshRenderer* renderer) {
  host::PictureTextures::Set(name_, picture.width, picture.height, picture.pixels);
  if (renderer == nullptr) return;
  renderer->SetTexture(name_);
  renderer->SetTextureScale(crop.textureScale);
  renderer->SetTextureOffset(crop.textureOffset);
}

}  // namespace Kovra::Engine
