/*
 * Runs tweens as components that update themselves each frame, and supplies the easing curves they
 * use. A Play call resets the component, stores its values and enters Init, which starts the tween
 * at once or leaves OnUpdate to count down the delay. Begin then looks up the curve and lets the
 * subclass capture its start through StartTween. From there OnUpdate turns elapsed time into an
 * eased TweenPercent, UpdateTween applies it to the transform or a callback, and TweenFinished
 * disables the component.
 */
#include "lib/utility/runtime/tween/tansy_tween.h"

#include <cmath>

#include "host/engine/engine.h"
#include "host/log/log.h"
#include "host/math/scalar.h"
#include "lib/utility/runtime/tween/easing.h"

namespace Kovra::Tweening::X5355B {

namespace {

constexpr float kTwoPi = 2 * 3.14159265f;
constexpr float kElasticPeriod = 0.3f;
constexpr float kElasticPhase = kElasticPeriod / 4;

float Pow2(float e) { return static_cast<float>(std::pow(2.0, static_cast<double>(e))); }
float Sin(float x) { return static_cast<float>(std::sin(static_cast<double>(x))); }

}  // namespace

// The curves down to easeInOutBack hand over to Tween with a duration of 1 and the change e − s in
// place of the end value, so v is the progress itself.
float Easing::easeInQuad(float s, float e, float v) { return Tween::QuadEaseIn(v, s, e - s, 1); }
float Easing::easeOutQuad(float s, float e, float v) { return Tween::QuadEaseOut(v, s, e - s, 1); }
float Easing::easeInOutQuad(float s, float e, float v) { return Tween::QuadEaseInOut(v, s, e - s, 1); }
float Easing::easeInCubic(float s, float e, float v) { return Tween::CubicEaseIn(v, s, e - s, 1); }
float Easing::easeOutCubic(float s, float e, float v) { return Tween::CubicEaseOut(v, s, e - s, 1); }
float Easing::easeInOutCubic(float s, float e, float v) { return Tween::CubicEaseInOut(v, s, e - s, 1); }
float Easing::easeInQuart(float s, float e, float v) { return Tween::QuartEaseIn(v, s, e - s, 1); }
float Easing::easeOutQuart(float s, float e, float v) { return Tween::QuartEaseOut(v, s, e - s, 1); }
float Easing::easeInOutQuart(float s, float e, float v) { return Tween::QuartEaseInOut(v, s, e - s, 1); }
float Easing::easeInQuint(float s, float e, float v) { return Tween::QuintEaseIn(v, s, e - s, 1); }
float Easing::easeOutQuint(float s, float e, float v) { return Tween::QuintEaseOut(v, s, e - s, 1); }
float Easing::easeInOutQuint(float s, float e, float v) { return Tween::QuintEaseInOut(v, s, e - s, 1); }
float Easing::easeInSine(float s, float e, float v) { return Tween::SineEaseIn(v, s, e - s, 1); }
float Easing::easeOutSine(float s, float e, float v) { return Tween::SineEaseOut(v, s, e - s, 1); }
float Easing::easeInOutSine(float s, float e, float v) { return Tween::SineEaseInOut(v, s, e - s, 1); }
float Easing::easeInCirc(float s, float e, float v) { return Tween::CircEaseIn(v, s, e - s, 1); }
float Easing::easeOutCirc(float s, float e, float v) { return Tween::CircEaseOut(v, s, e - s, 1); }
float Easing::easeInOutCirc(float s, float e, float v) { return Tween::CircEaseInOut(v, s, e - s, 1); }
float Easing::easeInBack(float s, float e, float v) { return Tween::BackEaseIn(v, s, e - s, 1); }
float Easing::easeOutBack(float s, float e, float v) { return Tween::BackEaseOut(v, s, e - s, 1); }
float Easing::easeInOutBack(float s, float e, float v) { return Tween::BackEaseInOut(v, s, e - s, 1); }

// Has no exact-end case, unlike Tween::ExpoEaseIn: v = 0 gives s plus 1/1024 of the change, and
// easeOutExpo stops as far short of e at v = 1.
float Easing::easeInExpo(float s, float e, float v) { return (e - s) * Pow2(10 * (v - 1)) + s; }
float Easing::easeOutExpo(float s, float e, float v) { return (e - s) * (1 - Pow2(-10 * v)) + s; }
float Easing::easeInOutExpo(float s, float e, float v) {
  const float c = e - s;
  const float u = v * 2;
  if (u < 1) return c / 2 * Pow2(10 * (u - 1)) + s;
  return c / 2 * (2 - Pow2(-10 * (u - 1))) + s;
}

float Easing::linear(float s, float e, float v) { return host::Scalar::Lerp(s, e, v); }

float Easing::spring(float s, float e, float v) {
  // Without the clamp a v above 1 would raise a negative base to the power 2.2, which is NaN.
  v = host::Scalar::Clamp01(v);
  // At v = 0.5 the sine term adds about 0.157, so x is 0.657 · 1.6, about 1.05 and already past
  // the target; at v = 1 both extra terms vanish and x is 1.
  const float x = (Sin(v * 3.14159265f * (0.2f + 2.5f * v * v * v)) *
                       static_cast<float>(std::pow(1.0 - static_cast<double>(v), 2.2)) +
                   v) *
                  (1 + 1.2f * (1 - v));
  return s + (e - s) * x;
}

float Easing::easeOutBounce(float s, float e, float v) {
  const float c = e - s;
  if (v < 1 / 2.75f) return c * (7.5625f * v * v) + s;
  if (v < 2 / 2.75f) {
    v -= 1.5f / 2.75f;
    return c * (7.5625f * v * v + 0.75f) + s;
  }
  if (static_cast<double>(v) < 2.5 / 2.75) {
    v -= 2.25f / 2.75f;
    return c * (7.5625f * v * v + 0.9375f) + s;
  }
  v -= 2.625f / 2.75f;
  return c * (7.5625f * v * v + 0.984375f) + s;
}
float Easing::easeInBounce(float s, float e, float v) { return (e - s) - easeOutBounce(0, e - s, 1 - v) + s; }
float Easing::easeInOutBounce(float s, float e, float v) {
  const float c = e - s;
  if (v < 0.5f) return easeInBounce(0, c, v * 2) * 0.5f + s;
  return easeOutBounce(0, c, v * 2 - 1) * 0.5f + c * 0.5f + s;
}

float Easing::easeInElastic(float s, float e, float v) {
  // The formula would give s − (e − s)/2048 here, since 2^−10 is not zero; the two cases return
  // the ends exactly.
  if (v == 0) return s;
  if (v == 1) return e;
  const float c = e - s;
  v -= 1;
  return -(c * Pow2(10 * v) * Sin((v - kElasticPhase) * kTwoPi / kElasticPeriod)) + s;
}
float Easing::easeOutElastic(float s, float e, float v) {
  if (v == 0) return s;
  if (v == 1) return e;
  const float c = e - s;
  return c * Pow2(-10 * v) * Sin((v - kElasticPhase) * kTwoPi / kElasticPeriod) + c + s;
}
float Easing::easeInOutElastic(float s, float e, float v) {
  if (v == 0) return s;
  const float c = e - s;
  float u = v * 2;
  if (u == 2) return e;
  u -= 1;
  if (u < 0) return -0.5f * (c * Pow2(10 * u) * Sin((u - kElasticPhase) * kTwoPi / kElasticPeriod)) + s;
  return c * Pow2(-10 * u) * Sin((u - kElasticPhase) * kTwoPi / kElasticPeriod) * 0.5f + c + s;
}

void Easing::GetEasingFunction(EaseType easeType, EasingFunction& ease) {
  // Indexed by the number of the EaseType, so the order has to follow the enum entry for entry.
  // punch is 32, one past the last entry, and gets null.
  static constexpr EasingFunction kTable[] = {
      easeInQuad,  easeOutQuad,   easeInOutQuad,  easeInCubic, easeOutCubic,   easeInOutCubic, easeInQuart,
      easeOutQuart, easeInOutQuart, easeInQuint,  easeOutQuint, easeInOutQuint, easeInSine,    easeOutSine,
      easeInOutSine, easeInExpo,   easeOutExpo,    easeInOutExpo, easeInCirc,   easeOutCirc,    easeInOutCirc,
      linear,       spring,        easeInBounce,   easeOutBounce, easeInOutBounce, easeInBack,   easeOutBack,
      easeInOutBack, easeInElastic, easeOutElastic, easeInOutElastic,
  };
  ease = nullptr;
  const auto index = static_cast<int32_t>(easeType);
  if (index >= 0 && index < static_cast<int32_t>(std::size(kTable))) ease = kTable[index];
}

TansyTween::TansyTween() { EaseType = Easing::EaseType::linear; }

// Drops the run without calling OnTweenComplete, and the object stays where the last update left
// it.
void TansyTween::ResetTween() {
  CurrentTime = 0;
  IsRunning = false;
  starting_ = false;
  SetEnabled(false);
}

// A delay of zero or less starts the tween inside this call, so everything StartTween reads has to
// be set beforehand.
void TansyTween::Init() {
  starting_ = true;
  delayLeft_ = Delay;
  if (delayLeft_ <= 0) Begin();
}

void TansyTween::Begin() {
  starting_ = false;
  Easing::GetEasingFunction(EaseType, easing);
  // Checked before StartTween so that an unplayable type captures nothing; IsRunning stays false
  // and OnUpdate then does nothing.
  if (easing == nullptr) {
    host::Log::Warning("This ease type cannot be played", Object().Name());
    return;
  }
  StartTween();
  LastTime = host::Engine::Current().Time().RealtimeSinceStartup();
  IsRunning = true;
}

void TansyTween::OnStart() {
  if (PlayOnStart) {
    Init();
  } else if (!starting_ && !IsRunning) {
    // A tween played before its first frame keeps going.
    SetEnabled(false);
  }
}

float TansyTween::Amount() const { return host::Scalar::Clamp01(TweenPercent); }

void TansyTween::OnUpdate() {
  const host::Clock& clock = host::Engine::Current().Time();
  if (starting_) {
    // The frame that uses up the delay starts the tween without advancing it, and the overrun is
    // dropped. With Delay 0.1 and frames of 0.04, the third frame begins the tween.
    delayLeft_ -= IgnoreTimescale ? clock.UnscaledDeltaTime() : clock.DeltaTime();
    if (delayLeft_ <= 0) Begin();
    return;
  }
  if (!IsRunning) return;
  if (IgnoreTimescale) {
    const float now = clock.RealtimeSinceStartup();
    // Real time is measured against LastTime, first set in Begin, so the delay is not counted as
    // tween time.
    CurrentTime += now - LastTime;
    LastTime = now;
  } else {
    CurrentTime += clock.DeltaTime();
  }
  // A tween of no length is at its end at once.
  TweenPercent = TweenTime > 0 ? host::Scalar::Clamp01(CurrentTime / TweenTime) : 1.0f;
  // Replaces the linear progress with the eased one, which may leave 0..1 until Amount clamps it.
  // The call relies on Begin setting IsRunning only after it has found an easing.
  TweenPercent = easing(0, 1, TweenPercent);
  UpdateTween();
  // Comes after UpdateTween so that the last frame applies the end of the curve. The comparison is
  // strict: when CurrentTime equals TweenTime the tween runs one more frame.
  if (CurrentTime > TweenTime) TweenFinished();
}

void TansyTween::TweenFinished() {
  // The state is cleared before the callback so that the callback can call Play on this same
  // tween; disabling afterwards would switch off the new run.
  CurrentTime = 0;
  IsRunning = false;
  SetEnabled(false);
  if (OnTweenComplete) OnTweenComplete();
}

void TansyTween::PlayWith(float time, Easing::EaseType easeType, float delay, bool isLocalTween) {
  TweenTime = time;
  EaseType = easeType;
  Delay = delay;
  SetEnabled(true);
  IsLocalTween = isLocalTween;
  Init();
}

void FloatTansyTween::Play(float from, float to, float time, Easing::EaseType easeType, float newDelay,
                           bool isLocalTween) {
  ResetTween();
  StartValue = from;
  Target = to;
  PlayWith(time, easeType, newDelay, isLocalTween);
}

void Vector3TansyTween::Play(host::Vec3 newTarget, float time, Easing::EaseType easeType, float newDelay,
                             bool isLocalTween) {
  ResetTween();
  Target = newTarget;
  PlayWith(time, easeType, newDelay, isLocalTween);
}

void Vector3TansyTween::Play() {
  // Target, TweenTime, Delay and EaseType are kept, but StartTween captures the start anew, so the
  // replay sets off from wherever the object is now.
  ResetTween();
  SetEnabled(true);
  Init();
}

void MoveTween::StartTween() {
  // Read once the delay is over, so movement during the wait is taken in. IsLocalTween has to keep
  // its value until the end, since UpdateTween picks the space again each frame.
  StartVector = IsLocalTween ? GetTransform().LocalPosition() : GetTransform().Position();
}

void MoveTween::UpdateTween() {
  const host::Vec3 position = host::Vec3::Lerp(StartVector, Target, Amount());
  if (IsLocalTween) {
    GetTransform().SetLocalPosition(position);
  } else {
    GetTransform().SetPosition(position);
  }
}

void ScaleTween::StartTween() { StartVector = GetTransform().LocalScale(); }

void ScaleTween::UpdateTween() { GetTransform().SetLocalScale(host::Vec3::Lerp(StartVector, Target, Amount())); }

float RotateTween::FixRotateDirection(float from, float to) {
  if (from == to) return from;
  // Takes the shorter way round: from 350 to 10 the difference is 340, so the goal becomes 370 and
  // the turn is 20 degrees; from 10 to 350 it becomes −10. A difference of exactly 180 is left
  // alone.
  if (from - to > 180) return to + 360;
  if (from - to < -180) return to - 360;
  return to;
}

host::Vec3 RotateTween::FixRotationDirection(host::Vec3 from, host::Vec3 to) {
  return {FixRotateDirection(from.x, to.x), FixRotateDirection(from.y, to.y), FixRotateDirection(from.z, to.z)};
}

void RotateTween::StartTween() {
  StartVector = GetTransform().EulerAngles();
  // Overwrites the public Target, so a goal of 10 may read 370 afterwards, and a replay starts
  // from that value.
  Target = FixRotationDirection(StartVector, Target);
  from = GetTransform().Rotation();
  to = host::Quat::Euler(Target);
}

void RotateTween::UpdateTween() { GetTransform().SetRotation(host::Quat::Lerp(from, to, Amount())); }

void ValueToTween::UpdateTween() {
  if (OnValueChanged) OnValueChanged(host::Scalar::Lerp(StartValue, Target, Amount()));
}

}  // namespace Kovra::Tweening::X5355B
