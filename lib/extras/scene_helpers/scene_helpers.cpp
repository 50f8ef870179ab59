/*
 * Static helpers for components, boxes, colours, mesh colouring, hashing, shuffling and time
 * stamps. They differ in how they fail: a missing component or mesh is logged and the call carries
 * on or returns, while unreadable colour text and dates out of range throw. The random helpers
 * draw from the one shared generator, and the time helpers count from kEpochTicks, turning local
 * times into universal ones by way of the C library.
 */
#include "lib/extras/scene_helpers/scene_helpers.h"

#include <algorithm>
#include <ctime>
#include <limits>

#include "host/time/wall_clock.h"

namespace Morvane::Library::Extensions {

// Logs and nothing more: the lookups that call this still return null, so their callers must
// check.
void EstensioniGO::ReportMissing(const std::string& typeName, const host::SceneObject& obj) {
  host::Log::Error("Expected to find component of type " + typeName + " but found none", obj.Name());
}

// The union sticks out of the container exactly where the inner box does, so below is zero or
// negative and above zero or positive. On one axis, a box from 8 to 12 in a container from 0 to 10
// gives 0 and 2, hence a move of -2.
host::Vec3 EstensioniBound::GetClampingVector(const host::Bounds& me, const host::Bounds& other) {
  host::Bounds u = me;
  u.Encapsulate(other);
  const host::Vec3 below = u.Min() - other.Min();
  const host::Vec3 above = u.Max() - other.Max();
  return {-(below.x + above.x), -(below.y + above.y), -(below.z + above.z)};
}

// Here the first box is the container, unlike the overload above. For 0 to 10, a point at 12 gives
// -2, one at -3 gives 3, and one inside gives 0.
host::Vec3 EstensioniBound::GetClampingVector(const host::Bounds& me, host::Vec3 point) {
  const host::Vec3 min = me.Min();
  const host::Vec3 max = me.Max();
  auto axis = [](float p, float lo, float hi) { return p < lo ? lo - p : (p > hi ? hi - p : 0.0f); };
  return {axis(point.x, min.x, max.x), axis(point.y, min.y, max.y), axis(point.z, min.z, max.z)};
}

host::Color EstensioniColori::LerpTo(host::Color col, host::Color target, float amount) {
  // Amounts outside 0 to 1 stop at either end colour instead of running past it.
  const float t = std::clamp(amount, 0.0f, 1.0f);
  return {col.r + (target.r - col.r) * t, col.g + (target.g - col.g) * t, col.b + (target.b - col.b) * t,
          col.a + (target.a - col.a) * t};
}

// The colour passed in supplies just its alpha; the overloads that take an alpha use its type
// alone, to choose between float and byte colours.
host::Color EstensioniColori::Set(host::Color col, float r, float g, float b) { return {r, g, b, col.a}; }
host::Color EstensioniColori::Set(host::Color, float r, float g, float b, float a) { return {r, g, b, a}; }
host::Color EstensioniColori::SetAlpha(host::Color col, float a) { return {col.r, col.g, col.b, a}; }
host::Color32 EstensioniColori::Set(host::Color32 col, uint8_t r, uint8_t g, uint8_t b) { return {r, g, b, col.a}; }
host::Color32 EstensioniColori::Set(host::Color32, uint8_t r, uint8_t g, uint8_t b, uint8_t a) { return {r, g, b, a}; }
host::Color32 EstensioniColori::SetAlpha(host::Color32 col, uint8_t a) { return {col.r, col.g, col.b, a}; }

host::Color EstensioniColori::HexToColor(std::string_view hex) {
  std::string text(hex);
  // Removes the prefix wherever it occurs, in lower case only. "0xFF8000" becomes "FF8000", which
  // reads as 255, 128, 0 and opaque.
  for (size_t at; (at = text.find("0x")) != std::string::npos;) text.erase(at, 2);
  std::erase(text, '#');
  if (text.size() < 6) throw System::ArgumentOutOfRangeException("The colour text needs six hexadecimal digits.", "hex");
  auto digit = [&](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    throw System::FormatException("Could not find any recognizable digits.");
  };
  auto byte = [&](size_t at) { return static_cast<uint8_t>(digit(text[at]) * 16 + digit(text[at + 1])); };
  const uint8_t r = byte(0);
  const uint8_t g = byte(2);
  const uint8_t b = byte(4);
  // Alpha is read from exactly eight digits; with seven, or more than eight, the colour is opaque
  // and the extra characters are not looked at.
  const uint8_t a = text.size() == 8 ? byte(6) : uint8_t{255};
  return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
}

}  // namespace Morvane::Library::Extensions

namespace Morvane::Library::Helpers {
namespace {

// A non-null result is sure to have a mesh, which is why both callers dereference GetMesh without
// a test.
host::MeshRenderer* FindMesh(host::SceneObject& obj) {
  host::MeshRenderer* renderer = obj.GetComponentInChildren<host::MeshRenderer>();
  if (renderer == nullptr || !renderer->GetMesh()) {
    host::Log::Error("SetVertexColours: No Mesh on " + obj.Name(), obj.Name());
    return nullptr;
  }
  return renderer;
}

}  // namespace

int32_t Aiutanti::StringToHash(std::string_view s) {
  uint32_t hash = 2166136261u;  // 32-bit FNV-1a: stable across runs and machines
  // Unsigned, because a signed char above 127 would be sign-extended and change the upper bits of
  // the hash.
  for (unsigned char c : s) {
    hash ^= c;
    hash *= 16777619u;
  }
  // Keeps the 32 bits as they are, so about half of the possible hashes come out negative.
  return static_cast<int32_t>(hash);
}

void Aiutanti::CheckNotNull(const host::Tracked* object) {
  if (object == nullptr) host::Log::Error("Attento. Il GO e' nullo");
}

void Aiutanti::CheckIsNull(const host::Tracked* object) {
  if (object != nullptr) host::Log::Error("Attento. Il GO dovrebbe esssere nullo.");
}

// The vector's size is the input and its contents are overwritten: size 4 yields 0 to 3 in random
// order, each once, which SelectRandomNoRepeat needs for distinct picks.
void Aiutanti::RandomIndices(std::vector<int32_t>& ints) {
  for (size_t i = 0; i < ints.size(); ++i) ints[i] = static_cast<int32_t>(i);
  ShuffleArray(ints);
}

void Aiutanti::SetVertexColours(host::SceneObject& obj, host::Color col) {
  host::MeshRenderer* renderer = FindMesh(obj);
  if (renderer == nullptr) return;
  host::Mesh& mesh = *renderer->GetMesh();
  mesh.colors.assign(mesh.vertices.size(), host::Color32::FromColor(col));
}

void Aiutanti::SetVertexColoursRandom(host::SceneObject& obj) {
  host::MeshRenderer* renderer = FindMesh(obj);
  if (renderer == nullptr) return;
  host::Mesh& mesh = *renderer->GetMesh();
  // One colour per vertex, whatever number the mesh had before.
  mesh.colors.resize(mesh.vertices.size());
  host::Random& random = host::Random::Shared();
  for (host::Color32& color : mesh.colors) {
    const float r = random.Value01();
    const float g = random.Value01();
    const float b = random.Value01();
    color = host::Color32::FromColor({r, g, b, 1.0f});
  }
}

namespace {

// The zone's offset from UTC in force at a local calendar time (not today's: a summer date
// read in winter is an hour apart). A simulated clock has one fixed offset for every date.
int64_t LocalOffsetSecondsAt(int64_t localTicks) {
  if (host::WallClock::IsSimulated()) return host::WallClock::LocalOffset().count();
  const int64_t ticks = localTicks - Aiutanti::kEpochTicks;
  // Rounds down also before the epoch: -1 tick divides to 0 and is corrected to -1, while an exact
  // -10000000 stays at -1.
  const std::time_t localSeconds = static_cast<std::time_t>(
      ticks / System::TimeSpan::TicksPerSecond - (ticks % System::TimeSpan::TicksPerSecond < 0 ? 1 : 0));
  std::tm calendar{};
  if (gmtime_r(&localSeconds, &calendar) == nullptr) return host::WallClock::LocalOffset().count();
  // Leaves it to mktime to work out whether daylight saving applied on that date.
  calendar.tm_isdst = -1;
  const std::time_t utcSeconds = std::mktime(&calendar);
  if (utcSeconds == static_cast<std::time_t>(-1)) return host::WallClock::LocalOffset().count();
  // The same calendar fields were read once as UTC and once as local time, so the gap is the
  // offset: two hours east of UTC, noon comes back as 10:00 and gives 7200.
  return static_cast<int64_t>(localSeconds) - static_cast<int64_t>(utcSeconds);
}

}  // namespace

int64_t Aiutanti::GetJSMillisFromDateTime(System::DateTime time) {
  int64_t ticks = time.Ticks();
  // Times of any other kind are taken as universal already.
  if (time.Kind() == System::DateTimeKind::Local) ticks -= LocalOffsetSecondsAt(ticks) * System::TimeSpan::TicksPerSecond;
  return (ticks - kEpochTicks) / System::TimeSpan::TicksPerMillisecond;
}

System::DateTime Aiutanti::GetDateTimeFromJSMillis(int64_t millis) {
  constexpr int64_t kMaxMillis = (System::DateTime::MaxTicks - kEpochTicks) / System::TimeSpan::TicksPerMillisecond;
  constexpr int64_t kMinMillis = -kEpochTicks / System::TimeSpan::TicksPerMillisecond;
  // Tested before the multiplication below, which could otherwise overflow.
  if (millis > kMaxMillis || millis < kMinMillis) {
    throw System::ArgumentOutOfRangeException("The milliseconds lie outside the dates that can be written.", "millis");
  }
  return System::DateTime(kEpochTicks + millis * System::TimeSpan::TicksPerMillisecond, System::DateTimeKind::Utc);
}

std::string Aiutanti::StripCurrency(std::string_view amount) {
  std::string stripped;
  stripped.reserve(amount.size());
  for (char c : amount) {
    // Commas, signs and currency symbols drop out: "$1,299.99" gives "1299.99", but "1.299,99"
    // gives "1.29999". Text without digits or points gives an empty string.
    if (c == '.' || (c >= '0' && c <= '9')) stripped += c;
  }
  return stripped;
}

}  // namespace Morvane::Library::Helpers
