/*
 * Turns the positions of live control points into a smooth curve and an arc-length table.
 * RecomputeStoredValues copies the positions, then walks the curve to fill the table; the queries
 * read only those stored copies. For even spacing, a length fraction goes through GetNormalizedT
 * and the result into GetPathPosition.
 */
#include "lib/utility/geometry/curves/bezier_path.h"

#include <algorithm>
#include <cmath>

#include "host/scene/live_targets.h"
#include "host/scene/transform.h"
#include "lib/utility/geometry/math/curve_math.h"

namespace Kovra::Tweening {
namespace {

// Each handle lies a sixth of the chord between the point's neighbours away, so two pieces share a
// tangent where they meet. At a path end, the end point replaces the missing neighbour.
host::Vec3 PiecePoint(const std::vector<host::Vec3>& p, size_t piece, float u) {
  const size_t last = p.size() - 1;
  const host::Vec3 a = p[piece], b = p[piece + 1];
  const host::Vec3 before = p[piece == 0 ? 0 : piece - 1];
  const host::Vec3 after = p[std::min(piece + 2, last)];
  const host::Vec3 h1 = a + (b - before) / 6.0f;
  const host::Vec3 h2 = b - (after - a) / 6.0f;
  return Kovra::Mathx::CMath::CalculateBezier(u, a, h1, h2, b);
}

}  // namespace

void BezierPath::RecomputeStoredValues() {
  points_.clear();
  for (const BezierControlPoint* point : host::LiveTargets(controlPoints_)) points_.push_back(point->GetTransform().Position());
  lengths_.clear();
  if (points_.size() < 2) return;
  const size_t samples = (points_.size() - 1) * kSamplesPerPiece;
  lengths_.reserve(samples + 1);
  lengths_.push_back(0.0f);
  host::Vec3 previous = points_.front();
  // GetPathPosition reads points_, so they must be filled first. Three points give 64 samples and
  // 65 lengths.
  for (size_t i = 1; i <= samples; ++i) {
    const host::Vec3 point = GetPathPosition(static_cast<float>(i) / static_cast<float>(samples));
    lengths_.push_back(lengths_.back() + host::Vec3::Distance(previous, point));
    previous = point;
  }
}

float BezierPath::GetNormalizedT(float lengthFraction) const {
  if (lengths_.size() < 2 || !(lengths_.back() > 0.0f)) return std::clamp(lengthFraction, 0.0f, 1.0f);
  const float target = std::clamp(lengthFraction, 0.0f, 1.0f) * lengths_.back();
  const auto it = std::lower_bound(lengths_.begin(), lengths_.end(), target);
  if (it == lengths_.begin()) return 0.0f;
  if (it == lengths_.end()) return 1.0f;
  // With lengths {0, 2, 6} and fraction 0.5, target is 3 and i is 2: within is 0.25 and the result
  // (1 + 0.25) / 2 = 0.625.
  const size_t i = static_cast<size_t>(it - lengths_.begin());
  const float span = lengths_[i] - lengths_[i - 1];
  const float within = span > 0.0f ? (target - lengths_[i - 1]) / span : 0.0f;
  return (static_cast<float>(i - 1) + within) / static_cast<float>(lengths_.size() - 1);
}

host::Vec3 BezierPath::GetPathPosition(float t) const {
  if (points_.empty()) return host::Vec3::Zero();
  if (points_.size() == 1) return points_.front();
  const size_t pieces = points_.size() - 1;
  // A t that is not a number is the start, as one below 0 is.
  const float scaled = (t > 0.0f ? std::min(t, 1.0f) : 0.0f) * static_cast<float>(pieces);
  // At t = 1 scaled equals pieces, so the cap selects the last piece with u = 1.
  const size_t piece = std::min(static_cast<size_t>(scaled), pieces - 1);
  return PiecePoint(points_, piece, scaled - static_cast<float>(piece));
}

}  // namespace Kovra::Tweening
