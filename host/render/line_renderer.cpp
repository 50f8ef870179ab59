/*
 * Maps the stored points to the canvas and adds them as one line strip.
 */
#include "host/render/line_renderer.h"

#include "host/scene/transform.h"

namespace host {

void LineRenderer::SetPoint(size_t index, Vec3 point) {
  if (index < points_.size()) points_[index] = point;
}

void LineRenderer::Render(const WorldView& view, DrawList& list, RenderScratch& scratch) const {
  if (points_.size() < 2 || color_.a <= 0.0f || width_ <= 0.0f) return;
  const Transform& transform = GetTransform();
  scratch.points.clear();
  for (const Vec3& point : points_) {
    scratch.points.push_back(view.ToCanvas(useWorldSpace_ ? point : transform.TransformPoint(point)));
  }
  // The width is in world units, so it grows with the view's scale: 0.1 at 100 pixels per unit is
  // 10 pixels.
  list.AddLineStrip(scratch.points, width_ * view.PixelsPerUnit(), color_, loop_);
}

}  // namespace host
