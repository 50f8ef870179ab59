/*
 * Supplies random numbers, vectors and strings, and a lookup table for sine and cosine. The
 * numeric draws share one generator, started from the clock unless Seed resets it, and build on
 * NextDouble, mostly through Next and Range. The table must be filled by Setup before its entries
 * are read; Sin and Cos then turn an angle into an entry number through Index.
 */
#include "lib/utility/geometry/shapes/random_lut.h"

#include <chrono>
#include <cmath>
#include <limits>
#include <random>

#include "host/errors/exceptions.h"
#include "host/util/random.h"

namespace Kovra::Pemdra {
namespace {

constexpr float kTwoPi = 6.2831855f;

std::mt19937_64& Generator() {
  static std::mt19937_64 rng(static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
  return rng;
}

// Keeps the top 53 bits, as many as a double holds exactly, and scales them into [0, 1).
double NextDouble() { return static_cast<double>(Generator()() >> 11) * 0x1.0p-53; }

}  // namespace

void MMRandom::Seed(uint64_t seed) { Generator().seed(seed); }

float MMRandom::Next() {
  const float f = static_cast<float>(NextDouble());
  // Narrowing a double just below 1 can round up to 1.0f, so the largest float below 1 is returned
  // instead.
  return f < 1.0f ? f : std::nextafter(1.0f, 0.0f);
}

float MMRandom::Range(float a, float b) { return a + (b - a) * Next(); }

int MMRandom::Range(int a, int b) {
  if (a > b) throw System::ArgumentOutOfRangeException("'minValue' cannot be greater than maxValue.", "minValue");
  if (a == b) return a;
  // Widening first keeps the difference from overflowing when the range spans most of int. For (2,
  // 6) the span is 4, and a draw of 0.5 gives 2 + 2 = 4; b itself is not returned.
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(b) - a);
  return static_cast<int>(a + static_cast<int64_t>(NextDouble() * static_cast<double>(span)));
}

double MMRandom::Range(double a, double b) { return a + (b - a) * NextDouble(); }

host::Vec2 MMRandom::Range(host::Vec2 a, host::Vec2 b) {
  const float x = Range(a.x, b.x);
  const float y = Range(a.y, b.y);
  return {x, y};
}

// Takes one draw per axis in x, y, z order, so changing the order changes what a given seed
// produces.
host::Vec3 MMRandom::Range(host::Vec3 a, host::Vec3 b) {
  const float x = Range(a.x, b.x);
  const float y = Range(a.y, b.y);
  const float z = Range(a.z, b.z);
  return {x, y, z};
}

float MMRandom::RangeClampedMinusOneToOne() { return 2.0f * Next() - 1.0f; }

host::Vec2 MMRandom::OnUnitCircle() {
  const float theta = Next() * kTwoPi;
  return {std::sin(theta), std::cos(theta)};
}

host::Vec2 MMRandom::InUnitCircle() {
  const host::Vec2 on = OnUnitCircle();
  // The square root spreads points evenly over the area: a draw of 0.25 gives radius 0.5, and that
  // disc holds a quarter of the area.
  return on * std::sqrt(Next());
}

host::Vec3 MMRandom::OnUnitSphere() {
  const float u = Next();
  const float w = Next();
  const float phi = u * kTwoPi;
  // Makes z = 2w - 1 uniform, which covers the sphere evenly; a uniform psi would crowd the poles.
  const float psi = std::acos(2.0f * w - 1.0f);
  return {std::sin(psi) * std::cos(phi), std::sin(psi) * std::sin(phi), std::cos(psi)};
}

host::Vec3 MMRandom::InUnitSphere() {
  const host::Vec3 on = OnUnitSphere();
  return on * Next();
}

host::Vec3 MMRandom::InUnitCube() {
  const float x = Range(-1.0f, 1.0f);
  const float y = Range(-1.0f, 1.0f);
  const float z = Range(-1.0f, 1.0f);
  return {x, y, z};
}

std::string MMRandom::String(int length, const std::string& charSet) {
  std::string text;
  // Checked before the character set, so an empty set throws only when characters are wanted.
  if (length <= 0) return text;
  if (charSet.empty()) throw System::IndexOutOfRangeException("Index was outside the bounds of the array.");
  text.reserve(static_cast<size_t>(length));
  for (int i = 0; i < length; ++i) {
    // Draws from the host's shared generator, so MMRandom::Seed has no effect on strings.
    text += charSet[static_cast<size_t>(host::Random::Shared().Range(0, static_cast<int32_t>(charSet.size())))];
  }
  return text;
}

void SinCosLUT::Setup(float precision_) {
  // Past 2^24 entries the float entry numbers i stop being exact, so such a table would
  // repeat angles; it would also take a gigabyte or more for the finest precisions.
  constexpr double kMaxEntries = 16777216.0;
  // The negated form also rejects NaN, and throwing here leaves the existing table unchanged.
  if (!(precision_ > 0.0f && precision_ <= 360.0f) || 360.0 / precision_ > kMaxEntries) {
    throw System::ArgumentOutOfRangeException("The precision must lie in [360 / 2^24, 360].", "precision");
  }
  precision = precision_;
  // A precision of 0.5 gives 720 entries and a quadrant of 180. The two factors below convert
  // between entry numbers and radians, not whole degrees.
  period = static_cast<int>(360.0f / precision);
  quadrant = period >> 2;
  deg2rad = precision * 0.017453292f;
  rad2deg = 57.29578f / precision;
  sinLUT.resize(static_cast<size_t>(period));
  for (int i = 0; i < period; ++i) {
    sinLUT[static_cast<size_t>(i)] = static_cast<float>(std::sin(static_cast<double>(static_cast<float>(i) * deg2rad)));
  }
}

int SinCosLUT::Index(float theta) const {
  // An angle whose table index would not fit an int (fine tables reach that within a
  // million radians), or that would take long to bring up turn by turn, is brought into
  // one turn first.
  constexpr float kLargestIndex = 1.0e9f;
  if (std::fabs(theta) > 1.0e6f || std::fabs(theta) * rad2deg > kLargestIndex) theta = std::fmod(theta, kTwoPi);
  while (theta < 0.0f) theta += kTwoPi;
  // Truncates to the entry at or below the angle and may reach past one turn, so callers take it
  // modulo period. At precision 1, 7 radians gives 401, which Sin wraps to 41.
  return static_cast<int>(theta * rad2deg);
}

float SinCosLUT::Sin(float theta) const {
  // Infinity and NaN have no entry, and converting them to int would be undefined.
  if (!std::isfinite(theta)) return std::numeric_limits<float>::quiet_NaN();
  return sinLUT[static_cast<size_t>(Index(theta) % period)];
}

float SinCosLUT::Cos(float theta) const {
  if (!std::isfinite(theta)) return std::numeric_limits<float>::quiet_NaN();
  // Cosine is sine a quarter turn ahead, so at precision 1 an angle of 0 reads entry 90. The
  // quadrant is added before the modulo to stay inside the table.
  return sinLUT[static_cast<size_t>((quadrant + Index(theta)) % period)];
}

SinCosLUT& SinCosLUT::GetDefaultInstance() {
  // Built on the first call and shared, so a Setup on it changes the table for all its users.
  static SinCosLUT instance;
  return instance;
}

}  // namespace Kovra::Pemdra
