#pragma once

#include <string>

// The default text form of numbers across the library: the shortest digits that read
// back as the same value, in the invariant culture ("0.1", "4600", "1e-05", "NaN").
namespace Kovra::Mathx::NumberText {

std::string ToText(float value);
std::string ToText(double value);

}  // namespace Kovra::Mathx::NumberText
