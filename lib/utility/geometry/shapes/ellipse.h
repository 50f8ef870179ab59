#pragma once

#include <cstdint>

#include "host/math/color.h"
#include "host/math/vec2.h"
#include "host/math/vec3.h"

namespace Kovra::Mathx {

// An ellipse in a plane of the world: centre, two axis vectors (meant perpendicular and
// of unit length; the local unit along each is that vector's length), the focal
// distance and the semi-major axis. Angles in degrees.
class Ellipse {
 public:
  Ellipse(host::Vec3 av3_center, host::Vec3 av3_XAxis, host::Vec3 av3_YAxis, float af_FocalToCenterDistance,
          float af_SemiMajorAxis);

  void SetEllipseValues(host::Vec3 av3_center, host::Vec3 av3_XAxis, host::Vec3 av3_YAxis,
                        float af_FocalToCenterDistance, float af_SemiMajorAxis);
  float GetSemiMajorAxis() const { return mf_SemiMajorAxis; }
  float GetSemiMinorAxis() const { return mf_SemiMinorAxis; }
  float GetEccentricity() const { return mf_Eccentricity; }
  host::Vec3 GetFocalPointOne() const { return mv3_FocalPoint1; }
  host::Vec3 GetFocalPointTwo() const { return mv3_FocalPoint2; }
  host::Vec2 TransformToLocalSpace(host::Vec3 av3_WorldPoint) const;
  host::Vec3 TransformToWorldSpace(host::Vec2 av2_LocalPoint) const;
  bool IsPointInside(host::Vec2 av2_LocalPoint) const;
  host::Vec2 GetPointAtAngleFromCenter(float af_Angle) const;
  host::Vec2 GetPointatAngleFromFocalPoint(host::Vec2 av2_FocalPoint, float af_Angle) const;
  host::Vec2 GetPointAtAngleFromFocalOne(float af_Angle) const;
  host::Vec2 GetPointAtAngleFromFocalTwo(float af_Angle) const;
  float GetAngleFromPoint(host::Vec2 av2_LocalPoint, host::Vec2 av2_ReferencePoint) const;
  float GetAngleFromCenter(host::Vec2 av2_LocalPoint) const;
  float GetAngleFromFocalOne(host::Vec2 av2_LocalPoint) const;
  float GetAngleFromFocalTwo(host::Vec2 av2_LocalPoint) const;
  // The ellipse point on the line through the centre and p, with y ≥ 0; a point on the
  // local x axis snaps to (±a, 0) by its side (the centre to (a, 0)).
  host::Vec2 SnapPointToEllipse(host::Vec2 av2_LocalPoint) const;
  void DebugDraw(uint32_t s_Resolution, host::Color ao_Color) const;

 private:
  host::Vec3 mv3_FocalPoint1;
  host::Vec3 mv3_FocalPoint2;
  host::Vec3 mv3_Center;
  float mf_SemiMajorAxis = 0.0f;
  float mf_SemiMinorAxis = 0.0f;
  float mf_Eccentricity = 0.0f;
  host::Vec3 mv3_LocalXAxis;
  host::Vec3 mv3_LocalYAxis;
};

}  // namespace Kovra::Mathx
