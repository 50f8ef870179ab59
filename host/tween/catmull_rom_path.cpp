/*
 * Evaluates a spline through waypoints and walks it by distance. Rebuilding stores the points and
 * then samples the curve at even parameters into a table of running chord lengths; a distance
 * query searches that table and refines its guess on the curve itself. The table depends on the
 * points, the closed flag and the sample count, so all three must be set before Measure runs.
 */
#include "host/tween/catmull_rom_path.h"

#include <algorithm>
#include <cmath>

#include "host/math/scalar.h"

namespace host {

CatmullRomPath::CatmullRomPath(std::span<const Vec3> waypoints, bool closed, int samplesPerSegment) {
  Rebuild(waypoints, closed, samplesPerSegment);
}

void CatmullRomPath::Rebuild(std::span<const Vec3> waypoints, bool closed, int samplesPerSegment) {
  points_.clear();
  for (Vec3 p : waypoints) AppendPoint(p);
  closed_ = closed;
  // At least one sample per segment, so a path with segments always has a table and
  // ParameterOfSample never divides by zero.
  samplesPerSegment_ = std::max(1, samplesPerSegment);
  Measure();
}

void CatmullRomPath::Rebuild(Vec3 start, std::span<const Vec3> waypoints, bool closed,
                             int samplesPerSegment) {
  points_.clear();
  AppendPoint(start);
  for (Vec3 p : waypoints) AppendPoint(p);
  closed_ = closed;
  samplesPerSegment_ = std::max(1, samplesPerSegment);
  Measure();
}

void CatmullRomPath::AppendPoint(Vec3 point) {
  // Only the previous point is compared, so a path may return to a place it visited earlier.
  if (!points_.empty() && points_.back() == point) return;
  points_.push_back(point);
}

size_t CatmullRomPath::SegmentCount() const {
  if (points_.size() < 2) return 0;
  // Three waypoints make two segments when open and three when closed.
  return closed_ ? points_.size() : points_.size() - 1;
}

void CatmullRomPath::Measure() {
  // A closed path whose last waypoint repeats the first would get a zero-length
  // closing segment; the closing segment already goes there.
  if (closed_ && points_.size() > 2 && points_.back() == points_.front()) points_.pop_back();
  lengths_.clear();
  const size_t samples = SegmentCount() * static_cast<size_t>(samplesPerSegment_);
  if (samples == 0) return;
  lengths_.reserve(samples + 1);
  // Entry i is the distance at parameter i / samples, so there is one entry more than there are
  // pieces. ParameterOfSample relies on that.
  lengths_.push_back(0.0f);
  Vec3 previous = Evaluate(0.0f);
  for (size_t i = 1; i <= samples; ++i) {
    const Vec3 point = Evaluate(static_cast<float>(i) / static_cast<float>(samples));
    lengths_.push_back(lengths_.back() + Vec3::Distance(previous, point));
    previous = point;
  }
}

// Supplies neighbours beyond the ends, and needs at least two points when the path is open. There
// the missing point is the inner neighbour mirrored through the end: points at 0 and 3 give -3 for
// index -1. A closed path wraps round, and adding count turns a negative remainder positive: with
// 4 points, -1 becomes 3.
Vec3 CatmullRomPath::ControlPoint(long index) const {
  const long count = static_cast<long>(points_.size());
  if (closed_) return points_[static_cast<size_t>(((index % count) + count) % count)];
  if (index < 0) return points_[0] * 2.0f - points_[1];
  if (index >= count) return points_[count - 1] * 2.0f - points_[count - 2];
  return points_[static_cast<size_t>(index)];
}

Vec3 CatmullRomPath::Evaluate(float u) const {
  if (points_.empty()) return Vec3::Zero();
  const size_t segments = SegmentCount();
  if (segments == 0) return points_.front();
  if (u <= 0.0f) return points_.front();
  if (u >= 1.0f) return closed_ ? points_.front() : points_.back();

  const float scaled = u * static_cast<float>(segments);
  // With 4 segments, u = 0.6 scales to 2.4, which is segment 2 at s = 0.4. The min covers a u just
  // below 1 whose product rounds up to the segment count.
  const long segment = std::min(static_cast<long>(scaled), static_cast<long>(segments) - 1);
  const float s = scaled - static_cast<float>(segment);
  const Vec3 p0 = ControlPoint(segment - 1);
  const Vec3 p1 = ControlPoint(segment);
  const Vec3 p2 = ControlPoint(segment + 1);
  const Vec3 p3 = ControlPoint(segment + 2);
  const float s2 = s * s;
  const float s3 = s2 * s;
  // At s = 0 this gives p1 and at s = 1 it gives p2, so the curve passes through the waypoints; p0
  // and p3 only shape the slopes there.
  return 0.5f * (2.0f * p1 + (p2 - p0) * s + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * s2 +
                 (3.0f * p1 - p0 - 3.0f * p2 + p3) * s3);
}

Vec3 CatmullRomPath::PointAtDistance(float distance) const {
  if (lengths_.empty()) return points_.empty() ? Vec3::Zero() : points_.front();
  const float total = lengths_.back();
  // Written as a negation so that a NaN distance also gives the start.
  if (!(distance > 0.0f)) return Evaluate(0.0f);
  if (distance >= total) return Evaluate(1.0f);

  // The first sample beyond the distance; the distance lies in the piece before it.
  const auto after = std::upper_bound(lengths_.begin(), lengths_.end(), distance);
  // The distance is above the first entry and below the last, so both piece and piece + 1 exist.
  // With lengths 0, 2, 5 and distance 3, after is entry 2 and piece is 1, with 1 wanted out of 3.
  const size_t piece = static_cast<size_t>(after - lengths_.begin()) - 1;
  const float pieceLength = lengths_[piece + 1] - lengths_[piece];
  const float wanted = distance - lengths_[piece];
  if (!(pieceLength > 0.0f)) return Evaluate(ParameterOfSample(piece));

  // Inside the piece the curve's own speed still varies; a few corrections find the
  // place whose distance from the piece's start is the one wanted, so a steady walk
  // along the distance moves at a steady speed along the curve.
  const float begin = ParameterOfSample(piece);
  const float width = ParameterOfSample(piece + 1) - begin;
  const Vec3 origin = Evaluate(begin);
  float within = wanted / pieceLength;
  for (int i = 0; i < kRefinements; ++i) {
    const float reached = Vec3::Distance(origin, Evaluate(begin + within * width));
    // Moves the guess by the remaining error as a share of the piece; the clamp keeps it from
    // leaving the piece.
    within = Scalar::Clamp01(within + (wanted - reached) / pieceLength);
  }
  return Evaluate(begin + within * width);
}

float CatmullRomPath::ParameterOfSample(size_t sample) const {
  return static_cast<float>(sample) / static_cast<float>(lengths_.size() - 1);
}

Vec3 CatmullRomPath::PointAtFraction(float fraction) const {
  return PointAtDistance(Scalar::Clamp01(fraction) * Length());
}

}  // namespace host
