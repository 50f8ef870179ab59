/*
 * Draws random points from ranges and maps numbers onto them, with one helper that pushes a body
 * at an angle. The two interval classes refuse inverted bounds at construction and have no
 * setters, so their draws can rely on the order. MinMax has public fields that nothing checks; its
 * percentage and data mappings pass through Sample, which does the clamping.
 */
#include "lib/extras/ranges/intervals.h"

#include <cmath>
#include <limits>

#include "host/math/scalar.h"
#include "host/util/random.h"

namespace Morvane::Library::Math {
namespace {

// Truncation toward zero that stays defined for values an int cannot hold.
int32_t TruncToInt(float value) {
  if (std::isnan(value)) return 0;
  // The literal becomes 2147483648 as a float; the next float below, 2147483520, still fits.
  if (value >= 2147483647.0f) return std::numeric_limits<int32_t>::max();
  if (value <= -2147483648.0f) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(value);
}

}  // namespace

FloatInterval::FloatInterval(float inf, float sup) : Interval(inf, sup) { CheckBounds(); }

void FloatInterval::CheckBounds() const {
  if (inf_ > sup_) throw BadBounds();
}

float FloatInterval::GetRandomPoint() const { return host::Random::Shared().Range(inf_, sup_); }

IntInterval::IntInterval(int32_t inf, int32_t sup) : Interval(inf, sup) { CheckBounds(); }

void IntInterval::CheckBounds() const {
  if (sup_ < inf_) throw BadBounds();
}

int32_t IntInterval::GetRandomPoint() const {
  if (sup_ == std::numeric_limits<int32_t>::max()) {
    // sup + 1 does not fit an int: count the offset from inf in 64 bits instead.
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(sup_) - inf_) + 1;
    const uint64_t bits = (static_cast<uint64_t>(host::Random::Shared().NextBits()) << 32) | host::Random::Shared().NextBits();
    // With inf 2147483646 the span is 2, and a remainder of 0 or 1 gives either value.
    return static_cast<int32_t>(static_cast<int64_t>(inf_) + static_cast<int64_t>(bits % span));
  }
  // Range leaves its upper end out: 1 to 6 is asked for as 1 to 7.
  return host::Random::Shared().Range(inf_, sup_ + 1);
}

void MinMax::SetValue(float newValue) {
  if (newValue < min) {
    currentValue = min;
  } else if (newValue > max) {
    currentValue = max;
  } else {
    currentValue = newValue;
  }
}

float MinMax::Sample(float percentage) const { return min + host::Scalar::Clamp01(percentage) * (max - min); }

float MinMax::SampleWithData(float data) const {
  // A data range of no width has no slope: data at or past it maps to max, below it to min.
  if (valueForMax == valueForMin) return Sample(data >= valueForMax ? 1.0f : 0.0f);
  // Falling data works too: with 200 for min and 100 for max, 175 lands at 0.25.
  return Sample((data - valueForMin) / (valueForMax - valueForMin));
}

float MinMax::SetPercentage(float percentage) {
  currentValue = Sample(percentage);
  return currentValue;
}

float MinMax::SetWithRandomValue() {
  SetValue(host::Random::Shared().Range(min, max));
  return currentValue;
}

int32_t MinMax::SetWithRandomValueInt() {
  // With 1.5 to 4.5 the draw is 1, 2 or 3; a 1 is stored as 1.5 and returned as 1.
  SetValue(static_cast<float>(host::Random::Shared().Range(TruncToInt(min), TruncToInt(max))));
  return TruncToInt(currentValue);
}

std::string MinMax::ToString() const { return "[MinMax: Value=" + Framework::Helpers::TextForm(currentValue) + "]"; }

void Spectrum::CheckValue(float value) {
  // Negated so that NaN, which fails both comparisons, is refused.
  if (!(value >= Inf && value <= Sup)) {
    throw System::ArgumentException("Invalid Spectrum value " + Framework::Helpers::TextForm(value) +
                                    ". The value must be between 0 and 1");
  }
}

void PhysicExtensions::AddAngledForce(host::RigidBody2D& body, float degree, float intensity,
                                      host::ForceMode2D forceMode) {
  // At 90 degrees and intensity 5 the force is about (0, 5).
  const float radians = degree * 0.017453292f;
  body.AddForce(host::Vec2{std::cos(radians), std::sin(radians)} * intensity, forceMode);
}

}  // namespace Morvane::Library::Math
