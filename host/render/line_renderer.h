/*
 * Holds a line's points and the settings that Render reads each time it draws.
 */
#pragma once

#include <vector>

#include "host/math/color.h"
#include "host/math/vec3.h"
#include "host/render/renderer.h"

namespace host {

// Connected segments through points, in world space or in the object's local space.
class LineRenderer : public Renderer {
 public:
  const std::vector<Vec3>& Points() const { return points_; }
  void SetPoints(std::vector<Vec3> points) { points_ = std::move(points); }
  void SetPoint(size_t index, Vec3 point);
  size_t PointCount() const { return points_.size(); }
  // Growing adds default points and shrinking drops them from the end. SetPoint ignores indices at
  // or past this count, so set the count first.
  void SetPointCount(size_t count) { points_.resize(count); }

  float Width() const { return width_; }
  void SetWidth(float worldUnits) { width_ = worldUnits; }
  Color GetColor() const { return color_; }
  void SetColor(Color color) { color_ = color; }
  bool Loop() const { return loop_; }
  void SetLoop(bool loop) { loop_ = loop; }
  bool UseWorldSpace() const { return useWorldSpace_; }
  void SetUseWorldSpace(bool world) { useWorldSpace_ = world; }

  void Render(const WorldView& view, DrawList& list, RenderScratch& scratch) const override;

 private:
  std::vector<Vec3> points_;
  float width_ = 0.1f;
  Color color_ = Color::White();
  bool loop_ = false;
  // When true, the object's transform has no effect on the line; when false, Render passes each
  // point through it, so the line follows the object.
  bool useWorldSpace_ = true;
};

}  // namespace host
