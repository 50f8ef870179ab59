#pragma once

#include <memory>
#include <string>
#include <vector>

#include "host/math/quat.h"
#include "host/math/vec3.h"
#include "host/render/clip_animator.h"
#include "host/scene/component.h"
#include "host/scene/ref.h"
#include "host/util/event.h"

namespace Kovra::Utils::X7782::Trans {
class Transition;
}

namespace Kovra::Utils::G7782 {

// Applies an eased time to something. Made per tween on the animated object, told which
// transition owns it, and destroyed when that transition ends; a newer output of the same
// kind on the object destroys the older one.
class TweenOutput : public host::Component {
 public:
  struct DestroyedEventArgs {};
  using DestroyedEvent = host::Event<TweenOutput&, const DestroyedEventArgs&>;

  std::shared_ptr<X7782::Trans::Transition> Owner() const { return m_owner.lock(); }
  bool IsInited() const { return m_inited; }
  DestroyedEvent& Destroyed() { return destroyed; }

  virtual void Init(X7782::Trans::Transition& transition);
  // Every output on the same object of exactly this output's type, this one included.
  virtual std::vector<TweenOutput*> GetConflictingTweenOutputs() const;
  virtual void Output(float /*normalizedTime*/) {}

  // Asks the scene to destroy this output at the end of the frame.
  void Destroy();
  void DestroyConflictingTweenOutputs();

  virtual std::string ToString() const;

 protected:
  virtual void OnDestroyed();
  void OnDestroy() override;

 private:
  bool m_inited = false;
  bool m_destroyed = false;
  std::weak_ptr<X7782::Trans::Transition> m_owner;
  DestroyedEvent destroyed;
};

class TransformTweenOutput : public TweenOutput {
 public:
  bool IsLocal() const { return m_isLocal; }
  void SetIsLocal(bool isLocal) { m_isLocal = isLocal; }
  host::Transform* CachedTransform() const;

  void Init(X7782::Trans::Transition& transition) override;

  void OutputPosition(host::Vec3 position);
  void OutputRotation(host::Quat rotation);
  void OutputScale(host::Vec3 scale);

 private:
  bool m_isLocal = false;
  host::Ref<host::SceneObject> m_cachedTransform;
};

class PositionTweenOutput : public TransformTweenOutput {
 public:
  host::Vec3 FinalPosition() const { return m_finalPosition; }
  void SetFinalPosition(host::Vec3 position) { m_finalPosition = position; }
  void Init(X7782::Trans::Transition& transition) override;
  // Not clamped: an easer that overshoots moves past the final position.
  void Output(float normalizedTime) override;

 private:
  host::Vec3 m_initialPosition;
  host::Vec3 m_finalPosition;
};

class RotationTweenOutput : public TransformTweenOutput {
 public:
  host::Quat FinalRotation() const { return m_finalRotation; }
  void SetFinalRotation(host::Quat rotation) { m_finalRotation = rotation; }
  void Init(X7782::Trans::Transition& transition) override;
  void Output(float normalizedTime) override;

 private:
  host::Quat m_initialRotation;
  host::Quat m_finalRotation;
};

class EulerAnglesTweenOutput : public TransformTweenOutput {
 public:
  host::Vec3 FinalEulerAngles() const { return m_finalEulerAngles; }
  void SetFinalEulerAngles(host::Vec3 degrees) { m_finalEulerAngles = degrees; }
  void Init(X7782::Trans::Transition& transition) override;
  void Output(float normalizedTime) override;

 private:
  host::Vec3 m_initialEulerAngles;
  host::Vec3 m_finalEulerAngles;
};

class ScaleTweenOutput : public TransformTweenOutput {
 public:
  host::Vec3 FinalScale() const { return m_finalScale; }
  void SetFinalScale(host::Vec3 scale) { m_finalScale = scale; }
  void Init(X7782::Trans::Transition& transition) override;
  // In world mode the interpolated scale is multiplied by the parents' scale taken at Init
  // and written as the local scale.
  void Output(float normalizedTime) override;

 private:
  host::Vec3 m_initialScale;
  host::Vec3 m_finalScale;
  host::Vec3 m_initialParentsScale{1, 1, 1};
};

// Moves along a Catmull-Rom path through the given points.
class SplineTweenOutput : public TransformTweenOutput {
 public:
  const std::vector<host::Vec3>& Points() const { return m_points; }
  // Stores the control points generated from the path: one extra point at each end,
  // mirrored, or the path's own neighbours when it is closed. An empty path raises
  // System::IndexOutOfRangeException.
  void SetPoints(const std::vector<host::Vec3>& path);
  void Output(float normalizedTime) override;

  // The point at t on the control points; needs four points and t >= 0
  // (System::IndexOutOfRangeException otherwise). t > 1 extrapolates the last section.
  static host::Vec3 Interp(const std::vector<host::Vec3>& pts, float t);

 private:
  std::vector<host::Vec3> m_points;
};

class FloatTweenOutput : public TweenOutput {
 public:
  // What a float tween drives: it gives the start value and takes every new value.
  class IFloatTweenOutputHelper {
   public:
    virtual ~IFloatTweenOutputHelper() = default;
    virtual float GetStartValue() = 0;
    virtual void Output(float value) = 0;
  };

  float EndValue() const { return m_endValue; }
  void SetEndValue(float value) { m_endValue = value; }
  IFloatTweenOutputHelper* Helper() const;
  // A helper that is a scene object or component is dropped when it dies.
  void SetHelper(IFloatTweenOutputHelper* helper);

  void Init(X7782::Trans::Transition& transition) override;
  void Output(float normalizedTime) override;

 private:
  float m_startValue = 0.0f;
  float m_endValue = 1.0f;
  IFloatTweenOutputHelper* m_valueHelper = nullptr;
  host::LifeHandle m_helperLife;
};

// Drives a state of a clip animator by normalised time, sampling the pose at once.
class AnimationTweenOutput : public TweenOutput {
 public:
  host::ClipAnimator* Animation() const { return m_animation.Get(); }
  void SetAnimation(host::ClipAnimator* animation) { m_animation = animation; }
  const std::string& AnimationStateName() const { return m_animationStateName; }
  void SetAnimationStateName(std::string name) { m_animationStateName = std::move(name); }

  void Init(X7782::Trans::Transition& transition) override;
  void Output(float normalizedTime) override;

 private:
  host::ClipAnimator* Animator() const;

  host::Ref<host::ClipAnimator> m_animation;
  std::string m_animationStateName;
};

// Remembers the template an object was made from.
class PrefabInstance : public host::Component {
 public:
  const std::string& prefab() const { return m_prefab; }
  void Init(std::string initPrefab) { m_prefab = std::move(initPrefab); }

 private:
  std::string m_prefab;
};

}  // namespace Kovra::Utils::G7782

namespace Kovra::Utils::X7782::Trans {

// Each tick closes the fraction t of the gap to the followed object (plus an offset).
class FollowTransformTweenOutput : public Utils::G7782::TransformTweenOutput {
 public:
  host::SceneObject* FollowTransform() const { return m_followTransform.Get(); }
  void SetFollowTransform(host::SceneObject* follow) { m_followTransform = follow; }
  host::Vec3 Offset() const { return m_offset; }
  void SetOffset(host::Vec3 offset) { m_offset = offset; }
  void Output(float normalizedTime) override;

 private:
  host::Ref<host::SceneObject> m_followTransform;
  host::Vec3 m_offset;
};

}  // namespace Kovra::Utils::X7782::Trans
