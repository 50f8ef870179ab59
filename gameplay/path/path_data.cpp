/*
 * Places a piece on the chain and answers for points on it: a distance becomes a fraction of the
 * piece's span, and the curve point there is raised by Lift.
 */
#include "gameplay/path/path_data.h"

#include "foundation/math/gmath.h"

using Morvane::Library::Math::GMath;

void PathData::Init(std::string_view name, std::shared_ptr<const host::CatmullRomPath> curve, float lift, float length,
                    float startDistance) {
  PathName.assign(name);
  Curve = std::move(curve);
  Lift = lift;
  Length = length;
  StartDistance = startDistance;
  EndDistance = startDistance + length;
}

host::Vec3 PathData::GetPointAtDistance(float d) const {
  if (!Curve) return host::Vec3(0, Lift, 0);
  const float f = GMath::IntervalMapping(d, StartDistance, EndDistance, 0.0f, 1.0f);
  return Curve->PointAtFraction(f) + host::Vec3(0, Lift, 0);
}

// On a piece starting at 10, an along of 5 asks for chain distance 15.
host::Vec3 PathData::GetPointAlong(float along) const { return GetPointAtDistance(StartDistance + along); }
