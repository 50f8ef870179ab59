#pragma once

#include <cstdint>
#include <string>

#include "host/errors/exceptions.h"
#include "host/math/vec2.h"
#include "host/render/rigid_body_2d.h"
#include "lib/extras/helpers/text_form.h"

namespace Morvane::Library::Math {

// A closed interval that refuses inverted bounds and picks a random point.
template <class T>
class Interval {
 public:
  virtual ~Interval() = default;
  T GetInf() const { return inf_; }
  T GetSup() const { return sup_; }
  virtual void CheckBounds() const = 0;
  virtual T GetRandomPoint() const = 0;

 protected:
  Interval(T inf, T sup) : inf_(inf), sup_(sup) {}
  static System::ArgumentException BadBounds() { return System::ArgumentException("inf > max !!!"); }

  T inf_;
  T sup_;
};

class FloatInterval : public Interval<float> {
 public:
  FloatInterval(float inf, float sup);
  void CheckBounds() const override;
  // Both ends included.
  float GetRandomPoint() const override;
};

class IntInterval : public Interval<int32_t> {
 public:
  IntInterval(int32_t inf, int32_t sup);
  void CheckBounds() const override;
  // From inf to sup, both included.
  int32_t GetRandomPoint() const override;
};

// A stored range with a current value, percentage sampling and a linear map from a data
// range onto the range.
class MinMax {
 public:
  float min = 0;
  float valueForMin = 0;
  float max = 0;
  float valueForMax = 0;
  float currentValue = 0;

  void SetValue(float newValue);
  float GetValue() const { return currentValue; }
  float Sample(float percentage) const;
  float SampleWithData(float data) const;
  float SetPercentage(float percentage);
  // The current value over max; the lower end does not enter.
  float GetPercentage() const { return currentValue / max; }
  float SetWithRandomValue();
  int32_t SetWithRandomValueInt();
  static MinMax Clone(const MinMax& source) { return source; }
  std::string ToString() const;
};

// A float that is known to lie in [0, 1].
class Spectrum {
 public:
  static constexpr float Inf = 0.0f;
  static constexpr float Sup = 1.0f;

  Spectrum() = default;
  Spectrum(float value) : value_(value) { CheckValue(value); }  // NOLINT(google-explicit-constructor)
  operator float() const { return value_; }                     // NOLINT(google-explicit-constructor)

  int CompareTo(Spectrum other) const { return value_ < other.value_ ? -1 : (value_ > other.value_ ? 1 : 0); }
  bool Equals(Spectrum other) const { return value_ == other.value_; }

  struct SpectrumComparer {
    int Compare(Spectrum x, Spectrum y) const { return x.CompareTo(y); }
  };
  static const SpectrumComparer& Comparer() {
    static const SpectrumComparer comparer;
    return comparer;
  }

 private:
  static void CheckValue(float value);
  float value_ = 0.0f;
};

class PhysicExtensions {
 public:
  // Pushes the body along the direction of the angle (degrees, counter-clockwise from +x).
  static void AddAngledForce(host::RigidBody2D& body, float degree, float intensity, host::ForceMode2D forceMode);
};

}  // namespace Morvane::Library::Math

namespace Morvane::Library::Zidovaz {

template <class A, class B>
class Couple {
 public:
  A FirstItem{};
  B SecondItem{};

  std::string ToString() const {
    return "(" + Framework::Helpers::TextForm(FirstItem) + "," + Framework::Helpers::TextForm(SecondItem) + ")";
  }
};

}  // namespace Morvane::Library::Zidovaz
