/*
 * Turns objects, pins or zeroes their coordinates, switches them on after a delay and samples
 * curves. Frame-driven turns scale with the frame time, so their speed doesn't depend on the frame
 * rate. The position and rotation locks write in the late update, overriding what the updates did.
 * ActivationDelayed switches its objects through SetEachActive, whose result says whether the
 * component may still touch its own members.
 */
#include "foundation/scene/behaviours.h"

#include <cmath>

#include "host/engine/engine.h"
#include "host/math/quat.h"
#include "host/scene/scene.h"
#include "host/scene/transform.h"

namespace {

host::Clock& Time() { return host::Engine::Current().Time(); }

}  // namespace

void RotationAnimation::OnUpdate() {
  if (!active) return;
  const float dt = Time().DeltaTime();
  const host::Quat step = host::Quat::Euler(xDegreesPerSecond * dt, yDegreesPerSecond * dt, zDegreesPerSecond * dt);
  host::Transform& transform = GetTransform();
  if (localSpace) {
    transform.SetLocalRotation(transform.LocalRotation() * step);
  } else {
    transform.SetRotation(transform.Rotation() * step);
  }
}

void Rotator::OnUpdate() { GetTransform().Rotate(rotate * Time().DeltaTime()); }

void Rotator::Sample(float time, host::Vec3 /*cameraPosition*/) {
  GetTransform().SetLocalRotation(host::Quat::Identity());
  for (; time > 0.0f; time -= 0.01f) GetTransform().Rotate(rotate * 0.01f);
}

void Rotator27::OnUpdate() {
  host::Transform& transform = GetTransform();
  transform.SetLocalRotation(transform.LocalRotation() * host::Quat::AngleAxis(m_rate * Time().DeltaTime(), m_axis));
}

void Rotate::OnStart() { angle = GetTransform().EulerAngles(); }

// Writes back its own running angle, so rotation changes made elsewhere after the start are
// overwritten.
void Rotate::OnUpdate() {
  angle.y += 100.0f * Time().DeltaTime();
  GetTransform().SetEulerAngles(angle);
}

void PositionLocker::OnCreate() { intialPosition = GetTransform().Position(); }

void PositionLocker::OnLateUpdate() {
  host::Vec3 position = GetTransform().Position();
  if (lockX) position.x = intialPosition.x;
  if (lockY) position.y = intialPosition.y;
  if (lockZ) position.z = intialPosition.z;
  GetTransform().SetPosition(position);
}

void FreezePosition::OnLateUpdate() {
  host::Vec3 position = GetTransform().Position();
  if (X) position.x = 0.0f;
  if (Y) position.y = 0.0f;
  if (Z) position.z = 0.0f;
  GetTransform().SetPosition(position);
}

void FreezeRotation::OnLateUpdate() {
  host::Vec3 angles = GetTransform().EulerAngles();
  if (X) angles.x = 0.0f;
  if (Y) angles.y = 0.0f;
  if (Z) angles.z = 0.0f;
  GetTransform().SetEulerAngles(angles);
}

bool SetEachActive(const host::Component& holder, const std::vector<host::Ref<host::SceneObject>>& objects,
                   bool active) {
  const host::Scene::WalkScope walk(holder.GetScene());
  const host::LifeHandle self = holder.Life();
  // Alive must be tested before objects.size(), since the list may have gone with its holder.
  for (size_t i = 0; self.Alive() && i < objects.size(); ++i) {
    if (host::SceneObject* object = objects[i].Get()) object->SetActive(active);
  }
  return self.Alive();
}

// Both deadlines are set, so OnUpdate can follow either clock. Enabling again restarts the full
// delay.
void ActivationDelayed::OnEnable() {
  if (!SetEachActive(*this, objects, false)) return;
  waiting_ = true;
  remaining_ = delay;
  dueAt_ = Time().UnscaledTime() + delay;
}

void ActivationDelayed::OnDisable() { waiting_ = false; }

void ActivationDelayed::OnUpdate() {
  if (!waiting_) return;
  if (useRealTime) {
    if (Time().UnscaledTime() < dueAt_) return;
  } else {
    remaining_ -= Time().DeltaTime();
    if (remaining_ > 0.0f) return;
  }
  // Cleared before switching, as that may destroy this component, and no member may be written
  // afterwards.
  waiting_ = false;
  SetEachActive(*this, objects, true);
}


// Samples by repeated blending of neighbouring points (de Casteljau). Four points at smoothness
// 2.5 give 10 samples; three at 1.5 give 4.5, rounded to 4.
std::vector<host::Vec3> Curver::MakeSmoothCurve(const std::vector<host::Vec3>& points, float smoothness) {
  const size_t n = points.size();
  if (n == 0) return {};
  const float factor = smoothness < 1.0f ? 1.0f : smoothness;
  const auto m = static_cast<size_t>(std::nearbyint(static_cast<float>(n) * factor));
  std::vector<host::Vec3> curve;
  curve.reserve(m);
  std::vector<host::Vec3> work;
  for (size_t i = 0; i < m; ++i) {
    // A single sample would divide zero by zero, so it takes t = 0.
    const float t = m == 1 ? 0.0f : static_cast<float>(i) / static_cast<float>(m - 1);
    work = points;
    // Each pass leaves one point fewer until work[0] is the sample: coordinates 0, 10, 0 at t =
    // 0.5 become 5, 5, then 5. The blending overwrites its input, hence the fresh copy for each
    // sample.
    for (size_t k = n - 1; k >= 1; --k) {
      for (size_t j = 0; j < k; ++j) work[j] = work[j] * (1.0f - t) + work[j + 1] * t;
    }
    curve.push_back(work[0]);
  }
  return curve;
}
