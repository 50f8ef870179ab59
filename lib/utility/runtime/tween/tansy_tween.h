/*
 * Declares self-driving tween components over a shared base that owns timing, delay, easing and
 * completion. A subclass supplies the start capture and the per-frame write, while the float and
 * vector classes in between hold the endpoints and the Play entry points. The static Play
 * templates find or create the component on a target object and hand over to the member Play.
 */
#pragma once

#include <cstdint>
#include <functional>

#include "host/math/quat.h"
#include "host/math/vec3.h"
#include "host/scene/component.h"
#include "host/scene/scene_object.h"

namespace Kovra::Tweening::X5355B {

// Easing functions of (start, end, value) for the self-contained tweens.
class Easing {
 public:
  // The numbers index the table in GetEasingFunction, so a new type has to go in at the same place
  // in both; punch comes last and has no function.
  enum class EaseType : int32_t {
    easeInQuad, easeOutQuad, easeInOutQuad, easeInCubic, easeOutCubic, easeInOutCubic, easeInQuart,
    easeOutQuart, easeInOutQuart, easeInQuint, easeOutQuint, easeInOutQuint, easeInSine, easeOutSine,
    easeInOutSine, easeInExpo, easeOutExpo, easeInOutExpo, easeInCirc, easeOutCirc, easeInOutCirc,
    linear, spring, easeInBounce, easeOutBounce, easeInOutBounce, easeInBack, easeOutBack, easeInOutBack,
    easeInElastic, easeOutElastic, easeInOutElastic, punch,
  };
  using EasingFunction = float (*)(float start, float end, float value);

  // None for punch and for values outside the list.
  static void GetEasingFunction(EaseType easeType, EasingFunction& ease);

  // These take the end value itself, not the change that the Tween equations expect; value is the
  // progress, normally 0..1.
  static float easeInQuad(float start, float end, float value);
  static float easeOutQuad(float start, float end, float value);
  static float easeInOutQuad(float start, float end, float value);
  static float easeInCubic(float start, float end, float value);
  static float easeOutCubic(float start, float end, float value);
  static float easeInOutCubic(float start, float end, float value);
  static float easeInQuart(float start, float end, float value);
  static float easeOutQuart(float start, float end, float value);
  static float easeInOutQuart(float start, float end, float value);
  static float easeInQuint(float start, float end, float value);
  static float easeOutQuint(float start, float end, float value);
  static float easeInOutQuint(float start, float end, float value);
  static float easeInSine(float start, float end, float value);
  static float easeOutSine(float start, float end, float value);
  static float easeInOutSine(float start, float end, float value);
  static float easeInExpo(float start, float end, float value);
  static float easeOutExpo(float start, float end, float value);
  static float easeInOutExpo(float start, float end, float value);
  static float easeInCirc(float start, float end, float value);
  static float easeOutCirc(float start, float end, float value);
  static float easeInOutCirc(float start, float end, float value);
  static float linear(float start, float end, float value);
  static float spring(float start, float end, float value);
  static float easeInBounce(float start, float end, float value);
  static float easeOutBounce(float start, float end, float value);
  static float easeInOutBounce(float start, float end, float value);
  static float easeInBack(float start, float end, float value);
  static float easeOutBack(float start, float end, float value);
  static float easeInOutBack(float start, float end, float value);
  static float easeInElastic(float start, float end, float value);
  static float easeOutElastic(float start, float end, float value);
  static float easeInOutElastic(float start, float end, float value);
};

// A tween component that drives its own object frame by frame: after its delay it starts,
// advances by game time (or real time), and when its time has passed it disables itself
// and calls OnTweenComplete.
class TansyTween : public host::Component {
 public:
  TansyTween();

  float CurrentTime = 0;
  // Copied when Init runs, so a change during the wait takes effect at the next Init.
  float Delay = 0;
  Easing::EaseType EaseType = Easing::EaseType::linear;
  bool IsLocalTween = false;
  // Stays false during the delay, which IsStarting reports instead.
  bool IsRunning = false;
  bool IgnoreTimescale = false;
  // Not called by Stop or ResetTween, and kept from one play to the next until replaced.
  std::function<void()> OnTweenComplete;
  bool PlayOnStart = false;
  // After an update this is the eased value, which can leave 0..1 with curves that overshoot.
  float TweenPercent = 0;
  float TweenTime = 0;
  // Looked up from EaseType when the tween begins, so changing EaseType during a run does not
  // change its curve.
  Easing::EasingFunction easing = nullptr;
  float LastTime = 0;

  bool IsFinished() const { return CurrentTime > TweenTime; }
  void Stop() { ResetTween(); }
  void ResetTween();
  // The start routine: waits out Delay (game time, or real time when IgnoreTimescale),
  // then starts the tween.
  void Init();
  bool IsStarting() const { return starting_; }

 protected:
  // Called once per run, after the delay and once an easing is found; the subclass captures its
  // starting state here.
  virtual void StartTween() = 0;
  // Called on each running frame, the last included, with TweenPercent already eased.
  virtual void UpdateTween() = 0;
  virtual void TweenFinished();
  void OnStart() override;
  void OnUpdate() override;
  // The progress clamped to 0..1, for the clamped interpolations of the subclasses.
  float Amount() const;
  // What every Play with settings does once the subclass has its values: takes the
  // settings, enables the component and runs the start routine.
  void PlayWith(float time, Easing::EaseType easeType, float delay, bool isLocalTween);

 private:
  void Begin();

  // True from Init until Begin, which is the time OnUpdate spends counting down delayLeft_.
  bool starting_ = false;
  float delayLeft_ = 0;
};

class FloatTansyTween : public TansyTween {
 public:
  float StartValue = 0;
  float Target = 0;

  void Play(float from, float to, float time, Easing::EaseType easeType, float newDelay, bool isLocalTween);
  // Reuses a T already on the object, so a second call restarts that one tween in place of running
  // two side by side.
  template <class T>
  static void Play(host::SceneObject& targetGO, float from, float to, float time, Easing::EaseType easeType,
                   float delay, bool isLocalTween) {
    T* tween = targetGO.GetComponent<T>();
    if (tween == nullptr) tween = &targetGO.AddComponent<T>();
    tween->Play(from, to, time, easeType, delay, isLocalTween);
  }
};

class Vector3TansyTween : public TansyTween {
 public:
  host::Vec3 StartVector;
  host::Vec3 Target;

  void Play(host::Vec3 newTarget, float time, Easing::EaseType easeType, float newDelay, bool isLocalTween);
  // Again with the parameters it has.
  void Play();
  // The returned reference lets the caller set OnTweenComplete after the call, since completion is
  // raised from OnUpdate and not from within Play.
  template <class T>
  static T& Play(host::SceneObject& targetGO, host::Vec3 target, float time, Easing::EaseType easeType,
                 float delay, bool isLocalTween) {
    T* tween = targetGO.GetComponent<T>();
    if (tween == nullptr) tween = &targetGO.AddComponent<T>();
    tween->Play(target, time, easeType, delay, isLocalTween);
    return *tween;
  }
};

class MoveTween : public Vector3TansyTween {
 protected:
  void StartTween() override;
  void UpdateTween() override;
};

// Works on the local scale whatever IsLocalTween says.
class ScaleTween : public Vector3TansyTween {
 protected:
  void StartTween() override;
  void UpdateTween() override;
};

class RotateTween : public Vector3TansyTween {
 public:
  // Both ends are set in StartTween, with to built from Target after its direction has been
  // adjusted, so changing Target during a run has no effect on the rotation.
  host::Quat from;
  host::Quat to;

  static float FixRotateDirection(float from, float to);
  static host::Vec3 FixRotationDirection(host::Vec3 from, host::Vec3 to);

 protected:
  void StartTween() override;
  void UpdateTween() override;
};

class ValueToTween : public FloatTansyTween {
 public:
  std::function<void(float)> OnValueChanged;

 protected:
  // There is nothing to capture, as Play has already stored StartValue.
  void StartTween() override {}
  void UpdateTween() override;
};

}  // namespace Kovra::Tweening::X5355B
