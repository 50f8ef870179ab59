#include "host/math/scalar.h"

#include <algorithm>

namespace host::Scalar {

int32_t SaturatingToInt(float wholeNumber) {
  if (std::isnan(wholeNumber)) return 0;
  // 2^31 is exactly representable; every float below it converts without overflow.
  constexpr float kTwoTo31 = 2147483648.0f;
  if (wholeNumber >= kTwoTo31) return std::numeric_limits<int32_t>::max();
  if (wholeNumber < -kTwoTo31) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(wholeNumber);
}

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed) {
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * deltaTime;
  // Polynomial approximation of exp(-x), accurate over the step sizes a frame produces.
  const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const float originalTarget = target;
  const float maxChange = maxSpeed * smoothTime;
  const float change = Clamp(current - target, -maxChange, maxChange);
  target = current - change;
  const float temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * decay;
  float output = target + (change + temp) * decay;
  // Passing the target snaps onto it and stops; setting the velocity straight to zero
  // (rather than dividing the zero distance by deltaTime) keeps a zero step free of NaN.
  if ((originalTarget - current > 0.0f) == (output > originalTarget)) {
    output = originalTarget;
    velocity = 0.0f;
  }
  return output;
}

}  // namespace host::Scalar
