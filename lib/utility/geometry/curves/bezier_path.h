#pragma once

#include <vector>

#include "host/math/vec3.h"
#include "host/scene/component.h"
#include "host/scene/ref.h"

namespace Kovra::Tweening {

// One control point of a path: a scene object whose world position the path passes.
class BezierControlPoint : public host::Component {};

// A smooth path through its control points: one cubic Bezier per pair of neighbours,
// with handles taken from the points around them so the path passes every point with a
// continuous tangent. The curve parameter runs 0..1 evenly over the pieces; a table of
// arc lengths maps a fraction of the length onto that parameter.
class BezierPath : public host::Component {
 public:
  // A destroyed control point reads as none and is left out of the path.
  const std::vector<host::Ref<BezierControlPoint>>& ControlPoints() const { return controlPoints_; }
  void SetControlPoints(const std::vector<BezierControlPoint*>& points) {
    controlPoints_.assign(points.begin(), points.end());
  }
  // Rebuilds the arc-length table after the control points changed (or moved).
  void RecomputeStoredValues();
  // The curve parameter at a fraction (0..1, clamped) of the path's length.
  float GetNormalizedT(float lengthFraction) const;
  // The world position at a curve parameter (clamped to 0..1); the first point for a
  // path of one point, the origin for an empty path.
  host::Vec3 GetPathPosition(float t) const;
  float Length() const { return lengths_.empty() ? 0.0f : lengths_.back(); }

 private:
  static constexpr int kSamplesPerPiece = 32;
  std::vector<host::Ref<BezierControlPoint>> controlPoints_;
  std::vector<host::Vec3> points_;   // the control points' positions at the last recompute
  std::vector<float> lengths_;       // cumulative arc length at each table sample
};

}  // namespace Kovra::Tweening
