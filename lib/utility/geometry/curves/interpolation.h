#pragma once

#include "host/math/vec3.h"

// Curve-segment formulas between the two middle samples of four (v1 at mu = 0, v2 at
// mu = 1). Vector forms in single precision, scalar forms in double; mu is not clamped.
namespace Kovra::Pemdra::Interpolation {

host::Vec3 Linear(host::Vec3 v1, host::Vec3 v2, float mu);
double Linear(double y1, double y2, double mu);
host::Vec3 Cosine(host::Vec3 v1, host::Vec3 v2, float mu);
double Cosine(double y1, double y2, double mu);
host::Vec3 Cubic(host::Vec3 v0, host::Vec3 v1, host::Vec3 v2, host::Vec3 v3, float mu);
double Cubic(double y0, double y1, double y2, double y3, double mu);
host::Vec3 Catmull(host::Vec3 v0, host::Vec3 v1, host::Vec3 v2, host::Vec3 v3, float mu);
double Catmull(double y0, double y1, double y2, double y3, double mu);
host::Vec3 Hermite(host::Vec3 v0, host::Vec3 v1, host::Vec3 v2, host::Vec3 v3, float mu, float tension, float bias);
double Hermite(double y0, double y1, double y2, double y3, double mu, double tension, double bias);
host::Vec3 HermiteTangent(host::Vec3 v0, host::Vec3 v1, host::Vec3 v2, host::Vec3 v3, float mu, float tension,
                          float bias);
// From explicit tangents, in the order tangent, point, point, tangent.
host::Vec3 HermiteK(host::Vec3 m0, host::Vec3 p0, host::Vec3 p1, host::Vec3 m1, float mu);
host::Vec3 HermiteKTangent(host::Vec3 m0, host::Vec3 p0, host::Vec3 p1, host::Vec3 m1, float mu);

}  // namespace Kovra::Pemdra::Interpolation
