#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "host/math/bounds.h"
#include "host/math/color.h"

namespace Kovra::Extensions::ColorExtensions {

host::Color Multiply(host::Color color, float amount, bool multiplyAlpha);
host::Color RandomColorBetween(host::Color color, host::Color otherColor);
// The bytes of the colour (clamped, scaled by 255, truncated) as decimal texts.
std::string ColorToString(host::Color c, char delimiter);
// Never fails: bad texts are logged and give black or zero channels.
host::Color StringToColor(std::string_view str, char delimiter);
// Where the point lies in the box, x, y and z as red, green and blue; not clamped.
host::Color GetColorFromPositionInBounds(host::Vec3 v, const host::Bounds& b);
// cube[i][j][k] = (1 - i/val, 1 - j/val, 1 - k/val, 1).
std::vector<std::vector<std::vector<host::Color>>> GetColorCube(int val);
bool Approximately(host::Color a, host::Color b);
bool Approximately(host::Color32 a, host::Color32 b);

// The byte form used by the texts above: truncation, not rounding.
host::Color32 ToColor32Truncated(host::Color c);

}  // namespace Kovra::Extensions::ColorExtensions
