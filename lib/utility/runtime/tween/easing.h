#pragma once

#include <cstdint>

namespace Kovra::Tweening {

enum class EasingType : int32_t {
  Step = 0,
  Linear = 1,
  Sine = 2,
  Quadratic = 3,
  Cubic = 4,
  Quartic = 5,
  Quintic = 6,
  Back = 7,
  Bounce = 8,
};

// The classic four-argument easing equations: elapsed time t, start b, change c,
// duration d. Single precision throughout; t is not clamped, so values outside 0..d
// extrapolate, and d = 0 yields whatever the division gives.
class Tween {
 public:
  static float Linear(float t, float b, float c, float d);

  static float QuadEaseIn(float t, float b, float c, float d);
  static float QuadEaseOut(float t, float b, float c, float d);
  static float QuadEaseInOut(float t, float b, float c, float d);
  static float QuadEaseOutIn(float t, float b, float c, float d);

  static float CubicEaseIn(float t, float b, float c, float d);
  static float CubicEaseOut(float t, float b, float c, float d);
  static float CubicEaseInOut(float t, float b, float c, float d);
  static float CubicEaseOutIn(float t, float b, float c, float d);

  static float QuartEaseIn(float t, float b, float c, float d);
  static float QuartEaseOut(float t, float b, float c, float d);
  static float QuartEaseInOut(float t, float b, float c, float d);
  static float QuartEaseOutIn(float t, float b, float c, float d);

  static float QuintEaseIn(float t, float b, float c, float d);
  static float QuintEaseOut(float t, float b, float c, float d);
  static float QuintEaseInOut(float t, float b, float c, float d);
  static float QuintEaseOutIn(float t, float b, float c, float d);

  static float SineEaseIn(float t, float b, float c, float d);
  static float SineEaseOut(float t, float b, float c, float d);
  static float SineEaseInOut(float t, float b, float c, float d);
  static float SineEaseOutIn(float t, float b, float c, float d);

  static float ExpoEaseIn(float t, float b, float c, float d);
  static float ExpoEaseOut(float t, float b, float c, float d);
  static float ExpoEaseInOut(float t, float b, float c, float d);
  static float ExpoEaseOutIn(float t, float b, float c, float d);

  static float CircEaseIn(float t, float b, float c, float d);
  static float CircEaseOut(float t, float b, float c, float d);
  static float CircEaseInOut(float t, float b, float c, float d);
  static float CircEaseOutIn(float t, float b, float c, float d);

  static float ElasticEaseIn(float t, float b, float c, float d);
  static float ElasticEaseOut(float t, float b, float c, float d);
  static float ElasticEaseInOut(float t, float b, float c, float d);
  static float ElasticEaseOutIn(float t, float b, float c, float d);

  static float BackEaseIn(float t, float b, float c, float d);
  static float BackEaseOut(float t, float b, float c, float d);
  static float BackEaseInOut(float t, float b, float c, float d);
  static float BackEaseOutIn(float t, float b, float c, float d);

  static float BounceEaseIn(float t, float b, float c, float d);
  static float BounceEaseOut(float t, float b, float c, float d);
  static float BounceEaseInOut(float t, float b, float c, float d);
  static float BounceEaseOutIn(float t, float b, float c, float d);
};

// Normalised easing of a step in 0..1, chosen at run time. Computed in double and
// handed back in single precision. An unknown type raises System::NotImplementedException.
class Easing {
 public:
  static float EaseIn(double step, EasingType type);
  static float EaseOut(double step, EasingType type);
  static float EaseInOut(double step, EasingType type);
  static float EaseInOut(double step, EasingType easeInType, EasingType easeOutType);
  // Blends the linear step towards the eased one by |acceleration|: positive eases in,
  // negative eases out, zero is the step itself.
  static float Ease(double step, float acceleration, EasingType type);
};

}  // namespace Kovra::Tweening

// The float extensions' lerps through an easing curve. They live beside the curves, as
// the geometry library that holds the other float extensions does not reach the easing.
namespace Kovra::Mathx::MathfExtensions {

// start + (stop − start)·e, e the eased step for amt, clamped to 0..1.
float LerpEaseIn(float start, float stop, float amt, Tweening::EasingType ease);
float LerpEaseOut(float start, float stop, float amt, Tweening::EasingType ease);
float LerpEaseInOut(float start, float stop, float amt, Tweening::EasingType ease);

}  // namespace Kovra::Mathx::MathfExtensions
