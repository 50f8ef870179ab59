/*
 * Evaluates a curve between two samples from weights that depend on mu. The linear and cosine
 * forms use just the two end samples, while the cubic, Catmull and Hermite forms also use the
 * outer neighbours to set the slopes at the ends. The vector Hermite functions first derive two
 * tangents, or take them from the caller, and share one helper for the value and one for the
 * derivative. No state is kept between calls.
 */
#include "lib/utility/geometry/curves/interpolation.h"

#include <cmath>

namespace Kovra::Pemdra::Interpolation {
namespace {

struct Tangents {
  host::Vec3 m0;
  host::Vec3 m1;
};

// The tangents at v1 and v2 blend the differences on either side of each point. Tension 0 and bias
// 0 give m0 = (v2 - v0) / 2, tension 1 gives zero tangents, and bias 1 uses only the difference
// leading into the point.
Tangents TensionBias(host::Vec3 v0, host::Vec3 v1, host::Vec3 v2, host::Vec3 v3, float tension, float bias) {
  const float t = 1.0f - tension;
  return {(v1 - v0) * (1.0f + bias) * t / 2.0f + (v2 - v1) * (1.0f - bias) * t / 2.0f,
          (v2 - v1) * (1.0f + bias) * t / 2.0f + (v3 - v2) * (1.0f - bias) * t / 2.0f};
}

// The point weights h00 and h01 sum to 1. At mu = 0.5 they are both 0.5, while the tangent weights
// are 0.125 and -0.125.
host::Vec3 HermiteValue(host::Vec3 m0, host::Vec3 p0, host::Vec3 p1, host::Vec3 m1, float mu) {
  const float mu2 = mu * mu, mu3 = mu2 * mu;
  const float h00 = 2.0f * mu3 - 3.0f * mu2 + 1.0f;
  const float h10 = mu3 - 2.0f * mu2 + mu;
  const float h11 = mu3 - mu2;
  const float h01 = -2.0f * mu3 + 3.0f * mu2;
  return (m0 * h10 + p0 * h00) + p1 * h01 + m1 * h11;
}

// Each weight is the derivative by mu of its counterpart in HermiteValue, so the result is m0 at
// mu = 0 and m1 at mu = 1. It is not normalised.
host::Vec3 HermiteDerivative(host::Vec3 m0, host::Vec3 p0, host::Vec3 p1, host::Vec3 m1, float mu) {
  const float mu2 = mu * mu;
  const float d00 = 6.0f * mu2 - 6.0f * mu;
  const float d10 = 3.0f * mu2 - 4.0f * mu + 1.0f;
  const float d11 = 3.0f * mu2 - 2.0f * mu;
  const float d01 = 6.0f * mu - 6.0f * mu2;
  return m0 * d10 + p0 * d00 + p1 * d01 + m1 * d11;
}

}  // namespace

host::Vec3 Linear(host::Vec3 v1, host::Vec3 v2, float mu) { return v1 * (1.0f - mu) + v2 * mu; }
double Linear(double y1, double y2, double mu) { return y1 * (1.0 - mu) + y2 * mu; }

// Remaps mu so the slope is zero at both ends: mu = 0.25 becomes about 0.146. Since m stays within
// 0..1, a mu outside that range swings back between the samples instead of extrapolating.
host::Vec3 Cosine(host::Vec3 v1, host::Vec3 v2, float mu) {
  const float m = (1.0f - std::cos(mu * 3.1415927f)) / 2.0f;
  return v1 * (1.0f - m) + v2 * m;
}
double Cosine(double y1, double y2, double mu) {
  const double m = (1.0 - std::cos(mu * 3.141592653589793)) / 2.0;
  return y1 * (1.0 - m) + y2 * m;
}

// The end slopes are the full differences v2 - v0 and v3 - v1, twice those of Catmull.
host::Vec3 Cubic(host::Vec3 v0, host::Vec3 v1, host::Vec3 v2, host::Vec3 v3, float mu) {
  const float mu2 = mu * mu;
  const host::Vec3 a0 = v3 - v2 - v0 + v1;
  const host::Vec3 a1 = v0 - v1 - a0;
  const host::Vec3 a2 = v2 - v0;
  return (a0 * mu) * mu2 + a1 * mu2 + a2 * mu + v1;
}
double Cubic(double y0, double y1, double y2, double y3, double mu) {
  const double mu2 = mu * mu;
  const double a0 = y3 - y2 - y0 + y1;
  const double a1 = y0 - y1 - a0;
  const double a2 = y2 - y0;
  return a0 * mu * mu2 + a1 * mu2 + a2 * mu + y1;
}

// The end slopes are (v2 - v0) / 2 and (v3 - v1) / 2, so the curve equals Hermite with tension 0
// and bias 0.
host::Vec3 Catmull(host::Vec3 v0, host::Vec3 v1, host::Vec3 v2, host::Vec3 v3, float mu) {
  const float mu2 = mu * mu;
  const host::Vec3 a0 = v0 * -0.5f + v1 * 1.5f - v2 * 1.5f + v3 * 0.5f;
  const host::Vec3 a1 = v0 - v1 * 2.5f + v2 * 2.0f - v3 * 0.5f;
  const host::Vec3 a2 = v0 * -0.5f + v2 * 0.5f;
  return (a0 * mu) * mu2 + a1 * mu2 + a2 * mu + v1;
}
// Samples 0, 1, 3, 4 at mu = 0.5 give a0 = -1, a1 = 1.5, a2 = 1.5 and the result 2.
double Catmull(double y0, double y1, double y2, double y3, double mu) {
  const double mu2 = mu * mu;
  const double a0 = -0.5 * y0 + 1.5 * y1 - 1.5 * y2 + 0.5 * y3;
  const double a1 = y0 - 2.5 * y1 + 2.0 * y2 - 0.5 * y3;
  const double a2 = -0.5 * y0 + 0.5 * y2;
  return a0 * mu * mu2 + a1 * mu2 + a2 * mu + y1;
}

host::Vec3 Hermite(host::Vec3 v0, host::Vec3 v1, host::Vec3 v2, host::Vec3 v3, float mu, float tension, float bias) {
  const Tangents m = TensionBias(v0, v1, v2, v3, tension, bias);
  return HermiteValue(m.m0, v1, v2, m.m1, mu);
}

// Works the tangents and weights out in double throughout, as the shared helpers hold only
// single-precision vectors.
double Hermite(double y0, double y1, double y2, double y3, double mu, double tension, double bias) {
  const double mu2 = mu * mu, mu3 = mu2 * mu;
  const double t = 1.0 - tension;
  const double m0 = (y1 - y0) * (1.0 + bias) * t / 2.0 + (y2 - y1) * (1.0 - bias) * t / 2.0;
  const double m1 = (y2 - y1) * (1.0 + bias) * t / 2.0 + (y3 - y2) * (1.0 - bias) * t / 2.0;
  const double h00 = 2.0 * mu3 - 3.0 * mu2 + 1.0;
  const double h10 = mu3 - 2.0 * mu2 + mu;
  const double h11 = mu3 - mu2;
  const double h01 = -2.0 * mu3 + 3.0 * mu2;
  return h00 * y1 + h10 * m0 + h11 * m1 + h01 * y2;
}

host::Vec3 HermiteTangent(host::Vec3 v0, host::Vec3 v1, host::Vec3 v2, host::Vec3 v3, float mu, float tension,
                          float bias) {
  const Tangents m = TensionBias(v0, v1, v2, v3, tension, bias);
  return HermiteDerivative(m.m0, v1, v2, m.m1, mu);
}

host::Vec3 HermiteK(host::Vec3 m0, host::Vec3 p0, host::Vec3 p1, host::Vec3 m1, float mu) {
  return HermiteValue(m0, p0, p1, m1, mu);
}

host::Vec3 HermiteKTangent(host::Vec3 m0, host::Vec3 p0, host::Vec3 p1, host::Vec3 m1, float mu) {
  return HermiteDerivative(m0, p0, p1, m1, mu);
}

}  // namespace Kovra::Pemdra::Interpolation
