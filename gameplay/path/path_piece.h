#pragma once

#include <memory>
#include <vector>

#include "host/tween/catmull_rom_path.h"
#include "host/math/vec3.h"
#include "host/scene/component.h"

// One authored piece of path: its waypoints (starting at y 0, z ignored) and the length
// of the curve through them, measured once when the piece is created.
class PathPiece : public host::Component {
 public:
  void SetWaypoints(std::vector<host::Vec3> waypoints);
  const std::vector<host::Vec3>& Waypoints() const { return waypoints_; }
  float length() const { return curve_ ? curve_->Length() : 0.0f; }
  // The curve through the waypoints laid flat (z 0), shared by every chained copy: the
  // walker and the look-ups read this one curve.
  const std::shared_ptr<const host::CatmullRomPath>& Curve() const { return curve_; }

 private:
  std::vector<host::Vec3> waypoints_;
  std::shared_ptr<const host::CatmullRomPath> curve_;
};
