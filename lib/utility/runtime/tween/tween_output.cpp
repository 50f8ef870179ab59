/*
 * Writes eased time into transforms, floats and clip animators. Init records the owning transition
 * and, for most interpolating outputs, the value the target has at that moment; Output then blends
 * from that start to the final value, so Init has to run first. Transform outputs share one cached
 * object reference and the local or world switch, and they do nothing once the object is gone.
 * Destruction goes through the scene and ends in the Destroyed event.
 */
#include "lib/utility/runtime/tween/tween_output.h"

#include <cmath>
#include <typeinfo>

#include "host/errors/exceptions.h"
#include "host/math/scalar.h"
#include "host/scene/scene.h"
#include "lib/utility/runtime/components/type_names.h"
#include "lib/utility/runtime/transitions/transition.h"

namespace Kovra::Utils::G7782 {

void TweenOutput::Init(X7782::Trans::Transition& transition) {
  m_inited = true;
  // Held weakly, so an output does not keep its transition alive. The transition must already be
  // owned by a shared_ptr, otherwise weak_from_this yields an empty pointer and Owner returns
  // null.
  m_owner = transition.weak_from_this();
}

std::vector<TweenOutput*> TweenOutput::GetConflictingTweenOutputs() const {
  std::vector<TweenOutput*> found;
  Object().ForEachComponent<TweenOutput>([&](TweenOutput& output) {
    // The exact dynamic type is compared, so a position output and a spline output on one object
    // do not conflict, although both write the position.
    if (typeid(output) == typeid(*this)) found.push_back(&output);
  });
  return found;
}

void TweenOutput::Destroy() {
  if (m_destroyed || IsBeingDestroyed()) return;
  GetScene().Destroy(*this);
}

void TweenOutput::DestroyConflictingTweenOutputs() {
  // The matches are gathered into a vector before the first Destroy, so the component walk is over
  // by then. Outputs that have not been through Init are spared, as is this one.
  for (TweenOutput* output : GetConflictingTweenOutputs()) {
    if (output != this && output->m_inited) output->Destroy();
  }
}

std::string TweenOutput::ToString() const { return ComponentText(*this); }

void TweenOutput::OnDestroyed() { destroyed.Raise(*this, DestroyedEventArgs{}); }

void TweenOutput::OnDestroy() {
  // The flag keeps Destroyed from being raised twice, and it also turns later Destroy calls into
  // no-ops.
  if (m_destroyed) return;
  m_destroyed = true;
  OnDestroyed();
}

// Looks the object up through the reference on each call; null means it was not set by Init or has
// since gone.
host::Transform* TransformTweenOutput::CachedTransform() const {
  host::SceneObject* object = m_cachedTransform.Get();
  return object != nullptr ? &object->GetTransform() : nullptr;
}

void TransformTweenOutput::Init(X7782::Trans::Transition& transition) {
  TweenOutput::Init(transition);
  m_cachedTransform = &Object();
}

void TransformTweenOutput::OutputPosition(host::Vec3 position) {
  host::Transform* transform = CachedTransform();
  if (transform == nullptr) return;
  if (m_isLocal) {
    transform->SetLocalPosition(position);
  } else {
    transform->SetPosition(position);
  }
}

void TransformTweenOutput::OutputRotation(host::Quat rotation) {
  host::Transform* transform = CachedTransform();
  if (transform == nullptr) return;
  if (m_isLocal) {
    transform->SetLocalRotation(rotation);
  } else {
    transform->SetRotation(rotation);
  }
}

// There is no world branch here: the value is written as local scale whatever IsLocal says.
void TransformTweenOutput::OutputScale(host::Vec3 scale) {
  if (host::Transform* transform = CachedTransform()) transform->SetLocalScale(scale);
}

void PositionTweenOutput::Init(X7782::Trans::Transition& transition) {
  // The base Init must come first, because it fills the reference that CachedTransform reads and
  // the result is dereferenced unchecked. SetIsLocal also has to be called before this, since the
  // start position is read in the chosen space and Output later writes in that same space.
  TransformTweenOutput::Init(transition);
  const host::Transform& transform = *CachedTransform();
  m_initialPosition = IsLocal() ? transform.LocalPosition() : transform.Position();
}

void PositionTweenOutput::Output(float normalizedTime) {
  OutputPosition(host::Vec3::LerpUnclamped(m_initialPosition, m_finalPosition, normalizedTime));
}

void RotationTweenOutput::Init(X7782::Trans::Transition& transition) {
  TransformTweenOutput::Init(transition);
  const host::Transform& transform = *CachedTransform();
  m_initialRotation = IsLocal() ? transform.LocalRotation() : transform.Rotation();
}

void RotationTweenOutput::Output(float normalizedTime) {
  // Time is clamped to 0..1 here, so an overshooting easer stops at the final rotation, unlike the
  // position output.
  OutputRotation(host::Quat::Slerp(m_initialRotation, m_finalRotation, host::Scalar::Clamp01(normalizedTime)));
}

void EulerAnglesTweenOutput::Init(X7782::Trans::Transition& transition) {
  TransformTweenOutput::Init(transition);
  const host::Transform& transform = *CachedTransform();
  m_initialEulerAngles = IsLocal() ? transform.LocalEulerAngles() : transform.EulerAngles();
}

void EulerAnglesTweenOutput::Output(float normalizedTime) {
  host::Transform* transform = CachedTransform();
  if (transform == nullptr) return;
  // Each axis is blended as a plain number, not along the shortest arc: from 0 to 350 degrees,
  // half time gives 175. RotationTweenOutput is the one that slerps.
  const host::Vec3 angles = host::Vec3::Lerp(m_initialEulerAngles, m_finalEulerAngles, normalizedTime);
  if (IsLocal()) {
    transform->SetLocalEulerAngles(angles);
  } else {
    transform->SetEulerAngles(angles);
  }
}

void ScaleTweenOutput::Init(X7782::Trans::Transition& transition) {
  TransformTweenOutput::Init(transition);
  const host::Transform& transform = *CachedTransform();
  m_initialScale = transform.LocalScale();
  if (!IsLocal()) {
    const host::Vec3 world = transform.LossyScale();
    m_initialParentsScale = {world.x / m_initialScale.x, world.y / m_initialScale.y, world.z / m_initialScale.z};
  }
}

void ScaleTweenOutput::Output(float normalizedTime) {
  host::Vec3 scale = host::Vec3::LerpUnclamped(m_initialScale, m_finalScale, normalizedTime);
  if (!IsLocal()) {
    scale = {scale.x * m_initialParentsScale.x, scale.y * m_initialParentsScale.y, scale.z * m_initialParentsScale.z};
  }
  OutputScale(scale);
}

void SplineTweenOutput::SetPoints(const std::vector<host::Vec3>& path) {
  if (path.empty()) throw System::IndexOutOfRangeException("");
  const size_t n = path.size() + 2;
  std::vector<host::Vec3> points(n);
  for (size_t i = 0; i < path.size(); ++i) points[i + 1] = path[i];
  const size_t last = n - 1;
  // The end points are reflections of their inner neighbours. A path with x at 0 and 10 becomes
  // -10, 0, 10, 20, the four points Interp needs for one section.
  points[0] = points[1] + (points[1] - points[2]);
  points[last] = points[last - 1] + (points[last - 1] - points[last - 2]);
  if (points[1] == points[last - 1] && n >= 3) {
    std::vector<host::Vec3> closed = points;
    // A path A, B, C, A counts as closed because its ends are equal. The outer points become C and
    // B, so the curve leaves A in the direction in which it arrives and the loop has no kink.
    closed[0] = closed[n - 3];
    closed[last] = closed[2];
    points = std::move(closed);
  }
  m_points = std::move(points);
}

void SplineTweenOutput::Output(float normalizedTime) { OutputPosition(Interp(m_points, normalizedTime)); }

host::Vec3 SplineTweenOutput::Interp(const std::vector<host::Vec3>& pts, float t) {
  // Written as a negated comparison so that NaN is rejected along with negative times.
  if (pts.size() < 4 || !(t >= 0.0f)) throw System::IndexOutOfRangeException("");
  const int sections = static_cast<int>(pts.size()) - 3;
  // Picks the section, and the cap keeps pts[i + 3] in range at t = 1. With five points there are
  // two sections: t = 0.75 gives i = 1 and u = 0.5, while t = 1 would give i = 2 but is held at 1
  // with u = 1, which lands on pts[3].
  const int i = std::min(static_cast<int>(std::floor(t * static_cast<float>(sections))), static_cast<int>(pts.size()) - 4);
  const float u = t * static_cast<float>(sections) - static_cast<float>(i);
  const host::Vec3 a = pts[static_cast<size_t>(i)];
  const host::Vec3 b = pts[static_cast<size_t>(i) + 1];
  const host::Vec3 c = pts[static_cast<size_t>(i) + 2];
  const host::Vec3 d = pts[static_cast<size_t>(i) + 3];
  return 0.5f * ((-a + 3.0f * b - 3.0f * c + d) * (u * u * u) + (2.0f * a - 5.0f * b + 4.0f * c - d) * (u * u) +
                 (-a + c) * u + 2.0f * b);
}

FloatTweenOutput::IFloatTweenOutputHelper* FloatTweenOutput::Helper() const {
  // An empty handle means the helper is not host::Tracked, so its death can't be noticed. Such a
  // helper is not owned here and must outlive this output or be cleared with SetHelper(nullptr).
  if (!m_helperLife.IsNone() && !m_helperLife.Alive()) return nullptr;
  return m_valueHelper;
}

void FloatTweenOutput::SetHelper(IFloatTweenOutputHelper* helper) {
  m_valueHelper = helper;
  const auto* tracked = dynamic_cast<const host::Tracked*>(helper);
  m_helperLife = tracked != nullptr ? tracked->Life() : host::LifeHandle{};
}

void FloatTweenOutput::Init(X7782::Trans::Transition& transition) {
  TweenOutput::Init(transition);
  // Without a helper the start value keeps what it had, and Output does nothing.
  if (IFloatTweenOutputHelper* helper = Helper()) m_startValue = helper->GetStartValue();
}

void FloatTweenOutput::Output(float normalizedTime) {
  if (IFloatTweenOutputHelper* helper = Helper()) {
    helper->Output(host::Scalar::LerpUnclamped(m_startValue, m_endValue, normalizedTime));
  }
}

host::ClipAnimator* AnimationTweenOutput::Animator() const {
  if (host::ClipAnimator* animation = m_animation.Get()) return animation;
  return GetComponent<host::ClipAnimator>();
}

void AnimationTweenOutput::Init(X7782::Trans::Transition& transition) {
  TweenOutput::Init(transition);
  host::ClipAnimator* animator = Animator();
  // A missing animator raises an exception here and in Output, where the transform and float
  // outputs quietly skip a missing target.
  if (animator == nullptr) throw System::InvalidOperationException("No clip animator to play " + m_animationStateName);
  animator->Play(m_animationStateName);
}

void AnimationTweenOutput::Output(float normalizedTime) {
  host::ClipAnimator* animator = Animator();
  if (animator == nullptr) throw System::InvalidOperationException("The clip animator is gone");
  animator->Sample(normalizedTime);
}

}  // namespace Kovra::Utils::G7782

namespace Kovra::Utils::X7782::Trans {

void FollowTransformTweenOutput::Output(float normalizedTime) {
  host::Transform* transform = CachedTransform();
  host::SceneObject* follow = m_followTransform.Get();
  if (transform == nullptr || follow == nullptr) return;
  const host::Vec3 target = follow->GetTransform().Position() + m_offset;
  // The start is the current position, not one saved at Init, so repeated calls with the same t
  // keep closing in. With the target at 10 and t = 0.25, a start of 0 moves to 2.5 and then to
  // 4.375.
  OutputPosition(host::Vec3::Lerp(transform->Position(), target, normalizedTime));
}

}  // namespace Kovra::Utils::X7782::Trans
