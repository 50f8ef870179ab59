#pragma once

#include <cstdint>
#include <vector>

#include "host/math/vec3.h"
#include "host/scene/component.h"
#include "host/scene/ref.h"
#include "host/scene/scene_object.h"

// Small reusable scene components; their fields are scene settings.

// Turns its object every frame by degrees per second about x, y and z, in local or
// world space, while active.
class RotationAnimation : public host::Component {
 public:
  float xDegreesPerSecond = 0.0f;
  float yDegreesPerSecond = 0.0f;
  float zDegreesPerSecond = 30.0f;
  bool localSpace = false;
  bool active = true;

  void PlayRotation() { active = true; }
  void StopRotation() { active = false; }

 protected:
  void OnUpdate() override;
};

// Turns its object about its own axes by `rotate` degrees per second.
class Rotator : public host::Component {
 public:
  host::Vec3 rotate{};
  // Resets the rotation, then steps it in hundredths of a second for `time` seconds.
  void Sample(float time, host::Vec3 cameraPosition);

 protected:
  void OnUpdate() override;
};

// Turns its object about an axis at a rate in degrees per second.
class Rotator27 : public host::Component {
 public:
  host::Vec3 m_axis = host::Vec3::Up();
  float m_rate = 0.0f;

 protected:
  void OnUpdate() override;
};

// Spins its object about the world y axis at 100 degrees per second.
class Rotate : public host::Component {
 protected:
  void OnStart() override;
  void OnUpdate() override;

 private:
  host::Vec3 angle{};
};

// After the frame's updates, puts the locked world coordinates back where they were when
// the component was created.
class PositionLocker : public host::Component {
 public:
  bool lockX = false, lockY = false, lockZ = false;

 protected:
  void OnCreate() override;
  void OnLateUpdate() override;

 private:
  host::Vec3 intialPosition{};
};

// After the frame's updates, zeroes the frozen world coordinates.
class FreezePosition : public host::Component {
 public:
  bool X = false, Y = false, Z = false;

 protected:
  void OnLateUpdate() override;
};

// After the frame's updates, zeroes the frozen world Euler angles.
class FreezeRotation : public host::Component {
 public:
  bool X = false, Y = false, Z = false;

 protected:
  void OnLateUpdate() override;
};

// Switches each listed object still there on or off, in order. What a switch reaches may
// destroy `holder`, the component that keeps the list, and the list with it, at once: the
// walk then stops there. False when the holder did not survive it.
bool SetEachActive(const host::Component& holder, const std::vector<host::Ref<host::SceneObject>>& objects,
                   bool active);

// When enabled, deactivates its objects and activates them again `delay` seconds later,
// in game time (which stands still at time scale 0) or in real time. Disabling cancels
// a pending activation.
class ActivationDelayed : public host::Component {
 public:
  std::vector<host::Ref<host::SceneObject>> objects;
  float delay = 1.0f;
  bool useRealTime = false;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnUpdate() override;

 private:
  bool waiting_ = false;
  float remaining_ = 0.0f;  // game time
  float dueAt_ = 0.0f;      // real time
};

// Marks a component class with an execution order (the developer keyboard listener's
// manager carries 1000): `static constexpr ScriptExecutionOrderAttribute executionOrder{1000};`
struct ScriptExecutionOrderAttribute {
  int order = 0;
  constexpr int GetOrder() const { return order; }
};

class Curver {
 public:
  // Evenly spaced samples (in t) of the Bezier curve whose control points are `points`,
  // from the first to the last point; count = points x smoothness, halves to even, with
  // a smoothness below 1 counted as 1.
  static std::vector<host::Vec3> MakeSmoothCurve(const std::vector<host::Vec3>& points, float smoothness);
};
