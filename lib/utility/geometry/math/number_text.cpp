#include "lib/utility/geometry/math/number_text.h"

#include <charconv>
#include <cmath>

namespace Kovra::Mathx::NumberText {
namespace {

template <typename F>
std::string Shortest(F value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

}  // namespace

std::string ToText(float value) { return Shortest(value); }
std::string ToText(double value) { return Shortest(value); }

}  // namespace Kovra::Mathx::NumberText
