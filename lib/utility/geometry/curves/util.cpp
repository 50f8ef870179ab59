/*
 * Shared helpers for scene code, written as free functions that keep no changeable state of their
 * own. The wrapped-angle functions all go through WrapInto, and the damped angle moves use them to
 * turn a problem on a circle into a plain scalar move. Random draws come from the one shared host
 * generator, so each draw moves the sequence on for its other users. Object lookups funnel into
 * one recursive search, and the int and float settings overrides share one strict parser. The
 * holiday checks read the local wall clock on each call.
 */
#include "lib/utility/geometry/curves/util.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

#include "host/errors/exceptions.h"
#include "host/log/log.h"
#include "host/scene/layer_names.h"
#include "host/time/wall_clock.h"
#include "host/util/random.h"
#include "lib/utility/geometry/math/angle_reduce.h"

namespace Kovra::Utils::G7782::Util {
namespace {

constexpr float kPi = 3.1415927f;
constexpr float kDeg2Rad = 0.017453292f;
constexpr float kRad2Deg = 57.29578f;

// Brings an angle into the half-open range from low up to, but not including, low + period. With
// low -180 and period 360, 270 becomes -90 and 180 becomes -180.
float WrapInto(float ang, float low, float period) {
  // A false result ends the call before the loops below, so such an angle is not wrapped here.
  if (!Kovra::Mathx::detail::ReduceForLoop(ang, period)) return ang;
  while (ang >= low + period) ang -= period;
  while (ang < low) ang += period;
  // A small negative angle plus a period rounds up onto the excluded end, which is the
  // same angle as the start.
  return ang >= low + period ? low : ang;
}

host::Random& Rng() { return host::Random::Shared(); }

std::string Trimmed(const std::string& text) {
  size_t begin = 0, end = text.size();
  while (begin < end && std::isspace(static_cast<unsigned char>(text[begin]))) ++begin;
  while (end > begin && std::isspace(static_cast<unsigned char>(text[end - 1]))) --end;
  std::string out = text.substr(begin, end - begin);
  // std::from_chars accepts a minus sign but no plus sign, so one leading plus is dropped to let
  // "+5" parse.
  if (!out.empty() && out[0] == '+') out.erase(0, 1);
  return out;
}

// Accepts the text only when the whole trimmed string is one number in range; otherwise the result
// is zero. As an int, "12px" and "1.5" both give 0, because characters are left over after the
// digits. std::from_chars ignores the locale.
template <typename N>
N ParseOrZero(const std::string& text) {
  const std::string trimmed = Trimmed(text);
  N value{};
  const auto result = std::from_chars(trimmed.data(), trimmed.data() + trimmed.size(), value);
  if (result.ec != std::errc() || result.ptr != trimmed.data() + trimmed.size() || trimmed.empty()) return N{};
  return value;
}

std::chrono::year_month_day LocalToday() {
  return std::chrono::year_month_day{std::chrono::floor<std::chrono::days>(host::WallClock::LocalNow())};
}

}  // namespace

float FixAngleDegrees(float ang) { return WrapInto(ang, 0.0f, 360.0f); }
float FixAngleRadians(float ang) { return WrapInto(ang, 0.0f, TwoPi); }
float FixAnglePlusMinusDegrees(float ang) { return WrapInto(ang, -180.0f, 360.0f); }
float FixAnglePlusMinusRadians(float ang) { return WrapInto(ang, -kPi, TwoPi); }

// Steps towards the target without passing it. Inside dampingRange the step shrinks in proportion
// to the distance left, but never below maxDampingScale times its size, so the move does not stall
// near the end. From 0 to 5 with step 1 and range 10, the factor is 0.5 and the result 0.5.
float MoveTowardsWithDamping(float from, float to, float step, float dampingRange, float maxDampingScale) {
  if (from < to) {
    // std::clamp needs its lower bound no larger than its upper one, so maxDampingScale must not
    // exceed 1. A dampingRange of 0 never reaches the division, since the distance here is
    // positive.
    if (to - from < dampingRange) step *= std::clamp((to - from) / dampingRange, maxDampingScale, 1.0f);
    return std::fmin(from + step, to);
  }
  if (from > to) {
    if (from - to < dampingRange) step *= std::clamp((from - to) / dampingRange, maxDampingScale, 1.0f);
    return std::fmax(from - step, to);
  }
  return from;
}

// Damps the signed shortest difference from zero and adds the result back, so the move takes the
// short way round the circle. The result is wrapped into 0 up to TwoPi, whatever range the input
// used.
float MoveTowardsAngleRadiansWithDamping(float from, float to, float step, float dampingRange, float maxDampingScale) {
  const float d = FixAnglePlusMinusRadians(to - from);
  const float r = MoveTowardsWithDamping(0.0f, d, step, dampingRange, maxDampingScale);
  return FixAngleRadians(r + from);
}

// From 350 to 10 the raw difference of -340 wraps to 20, so an undamped step of 5 gives 355 rather
// than turning back through 180.
float MoveTowardsAngleDegreesWithDamping(float from, float to, float step, float dampingRange, float maxDampingScale) {
  const float d = FixAnglePlusMinusDegrees(to - from);
  const float r = MoveTowardsWithDamping(0.0f, d, step, dampingRange, maxDampingScale);
  return FixAngleDegrees(r + from);
}

void MoveTowardsVector2WithDamping(host::Vec2& v, const host::Vec2& target, float step, float dampingRange,
                                   float maxDampingScale) {
  v.x = MoveTowardsWithDamping(v.x, target.x, step, dampingRange, maxDampingScale);
  v.y = MoveTowardsWithDamping(v.y, target.y, step, dampingRange, maxDampingScale);
}

void MoveTowardsVector3WithDamping(host::Vec3& v, const host::Vec3& target, float step, float dampingRange,
                                   float maxDampingScale) {
  MoveTowardsVector3XYWithDamping(v, target, step, dampingRange, maxDampingScale);
  v.z = MoveTowardsWithDamping(v.z, target.z, step, dampingRange, maxDampingScale);
}

void MoveTowardsVector3XYWithDamping(host::Vec3& v, const host::Vec3& target, float step, float dampingRange,
                                     float maxDampingScale) {
  v.x = MoveTowardsWithDamping(v.x, target.x, step, dampingRange, maxDampingScale);
  v.y = MoveTowardsWithDamping(v.y, target.y, step, dampingRange, maxDampingScale);
}

// Each axis moves by up to the full step on its own, so a diagonal move can cover more than step
// in total and axes with less distance arrive first.
void MoveTowardsVector3(host::Vec3& v, const host::Vec3& target, float step) {
  MoveTowardsVector3XY(v, target, step);
  v.z = host::Scalar::MoveTowards(v.z, target.z, step);
}

void MoveTowardsVector3XY(host::Vec3& v, const host::Vec3& target, float step) {
  v.x = host::Scalar::MoveTowards(v.x, target.x, step);
  v.y = host::Scalar::MoveTowards(v.y, target.y, step);
}

// Blends the new sample with the previous output; filter is the weight of the new sample. Both
// arguments receive the result, so the caller must keep oldValue between calls. With value 10,
// oldValue 0 and filter 0.25, both become 2.5.
void FilterValue(float& value, float& oldValue, float filter) {
  value = value * filter + (1.0f - filter) * oldValue;
  oldValue = value;
}

void FilterVector3(host::Vec3& vec, host::Vec3& oldVec, float filter) {
  vec = vec * filter + oldVec * (1.0f - filter);
  oldVec = vec;
}

void FilterVector3XY(host::Vec3& vec, host::Vec3& oldVec, float filter) {
  vec.x = vec.x * filter + (1.0f - filter) * oldVec.x;
  vec.y = vec.y * filter + (1.0f - filter) * oldVec.y;
  // The whole vector is stored, so oldVec takes the unfiltered z of this sample as well.
  oldVec = vec;
}

// The position within the input range is clamped, so the output never leaves out0 to out1. in0 may
// be the larger end: 2.5 between 10 and 0 gives 0.75. The two must differ, as their difference is
// the divisor.
float Remap(float value, float in0, float in1, float out0, float out1) {
  return host::Scalar::Lerp(out0, out1, host::Scalar::Clamp01((value - in0) / (in1 - in0)));
}

host::Vec3 RemapToVector3(float value, float in0, float in1, host::Vec3 out0, host::Vec3 out1) {
  return host::Vec3::Lerp(out0, out1, host::Scalar::Clamp01((value - in0) / (in1 - in0)));
}

host::Vec3 RemapToVector3XY(float value, float in0, float in1, host::Vec3 out0, host::Vec3 out1) {
  host::Vec3 r = RemapToVector3(value, in0, in1, out0, out1);
  // Depth is not interpolated; it stays at the value of the first output.
  r.z = out0.z;
  return r;
}

// The percentage is limited to ±100, which keeps the scale between 0 and 2; -150 gives 0, not
// -0.5.
float ScaleFromPercClamped(float f) { return 1.0f + host::Scalar::Clamp(f * 0.01f, -1.0f, 1.0f); }

// Subtracts, but stops at clampVal as a floor, and returns true once the floor is reached. Landing
// exactly on it counts, and a value that starts below it is raised to it.
bool SubClamp(float& f, float subVal, float clampVal) {
  const float v = f - subVal;
  if (clampVal >= v) {
    f = clampVal;
    return true;
  }
  f = v;
  return false;
}

bool AddClamp(float& f, float addVal, float clampVal) {
  const float v = f + addVal;
  if (clampVal <= v) {
    f = clampVal;
    return true;
  }
  f = v;
  return false;
}

// Both ends can be drawn. Range excludes its upper int, hence the added 1. Equal ends return at
// once without using up a draw from the shared generator.
int RandRange(int rmin, int rmax) {
  if (rmin == rmax) return rmin;
  constexpr int kMax = std::numeric_limits<int>::max(), kMin = std::numeric_limits<int>::min();
  if (rmax < kMax) return Rng().Range(rmin, rmax + 1);
  // rmax + 1 has no int at the top of the range: the same draw is taken one lower and
  // moved up, and the whole int range takes all 32 bits.
  if (rmin > kMin) return Rng().Range(rmin - 1, rmax) + 1;
  return static_cast<int>(Rng().NextBits());
}
float RandRange(float rmin, float rmax) { return rmin == rmax ? rmin : Rng().Range(rmin, rmax); }
float Rand01() { return Rng().Range(0.0f, 1.0f); }
float RandAngleDegrees() {
  const float a = Rng().Range(0.0f, 360.0f);
  // The float draw can land on its upper end, which is the same direction as 0, so it is folded
  // back to keep the range half-open.
  return a == 360.0f ? 0.0f : a;
}
float RandAngleRadians() {
  const float a = Rng().Range(0.0f, TwoPi);
  return a == TwoPi ? 0.0f : a;
}
bool RandBool() { return Rng().Value01() < 0.5f; }
host::Vec3 RandInsideUnitCircle() {
  // Points are drawn in the enclosing square and rejected outside the circle, which keeps the
  // spread even over the area. About 79 percent are accepted, so the number of draws used per call
  // varies.
  while (true) {
    const host::Vec2 p{Rng().Range(-1.0f, 1.0f), Rng().Range(-1.0f, 1.0f)};
    if (p.SqrMagnitude() <= 1.0f) return {p.x, p.y, 0.0f};
  }
}
host::Vec3 RandOnUnitCircle() { return RandInsideUnitCircle().Normalized(); }

// The cosine of the angle between the heading and the line to the target: 1 when moving straight
// at it, 0 when moving across, -1 when moving away.
float DotFacingPoint(host::Vec3 objectPos, host::Vec3 objectVel, host::Vec3 targetPos) {
  return host::Vec3::Dot((targetPos - objectPos).Normalized(), objectVel.Normalized());
}

// Z is ignored on input and 0 in the result. For a shot from the origin at speed 5 and a target at
// (10, 0) moving (0, 3), a is -16, b is 0 and c is 100, so t is 2.5 and the meeting point is (10,
// 7.5).
host::Vec3 GetInterceptPositionXY(host::Vec3 from, float speed, host::Vec3 destPos, host::Vec3 destVel) {
  const host::Vec2 d{destPos.x - from.x, destPos.y - from.y};
  const host::Vec2 v{destVel.x, destVel.y};
  // |d + v·t| = speed·t: (v·v − s²)t² + 2(d·v)t + d·d = 0, smallest positive root.
  const float a = host::Vec2::Dot(v, v) - speed * speed;
  const float b = 2.0f * host::Vec2::Dot(d, v);
  const float c = host::Vec2::Dot(d, d);
  float t = -1.0f;
  // When target and shot are equally fast the squared term vanishes and dividing by 2a would fail,
  // so the remaining linear equation is solved instead. Its root is positive only when the target
  // is closing in.
  if (std::fabs(a) < 1e-6f) {
    if (b != 0.0f) t = -c / b;
  } else {
    const float disc = b * b - 4.0f * a * c;
    if (disc >= 0.0f) {
      const float root = std::sqrt(disc);
      const float t1 = (-b - root) / (2.0f * a), t2 = (-b + root) / (2.0f * a);
      // A negative a, meaning a shot faster than the target, swaps the order of the two roots, so
      // they are sorted before the earliest positive one is picked.
      const float lo = std::fmin(t1, t2), hi = std::fmax(t1, t2);
      t = lo > 0.0f ? lo : hi;
    }
  }
  // Written as a negated test so that NaN also falls back to the target's present position.
  if (!(t > 0.0f)) t = 0.0f;
  return {destPos.x + v.x * t, destPos.y + v.y * t, 0.0f};
}

host::Vec3 GetInterceptDirectionXY(host::Vec3 from, float speed, host::Vec3 destPos, host::Vec3 destVel) {
  const host::Vec3 predicted = GetInterceptPositionXY(from, speed, destPos, destVel);
  return (predicted - host::Vec3{from.x, from.y, 0.0f}).Normalized();
}

host::Vec3 GetAngularVelocityForRotationBlend(host::Quat from, host::Quat to, float rotSpeed, float dampingRange) {
  float angle = 0.0f;
  host::Vec3 axis;
  (to * from.Inverse()).ToAngleAxis(angle, axis);
  // Angles of 180 and above become negative, which selects the shorter turn; the sign is put back
  // on the axis at the end.
  angle = FixAnglePlusMinusDegrees(angle);
  // Close to the goal the speed falls in line with the remaining angle: 500 degrees per second
  // with 5 degrees left of a 20 degree range becomes 125.
  if (dampingRange > 0.0f && std::fabs(angle) < dampingRange) rotSpeed = rotSpeed * std::fabs(angle) / dampingRange;
  if (angle == 0.0f) return host::Vec3::Zero();
  const host::Vec3 w = axis * (rotSpeed * kDeg2Rad);
  return angle < 0.0f ? -w : w;
}

host::Vec2 RotateRadians(host::Vec2 v, float ang) {
  const float c = std::cos(ang), s = std::sin(ang);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}
host::Vec2 RotateDegrees(host::Vec2 v, float ang) { return RotateRadians(v, ang * kDeg2Rad); }
host::Vec3 RotateXYRadians(host::Vec3 v, float ang) {
  const host::Vec2 r = RotateRadians({v.x, v.y}, ang);
  // The input z is discarded, not carried through the rotation.
  return {r.x, r.y, 0.0f};
}
host::Vec3 RotateXYDegrees(host::Vec3 v, float ang) { return RotateXYRadians(v, ang * kDeg2Rad); }
// std::atan2 yields -π to π, not the 0 to TwoPi range of FixAngleRadians, and a zero vector gives
// an angle of zero.
float ToAngleRadians(host::Vec2 v) { return std::atan2(v.y, v.x); }
float ToAngleDegrees(host::Vec2 v) { return std::atan2(v.y, v.x) * kRad2Deg; }
float ToAngleRadiansXY(host::Vec3 v) { return std::atan2(v.y, v.x); }
float ToAngleDegreesXY(host::Vec3 v) { return std::atan2(v.y, v.x) * kRad2Deg; }
host::Vec3 NormalizedXY(host::Vec3 v) { return host::Vec3{v.x, v.y, 0.0f}.Normalized(); }

host::Transform* FindSubObjectRecursive(host::Transform& trans, const std::string& name) {
  if (trans.Object().Name() == name) return &trans;
  host::SceneObject& object = trans.Object();
  for (size_t i = 0; i < object.ChildCount(); ++i) {
    if (host::Transform* found = FindSubObjectRecursive(object.Child(i).GetTransform(), name)) return found;
  }
  return nullptr;
}

host::SceneObject* FindSubObject(const host::Component& comp, const std::string& name) {
  host::Transform* found = FindSubObjectRecursive(comp.GetTransform(), name);
  return found != nullptr ? &found->Object() : nullptr;
}

host::SceneObject* FindSubObject(host::SceneObject* obj, const std::string& name) {
  if (obj == nullptr) return nullptr;
  host::Transform* found = FindSubObjectRecursive(obj->GetTransform(), name);
  return found != nullptr ? &found->Object() : nullptr;
}

host::Transform* FindSubObjectTransform(const host::Component& comp, const std::string& name) {
  return FindSubObjectRecursive(comp.GetTransform(), name);
}

host::Transform* FindSubObjectTransform(host::SceneObject& obj, const std::string& name) {
  return FindSubObjectRecursive(obj.GetTransform(), name);
}

std::vector<host::Transform*> GetImmediateChildren(host::Transform& trans) {
  std::vector<host::Transform*> children;
  host::SceneObject& object = trans.Object();
  for (size_t i = 0; i < object.ChildCount(); ++i) children.push_back(&object.Child(i).GetTransform());
  return children;
}

namespace detail {
// Returns 0 for the same transform and 1 for a direct child. If to is not an ancestor, the count
// runs past the root and covers the whole parent chain.
int StepsUp(const host::Transform& from, const host::Transform& to) {
  int steps = 0;
  for (const host::Transform* at = &from; at != nullptr && at != &to; at = at->Parent()) ++steps;
  return steps;
}
}  // namespace detail

std::vector<host::MeshRenderer*> GetModelRenderers(host::SceneObject& obj) {
  std::vector<host::MeshRenderer*> renderers;
  obj.GetComponentsInChildren(renderers);
  return renderers;
}

float SetPosX(host::Transform& t, float x) {
  host::Vec3 p = t.Position();
  p.x = x;
  t.SetPosition(p);
  return x;
}
float SetPosY(host::Transform& t, float y) {
  host::Vec3 p = t.Position();
  p.y = y;
  t.SetPosition(p);
  return y;
}
float SetPosZ(host::Transform& t, float z) {
  host::Vec3 p = t.Position();
  p.z = z;
  t.SetPosition(p);
  return z;
}
float SetLocalScale(host::Transform& t, float s) {
  t.SetLocalScale({s, s, s});
  return s;
}
// Multiplies only the x scales up the parent chain, so the result stands for the whole object only
// where the scales are uniform. A scale of 2 under a parent of 0.5 gives 1.
float GetGlobalScaleQuick(const host::Transform& t) {
  float scale = 1.0f;
  for (const host::Transform* at = &t; at != nullptr; at = at->Parent()) scale *= at->LocalScale().x;
  return scale;
}
// Position and rotation are copied in world space but scale is local, so the two objects can still
// differ in world size under differently scaled parents.
void CopyFrom(host::Transform& t, const host::Transform& from, bool includeScale) {
  t.SetPosition(from.Position());
  t.SetRotation(from.Rotation());
  if (includeScale) t.SetLocalScale(from.LocalScale());
}

void SetLayerRecursively(host::SceneObject* obj, int newLayer) {
  if (obj == nullptr) return;
  obj->SetLayer(newLayer);
  for (size_t i = 0; i < obj->ChildCount(); ++i) SetLayerRecursively(&obj->Child(i), newLayer);
}

void SetLayerRecursively(host::SceneObject* obj, const std::string& newLayer) {
  if (obj == nullptr) return;
  const int layer = host::LayerNames::NameToLayer(newLayer);
  if (layer < 0) {
    host::Log::Warning("No layer is named \"" + newLayer + "\"; layers left unchanged", obj->Name());
    return;
  }
  SetLayerRecursively(obj, layer);
}

// Removes one suffix at the very end, so "Rock(Clone)(Clone)" keeps its first one, and a space
// before the suffix stays.
std::string RemoveCloneSuffix(const std::string& s) {
  static const std::string suffix = "(Clone)";
  if (s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0) {
    return s.substr(0, s.size() - suffix.size());
  }
  return s;
}

std::chrono::year_month_day GetEasterSunday(int year) {
  // The date type holds years up to 32767, and the rule's truncating divisions hold for
  // positive years only.
  if (year < 1 || year > static_cast<int>(std::chrono::year::max())) {
    throw System::ArgumentOutOfRangeException("The year must lie in 1..32767.", "year");
  }
  const int g = year % 19;
  const int c = year / 100;
  const int h = (c - year / 400 - (8 * c + 13) / 25 + 19 * g + 15) % 30;
  // Leaves h alone below 28. A value of 29 becomes 28, and 28 becomes 27 only when g is above 10.
  const int i = h - (h / 28) * (1 - (h / 28) * (29 / (h + 1)) * ((21 - g) / 11));
  int day = i - ((year + year / 4 + i + 2 - c + year / 400) % 7) + 28;
  unsigned month = 3;
  // The day is counted from the start of March, so values past 31 run on into April. For year
  // 2025, h and i are 23 and day is 51, giving 20 April.
  if (day > 31) {
    month = 4;
    day -= 31;
  }
  return std::chrono::year{year} / std::chrono::month{month} / std::chrono::day{static_cast<unsigned>(day)};
}

bool IsTodayEasterSunday() {
  // The clock is read once, so the year passed on and the date compared belong to the same day.
  const auto today = LocalToday();
  return today == GetEasterSunday(static_cast<int>(today.year()));
}
bool IsTodayChristmasDay() {
  const auto today = LocalToday();
  return today.month() == std::chrono::December && today.day() == std::chrono::day{25};
}
bool IsTodayStPatricksDay() {
  const auto today = LocalToday();
  return today.month() == std::chrono::March && today.day() == std::chrono::day{17};
}

// A missing key keeps the caller's value, whereas a key with unreadable text sets it to zero.
void OverrideInt(const SettingsDictionary& dic, const std::string& stat, int& i) {
  const auto it = dic.find(stat);
  if (it != dic.end()) i = ParseOrZero<int>(it->second);
}

void OverrideFloat(const SettingsDictionary& dic, const std::string& stat, float& f) {
  const auto it = dic.find(stat);
  if (it != dic.end()) f = ParseOrZero<float>(it->second);
}

// A key that is present always overwrites b: "true" in any letter case gives true, and other text,
// "1" included, gives false.
void OverrideBool(const SettingsDictionary& dic, const std::string& stat, bool& b) {
  const auto it = dic.find(stat);
  if (it == dic.end()) return;
  std::string text = Trimmed(it->second);
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char ch) { return std::tolower(ch); });
  b = text == "true";
}

// The unsigned cast makes negative numbers print as two's complement, so -1 gives FFFFFFFF. There
// is no prefix or zero padding; 255 gives FF.
std::string ToHexString(int n) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%X", static_cast<unsigned>(n));
  return buffer;
}

}  // namespace Kovra::Utils::G7782::Util
