#pragma once

#include <cmath>
#include <vector>

#include "host/backend/draw_list.h"
#include "host/math/scalar.h"
#include "host/math/vec2.h"
#include "host/math/vec3.h"

namespace host {

class Camera;
class Transform;

// A rectangle of some local space as it lands on the draw list's canvas: the unrotated
// box, its turn around the box centre, and whether the local space is mirrored there.
struct CanvasBox {
  Rect box;
  BoxRotation rotation;
  bool mirroredX = false;
};

// How the camera maps the world onto the draw list's canvas (pixels from the top-left,
// y down) for one frame.
class WorldView {
 public:
  WorldView(const Camera& camera, Vec2 screenSize);

  Vec2 ToCanvas(Vec3 world) const;
  // Canvas pixels per world unit.
  float PixelsPerUnit() const { return pixelsPerUnit_; }
  Vec2 ScreenSize() const { return screenSize_; }
  // A rectangle given by its centre and size in the transform's local space.
  CanvasBox BoxOf(const Transform& transform, Vec2 localCenter, Vec2 localSize) const;

 private:
  const Camera& camera_;
  Vec2 screenSize_;
  float pixelsPerUnit_;
};

// The box a local rectangle makes after a mapping of local points to canvas points:
// sizes from the mapped half-axes, the turn from the mapped x axis.
template <class ToCanvas>
CanvasBox MapBox(Vec2 localCenter, Vec2 localSize, ToCanvas&& toCanvas) {
  const Vec2 center = toCanvas(localCenter);
  // Half-axes of the box on the canvas; the canvas runs y down, so "up" is -y there.
  const Vec2 axisX = toCanvas(localCenter + Vec2{localSize.x * 0.5f, 0.0f}) - center;
  const Vec2 axisY = toCanvas(localCenter + Vec2{0.0f, localSize.y * 0.5f}) - center;
  const float width = axisX.Magnitude() * 2.0f;
  const float height = axisY.Magnitude() * 2.0f;
  // In y-up terms the local y axis should lie counter-clockwise of the x axis; when it
  // lies clockwise the space is mirrored, which is drawn as a horizontal flip.
  const float cross = axisX.x * -axisY.y - -axisX.y * axisY.x;
  const bool mirrored = cross < 0.0f;
  const Vec2 right = mirrored ? -axisX : axisX;
  float degrees = 0.0f;
  if (width > 0.0f) degrees = std::atan2(-right.y, right.x) * Scalar::kRad2Deg;
  CanvasBox result;
  result.box = Rect::FromCenter(center, {width, height});
  result.rotation.degrees = degrees;
  result.mirroredX = mirrored;
  return result;
}

// Buffers renderers fill while adding to the draw list, kept between frames so a steady
// frame does not allocate.
struct RenderScratch {
  std::vector<MeshVertex> vertices;
  std::vector<uint32_t> indices;
  std::vector<Vec2> points;
};

}  // namespace host
