#include "foundation/math/gmath.h"

#include "host/util/random.h"

namespace Morvane::Library::Math {

namespace {
// The value of pi the slope conversions have always used; kept so angles stay identical.
constexpr float kPi = 3.1415927f;
}  // namespace

float GMath::IntervalMapping(float v, float a, float b, float c, float d) {
  if (v <= a) return c;
  if (v >= b) return d;
  return GMap(v, a, b, c, d);
}

float GMath::GMap(float v, float a, float b, float c, float d) { return c + (d - c) * (v - a) / (b - a); }

float GMath::AngularCoefficientToDegree(float m) { return std::atan(m) * 180.0f / kPi; }

float GMath::DegreeToAngularCoefficient(float degrees) { return std::tan(degrees * kPi / 180.0f); }

bool GMath::ProbTrigger(float prob) { return ProbTriggerFor(prob, host::Random::Shared().Range(0.0f, 1.0f)); }

bool GMath::ProbTriggerFor(float prob, float draw) {
  const float p = (prob < 0.0f || prob > 1.0f) ? 0.5f : prob;
  return draw <= p;
}

}  // namespace Morvane::Library::Math
