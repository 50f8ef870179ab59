/*
 * Turns a tween's normalised time into eased time through one virtual call, with a version that
 * reads the result from a stored curve.
 */
#pragma once

#include <string>

#include "host/scene/component.h"
#include "host/tween/curve.h"

namespace Kovra::Utils::G7782 {

// Maps normalised time 0..1 to eased time.
class TweenEaser : public host::Component {
 public:
  const std::string& Name() const { return m_name; }
  void SetName(std::string name) { m_name = std::move(name); }

  virtual float Ease(float normalizedTime) = 0;

 private:
  std::string m_name;
};

// Eases by an authored curve.
class AnimationCurveTweenEaser : public TweenEaser {
 public:
  const host::AnimationCurve& AnimationCurve() const { return m_animationCurve; }
  void SetAnimationCurve(host::AnimationCurve curve) { m_animationCurve = std::move(curve); }

  // The curve's value is returned unclamped, so a curve that rises above 1 reaches outputs that
  // extrapolate as an overshoot.
  float Ease(float normalizedTime) override { return m_animationCurve.Evaluate(normalizedTime); }

 private:
  host::AnimationCurve m_animationCurve;
};

}  // namespace Kovra::Utils::G7782
