/*
 * Places an ellipse in a plane of the world and answers queries in 2D local coordinates, where the
 * centre is the origin and the foci lie on the x axis. SetEllipseValues derives the foci,
 * eccentricity and semi-minor axis, and the queries read these stored results. World points go
 * through TransformToLocalSpace before a query, and TransformToWorldSpace brings answers back.
 */
#include "lib/utility/geometry/shapes/ellipse.h"

#include <algorithm>
#include <cmath>

#include "host/debug/gizmos.h"

namespace Kovra::Mathx {
namespace {

constexpr float kDeg2Rad = 0.017453292f;

// Counter-clockwise rotation by degrees.
host::Vec2 Rotate(host::Vec2 v, float degrees) {
  const float r = degrees * kDeg2Rad;
  return {v.x * std::cos(r) - v.y * std::sin(r), v.x * std::sin(r) + v.y * std::cos(r)};
}

}  // namespace

Ellipse::Ellipse(host::Vec3 av3_center, host::Vec3 av3_XAxis, host::Vec3 av3_YAxis, float af_FocalToCenterDistance,
                 float af_SemiMajorAxis) {
  SetEllipseValues(av3_center, av3_XAxis, av3_YAxis, af_FocalToCenterDistance, af_SemiMajorAxis);
}

// The focal distance must not exceed the semi-major axis, or the square root below gets a negative
// value and yields NaN. On unit axes, a = 5 and c = 3 give an eccentricity of 6 / 10 = 0.6 and a
// semi-minor axis of 5 * 0.8 = 4.
void Ellipse::SetEllipseValues(host::Vec3 av3_center, host::Vec3 av3_XAxis, host::Vec3 av3_YAxis,
                               float af_FocalToCenterDistance, float af_SemiMajorAxis) {
  // Axes and centre are stored first because TransformToLocalSpace reads them for the
  // eccentricity.
  mv3_LocalXAxis = av3_XAxis;
  mv3_LocalYAxis = av3_YAxis;
  mv3_Center = av3_center;
  const host::Vec3 u = av3_XAxis.Normalized();
  mv3_FocalPoint1 = av3_center - u * af_FocalToCenterDistance;
  mv3_FocalPoint2 = av3_center + u * af_FocalToCenterDistance;
  mf_SemiMajorAxis = af_SemiMajorAxis;
  mf_Eccentricity = (TransformToLocalSpace(mv3_FocalPoint1) - TransformToLocalSpace(mv3_FocalPoint2)).Magnitude() /
                    (2.0f * mf_SemiMajorAxis);
  mf_SemiMinorAxis = mf_SemiMajorAxis * std::sqrt(1.0f - mf_Eccentricity * mf_Eccentricity);
}

host::Vec2 Ellipse::TransformToLocalSpace(host::Vec3 av3_WorldPoint) const {
  const host::Vec3 d = av3_WorldPoint - mv3_Center;
  // Dividing by the squared length measures in axis lengths: an offset of 4 along an axis of
  // length 2 gives 8 / 4 = 2. Any offset out of the plane is dropped.
  return {host::Vec3::Dot(d, mv3_LocalXAxis) / mv3_LocalXAxis.SqrMagnitude(),
          host::Vec3::Dot(d, mv3_LocalYAxis) / mv3_LocalYAxis.SqrMagnitude()};
}

host::Vec3 Ellipse::TransformToWorldSpace(host::Vec2 p) const {
  return mv3_Center + mv3_LocalXAxis * p.x + mv3_LocalYAxis * p.y;
}

bool Ellipse::IsPointInside(host::Vec2 p) const {
  const float x = p.x / mf_SemiMajorAxis, y = p.y / mf_SemiMinorAxis;
  return x * x + y * y <= 1.0f;
}

host::Vec2 Ellipse::GetPointAtAngleFromCenter(float af_Angle) const {
  const float a = mf_SemiMajorAxis, b = mf_SemiMinorAxis, theta = af_Angle * kDeg2Rad;
  const float bc = b * std::cos(theta), as = a * std::sin(theta);
  // Polar form about the centre: 0 degrees gives a * b / b = a, and 90 degrees gives b.
  const float r = a * b / std::sqrt(bc * bc + as * as);
  return Rotate({1.0f, 0.0f}, af_Angle) * r;
}

host::Vec2 Ellipse::GetPointatAngleFromFocalPoint(host::Vec2 f, float af_Angle) const {
  // The sign picks the focus by its side, so that both reach the same curve. With a = 5 and e =
  // 0.6 at angle 0, the focus at 3 gets r = 3.2 / 1.6 = 2 and the one at -3 gets 3.2 / 0.4 = 8;
  // both end at x = 5.
  const float s = f.x > 0.0f ? 1.0f : -1.0f;
  const float e = mf_Eccentricity;
  const float r = mf_SemiMajorAxis * (1.0f - e * e) / (1.0f + s * e * std::cos(af_Angle * kDeg2Rad));
  return f + Rotate({1.0f, 0.0f}, af_Angle) * r;
}

host::Vec2 Ellipse::GetPointAtAngleFromFocalOne(float af_Angle) const {
  return GetPointatAngleFromFocalPoint(TransformToLocalSpace(mv3_FocalPoint1), af_Angle);
}

host::Vec2 Ellipse::GetPointAtAngleFromFocalTwo(float af_Angle) const {
  return GetPointatAngleFromFocalPoint(TransformToLocalSpace(mv3_FocalPoint2), af_Angle);
}

float Ellipse::GetAngleFromPoint(host::Vec2 av2_LocalPoint, host::Vec2 av2_ReferencePoint) const {
  const float angle = host::Vec2::Angle(av2_LocalPoint - av2_ReferencePoint, {1.0f, 0.0f});
  // The sign follows the point's own y, which suits reference points on the local x axis, such as
  // the centre and the foci.
  return av2_LocalPoint.y < 0.0f ? -angle : angle;
}

float Ellipse::GetAngleFromCenter(host::Vec2 p) const { return GetAngleFromPoint(p, {0.0f, 0.0f}); }
float Ellipse::GetAngleFromFocalOne(host::Vec2 p) const {
  return GetAngleFromPoint(p, TransformToLocalSpace(mv3_FocalPoint1));
}
float Ellipse::GetAngleFromFocalTwo(host::Vec2 p) const {
  return GetAngleFromPoint(p, TransformToLocalSpace(mv3_FocalPoint2));
}

host::Vec2 Ellipse::SnapPointToEllipse(host::Vec2 p) const {
  const float a = mf_SemiMajorAxis, b = mf_SemiMinorAxis;
  // Handled apart because the slope below divides by p.y.
  if (p.y == 0.0f) return {p.x < 0.0f ? -a : a, 0.0f};
  const float k = p.x / p.y;
  const float y = std::sqrt(1.0f / ((k / a) * (k / a) + 1.0f / (b * b)));
  return {p.x * y / p.y, y};
}

void Ellipse::DebugDraw(uint32_t s_Resolution, host::Color ao_Color) const {
  for (uint32_t i = 0; i < s_Resolution; ++i) {
    const float from = static_cast<float>(i) * 360.0f / static_cast<float>(s_Resolution);
    // The last chord ends at 360 degrees, which closes the outline; a resolution of 0 draws
    // nothing.
    const float to = static_cast<float>(i + 1) * 360.0f / static_cast<float>(s_Resolution);
    host::DebugDraw::DrawLine(TransformToWorldSpace(GetPointAtAngleFromCenter(from)),
                              TransformToWorldSpace(GetPointAtAngleFromCenter(to)), ao_Color);
  }
}

}  // namespace Kovra::Mathx
