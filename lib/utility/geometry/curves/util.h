#pragma once

#include <chrono>
#include <cstdint>
#include <limits>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "host/math/bounds.h"
#include "host/math/color.h"
#include "host/math/quat.h"
#include "host/math/vec2.h"
#include "host/math/vec3.h"
#include "host/physics/contacts.h"
#include "host/render/mesh.h"
#include "host/scene/component.h"
#include "host/scene/scene_object.h"
#include "host/scene/transform.h"

namespace Kovra::Utils::G7782 {

class FastBounds2D;

// Small helpers for scene code: angles, damped moves, filters, random values, aim,
// lookups, dates and settings overrides; the debug-line drawing is at the end.
namespace Util {

inline constexpr float TwoPi = 6.2831855f;
inline constexpr float m_defaultMaxDampingScale = 0.125f;

float FixAngleDegrees(float ang);
float FixAngleRadians(float ang);
float FixAnglePlusMinusDegrees(float ang);
float FixAnglePlusMinusRadians(float ang);

float MoveTowardsWithDamping(float from, float to, float step, float dampingRange,
                             float maxDampingScale = m_defaultMaxDampingScale);
float MoveTowardsAngleRadiansWithDamping(float from, float to, float step, float dampingRange,
                                         float maxDampingScale = m_defaultMaxDampingScale);
float MoveTowardsAngleDegreesWithDamping(float from, float to, float step, float dampingRange,
                                         float maxDampingScale = m_defaultMaxDampingScale);
void MoveTowardsVector2WithDamping(host::Vec2& v, const host::Vec2& target, float step, float dampingRange,
                                   float maxDampingScale = m_defaultMaxDampingScale);
void MoveTowardsVector3WithDamping(host::Vec3& v, const host::Vec3& target, float step, float dampingRange,
                                   float maxDampingScale = m_defaultMaxDampingScale);
void MoveTowardsVector3XYWithDamping(host::Vec3& v, const host::Vec3& target, float step, float dampingRange,
                                     float maxDampingScale = m_defaultMaxDampingScale);
void MoveTowardsVector3(host::Vec3& v, const host::Vec3& target, float step);
void MoveTowardsVector3XY(host::Vec3& v, const host::Vec3& target, float step);

void FilterValue(float& value, float& oldValue, float filter);
void FilterVector3(host::Vec3& vec, host::Vec3& oldVec, float filter);
void FilterVector3XY(host::Vec3& vec, host::Vec3& oldVec, float filter);
float Remap(float value, float in0, float in1, float out0, float out1);
host::Vec3 RemapToVector3(float value, float in0, float in1, host::Vec3 out0, host::Vec3 out1);
host::Vec3 RemapToVector3XY(float value, float in0, float in1, host::Vec3 out0, host::Vec3 out1);
inline float ScaleFromPerc(float f) { return 1.0f + f * 0.01f; }
float ScaleFromPercClamped(float f);
bool SubClamp(float& f, float subVal, float clampVal = 0.0f);
bool AddClamp(float& f, float addVal, float clampVal = 1.0f);

int RandRange(int rmin, int rmax);
float RandRange(float rmin, float rmax);
float Rand01();
float RandAngleDegrees();
float RandAngleRadians();
bool RandBool();
host::Vec3 RandInsideUnitCircle();
host::Vec3 RandOnUnitCircle();

float DotFacingPoint(host::Vec3 objectPos, host::Vec3 objectVel, host::Vec3 targetPos);
// Where a shot from `from` at `speed` meets a target at destPos moving with destVel, in
// the XY plane; the target's present position when the shot can never catch it.
host::Vec3 GetInterceptPositionXY(host::Vec3 from, float speed, host::Vec3 destPos, host::Vec3 destVel);
host::Vec3 GetInterceptDirectionXY(host::Vec3 from, float speed, host::Vec3 destPos, host::Vec3 destVel);
// Radians per second about the blend axis; rotSpeed in degrees per second.
host::Vec3 GetAngularVelocityForRotationBlend(host::Quat from, host::Quat to, float rotSpeed = 500.0f,
                                              float dampingRange = 20.0f);
host::Vec2 RotateRadians(host::Vec2 v, float ang);
host::Vec2 RotateDegrees(host::Vec2 v, float ang);
host::Vec3 RotateXYRadians(host::Vec3 v, float ang);
host::Vec3 RotateXYDegrees(host::Vec3 v, float ang);
float ToAngleRadians(host::Vec2 v);
float ToAngleDegrees(host::Vec2 v);
float ToAngleRadiansXY(host::Vec3 v);
float ToAngleDegreesXY(host::Vec3 v);
host::Vec3 NormalizedXY(host::Vec3 v);

// Depth-first, pre-order, exact name match; nothing when absent.
host::Transform* FindSubObjectRecursive(host::Transform& trans, const std::string& name);
host::SceneObject* FindSubObject(const host::Component& comp, const std::string& name);
host::SceneObject* FindSubObject(host::SceneObject* obj, const std::string& name);
template <class T>
T* FindSubObject(host::SceneObject* obj, const std::string& name) {
  host::SceneObject* found = FindSubObject(obj, name);
  return found != nullptr ? found->GetComponent<T>() : nullptr;
}
host::Transform* FindSubObjectTransform(const host::Component& comp, const std::string& name);
host::Transform* FindSubObjectTransform(host::SceneObject& obj, const std::string& name);
std::vector<host::Transform*> GetImmediateChildren(host::Transform& trans);

namespace detail {
int StepsUp(const host::Transform& from, const host::Transform& to);
}

// The nearest T: on the object itself, then on an immediate child, then the active
// descendant fewest parent steps away (the first found winning a tie).
template <class T>
T* GetFirstComponentInChildren(host::SceneObject& obj) {
  if (T* own = obj.GetComponent<T>()) return own;
  for (size_t i = 0; i < obj.ChildCount(); ++i) {
    if (T* child = obj.Child(i).GetComponent<T>()) return child;
  }
  std::vector<T*> all;
  obj.GetComponentsInChildren(all);
  T* best = nullptr;
  int fewest = 9999;
  for (T* candidate : all) {
    const int steps = detail::StepsUp(candidate->GetTransform(), obj.GetTransform());
    if (steps < fewest) {
      fewest = steps;
      best = candidate;
    }
  }
  return best;
}
template <class T>
T* GetFirstComponentInChildren(const host::Component& comp) {
  return GetFirstComponentInChildren<T>(comp.Object());
}

// Walks up from t (itself first) to the first transform whose object carries the
// prefab-instance marker; the topmost ancestor when none does.
template <class Marker>
host::Transform& GetRootPrefab(host::Transform& t) {
  host::Transform* at = &t;
  while (true) {
    if (at->Object().GetComponent<Marker>() != nullptr) return *at;
    host::Transform* parent = at->Parent();
    if (parent == nullptr) return *at;
    at = parent;
  }
}

std::vector<host::MeshRenderer*> GetModelRenderers(host::SceneObject& obj);
inline void SetModelCastShadows(host::SceneObject&, const std::vector<host::MeshRenderer*>* = nullptr) {}
inline void SetModelReceiveShadows(host::SceneObject&, const std::vector<host::MeshRenderer*>* = nullptr) {}
inline void SetModelIgnoreShadows(host::SceneObject&, const std::vector<host::MeshRenderer*>* = nullptr) {}

float SetPosX(host::Transform& t, float x);
float SetPosY(host::Transform& t, float y);
float SetPosZ(host::Transform& t, float z);
float SetLocalScale(host::Transform& t, float s);
float GetGlobalScaleQuick(const host::Transform& t);
void CopyFrom(host::Transform& t, const host::Transform& from, bool includeScale = true);
void SetLayerRecursively(host::SceneObject* obj, int newLayer);
// A layer name no layer has is logged and changes nothing.
void SetLayerRecursively(host::SceneObject* obj, const std::string& newLayer);
std::string RemoveCloneSuffix(const std::string& s);

// A year outside 1..32767 raises System::ArgumentOutOfRangeException.
std::chrono::year_month_day GetEasterSunday(int year);
bool IsTodayEasterSunday();
bool IsTodayChristmasDay();
bool IsTodayStPatricksDay();

using SettingsDictionary = std::unordered_map<std::string, std::string>;
// Values are read in the invariant culture ("1.5" is one and a half on every machine).
void OverrideInt(const SettingsDictionary& dic, const std::string& stat, int& i);
void OverrideFloat(const SettingsDictionary& dic, const std::string& stat, float& f);
void OverrideBool(const SettingsDictionary& dic, const std::string& stat, bool& b);
std::string ToHexString(int n);

// A deep copy by copy construction: only copyable types qualify.
template <class T>
T Clone(const T& source) {
  static_assert(std::is_copy_constructible_v<T>, "The type must be serializable.");
  return T(source);
}

// Debug lines, each for this frame only and drawn over geometry.
void DrawDebugPoint(host::Vec3 p, host::Color color, float r = 0.5f);
void DrawDebugPoint(host::Vec3 p);
void DrawDebugLine(host::Vec3 s, host::Vec3 e, host::Color color);
void DrawDebugLine(host::Vec3 s, host::Vec3 e);
void DrawDebugCircle(host::Vec3 p, float r, host::Color color, int divisions = 32);
void DrawDebugCircle(host::Vec3 p, float r);
void DrawDebugEllipse(host::Vec3 p, float rx, float ry, host::Color color, int divisions = 32);
void DrawDebugEllipse(host::Vec3 p, float rx, float ry);
void DrawDebugCapsule2D(host::Vec3 p0, host::Vec3 p1, float r, host::Color color, int divisions = 32);
void DrawDebugCapsule2D(host::Vec3 p0, host::Vec3 p1, float r);
void DrawDebugBounds2D(const host::Bounds& b, host::Color color);
void DrawDebugBounds2D(const host::Bounds& b);
void DrawDebugBounds2D(const FastBounds2D& b, host::Color color);
void DrawDebugBounds2D(const FastBounds2D& b);
void DrawDebugTransform(const host::Transform& t, float r = 1.0f);
host::Vec3 GetSimpleSplinePoint(host::Vec3 p0, host::Vec3 p1, host::Vec3 p2, float t);
void DrawDebug3PointSpline(host::Vec3 p0, host::Vec3 p1, host::Vec3 p2, host::Color color, int divisions = 32);
void DrawDebug3PointSpline(host::Vec3 p0, host::Vec3 p1, host::Vec3 p2);
void DrawDebugContactPoint(const host::ContactPoint& p, float pointRadius = 0.2f, float normalLength = 1.0f);
void DrawDebugCollisionContacts(const host::Collision& coll, float pointRadius = 0.2f);

}  // namespace Util

}  // namespace Kovra::Utils::G7782
