#pragma once

#include "host/math/bounds.h"
#include "host/math/color.h"

// Random draws from the host's shared source, both ends included.
namespace Kovra::Extensions::RandomExtensions {

bool Bool(float chance);
host::Vec3 GetXYInBounds(const host::Bounds& b);
host::Vec3 GetYZInBounds(const host::Bounds& b);
host::Vec3 GetXZInBounds(const host::Bounds& b);
host::Vec3 GetXYZInBounds(const host::Bounds& b);
host::Color GetColor();
host::Color GetColor(float min, float max);
host::Color GetColor(host::Color min, host::Color max);

}  // namespace Kovra::Extensions::RandomExtensions
