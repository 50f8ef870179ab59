#pragma once

#include <span>
#include <vector>

#include "host/math/vec3.h"

namespace host {

// A Catmull-Rom curve through waypoints, measured along its length so that a point can
// be asked for at a distance (or a fraction of the length) from the start. The path
// tweens move along exactly this curve and game code asks it where those moves will
// be, so the two never disagree.
//
// The length comes from a table of chords: each segment between two waypoints is cut
// into samplesPerSegment pieces. A point at a distance finds its piece in the table and
// the place on the curve inside that piece at the remaining distance from the piece's
// start, so equal distances are equal lengths of curve: moving the distance on evenly
// moves at an even speed. Open paths get mirrored end points as their outer control points; closed
// paths run from the last waypoint back to the first.
//
// Consecutive waypoints that coincide are merged: a walk that starts where it stands,
// followed by the waypoints from the one it stands on, is the same curve as the
// waypoints alone.
class CatmullRomPath {
 public:
  static constexpr int kDefaultSamplesPerSegment = 10;

  CatmullRomPath() = default;
  explicit CatmullRomPath(std::span<const Vec3> waypoints, bool closed = false,
                          int samplesPerSegment = kDefaultSamplesPerSegment);

  // Builds the curve again, reusing this path's storage.
  void Rebuild(std::span<const Vec3> waypoints, bool closed = false,
               int samplesPerSegment = kDefaultSamplesPerSegment);
  // The same, for a path that starts at `start` and then runs through the waypoints.
  void Rebuild(Vec3 start, std::span<const Vec3> waypoints, bool closed = false,
               int samplesPerSegment = kDefaultSamplesPerSegment);

  float Length() const { return lengths_.empty() ? 0.0f : lengths_.back(); }
  bool IsClosed() const { return closed_; }
  int SamplesPerSegment() const { return samplesPerSegment_; }
  // The waypoints the curve passes through, after merging coincident neighbours.
  const std::vector<Vec3>& Points() const { return points_; }
  size_t SegmentCount() const;

  // The point at a distance along the curve from its start, clamped to [0, Length()].
  Vec3 PointAtDistance(float distance) const;
  // The point at a fraction of the length, clamped to [0, 1].
  Vec3 PointAtFraction(float fraction) const;
  // The point at the curve's own parameter u in [0, 1] (segments share it equally,
  // whatever their lengths).
  Vec3 Evaluate(float u) const;

 private:
  static constexpr int kRefinements = 3;

  void AppendPoint(Vec3 point);
  float ParameterOfSample(size_t sample) const;
  void Measure();
  Vec3 ControlPoint(long index) const;

  std::vector<Vec3> points_;
  std::vector<float> lengths_;  // distance from the start at each sample
  bool closed_ = false;
  int samplesPerSegment_ = kDefaultSamplesPerSegment;
};

}  // namespace host
