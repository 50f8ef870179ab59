#pragma once

#include <cmath>
#include <cstdint>

// The particle views' size mapping: a size above the least one (s − 0.45) onto a
// parameter's [min, max] against the full range 1.425, not clamped.
namespace CharAnimUtils {
inline constexpr float MinSide = 0.45f;
inline constexpr float SideRange = 1.875f - MinSide;

inline float Normalized(float side) { return side - MinSide; }
inline float Map(float min, float max, float a) { return min + (max - min) * a / SideRange; }
inline int32_t MapRounded(float min, float max, float a) { return static_cast<int32_t>(std::lround(Map(min, max, a))); }
}  // namespace CharAnimUtils
