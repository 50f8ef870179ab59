#pragma once

#include <cmath>
#include <initializer_list>
#include <span>
#include <type_traits>
#include <vector>

#include "host/log/log.h"
#include "host/math/vec2.h"

namespace Morvane::Library::Math {

// Interval maps, modular steps, slopes and the generic maximum.
class GMath {
 public:
  static constexpr const char* kMaxOfNothing =
      "Max cannot be enstblisehd when no values has been passed, please check your inputs.";

  // Linear map of [a, b] onto [c, d], clamped to c below a and to d above b.
  static float IntervalMapping(float v, float a, float b, float c, float d);
  // The same line, not clamped.
  static float GMap(float v, float a, float b, float c, float d);
  static bool IsInRange(float value, float inf, float sup) { return inf <= value && value <= sup; }
  static bool NearlyEqual(float a, float b, float precision) { return std::fabs(a - b) < precision; }

  static float AngularCoefficient(host::Vec2 a, host::Vec2 b) { return (b.y - a.y) / (b.x - a.x); }
  static float AngularCoefficientToDegree(float m);
  static float DegreeToAngularCoefficient(float degrees);
  static float Degree(host::Vec2 a, host::Vec2 b) { return AngularCoefficientToDegree(AngularCoefficient(a, b)); }

  static void ModularIncrement(int& i, int module) { i = (module + i + 1) % module; }
  static void ModularDecrement(int& i, int module) { i = (module + i - 1) % module; }
  static int Module(int i, int module) { return (i + module) % module; }

  // True with probability `prob`; a probability outside [0, 1] counts as one half.
  static bool ProbTrigger(float prob);
  // The comparison behind ProbTrigger, for a known draw in [0, 1].
  static bool ProbTriggerFor(float prob, float draw);

  // The greatest value, the first of equal ones. For floats a not-a-number value is below
  // every number. No values: a warning and T's zero value.
  template <class T>
  static T Max(std::span<const T> values) {
    if (values.empty()) {
      host::Log::Warning(kMaxOfNothing);
      return T{};
    }
    T best = values[0];
    for (size_t i = 1; i < values.size(); ++i) {
      if (IsGreater(values[i], best)) best = values[i];
    }
    return best;
  }
  template <class T>
  static T Max(const std::vector<T>& values) {
    return Max(std::span<const T>(values));
  }
  template <class T>
  static T Max(std::initializer_list<T> values) {
    return Max(std::span<const T>(values.begin(), values.size()));
  }

 private:
  template <class T>
  static bool IsGreater(const T& candidate, const T& current) {
    if constexpr (std::is_floating_point_v<T>) {
      if (std::isnan(candidate)) return false;
      if (std::isnan(current)) return true;
    }
    return current < candidate;
  }
};

}  // namespace Morvane::Library::Math
