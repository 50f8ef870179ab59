#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "host/math/scalar.h"

namespace host {

// A colour with float channels, nominally in [0, 1]; arithmetic does not clamp.
struct Color {
  float r = 0.0f;
  float g = 0.0f;
  float b = 0.0f;
  float a = 1.0f;

  static constexpr Color White() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
  static constexpr Color Black() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
  static constexpr Color Red() { return {1.0f, 0.0f, 0.0f, 1.0f}; }
  static constexpr Color Green() { return {0.0f, 1.0f, 0.0f, 1.0f}; }
  static constexpr Color Blue() { return {0.0f, 0.0f, 1.0f, 1.0f}; }
  static constexpr Color Clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }
  // The engine's yellow is slightly orange, not (1, 1, 0).
  static constexpr Color Yellow() { return {1.0f, 0.92156863f, 0.015686275f, 1.0f}; }
  static constexpr Color Cyan() { return {0.0f, 1.0f, 1.0f, 1.0f}; }
  static constexpr Color Magenta() { return {1.0f, 0.0f, 1.0f, 1.0f}; }
  static constexpr Color Gray() { return {0.5f, 0.5f, 0.5f, 1.0f}; }

  constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }

  // "#RRGGBB" or "#RRGGBBAA", hex digits in either case; nothing for any other text.
  static std::optional<Color> FromHex(std::string_view text);

  constexpr Color& operator+=(Color o) { r += o.r; g += o.g; b += o.b; a += o.a; return *this; }
  constexpr Color& operator-=(Color o) { r -= o.r; g -= o.g; b -= o.b; a -= o.a; return *this; }
  constexpr Color& operator*=(Color o) { r *= o.r; g *= o.g; b *= o.b; a *= o.a; return *this; }
  constexpr Color& operator*=(float s) { r *= s; g *= s; b *= s; a *= s; return *this; }
  constexpr Color& operator/=(float s) { r /= s; g /= s; b /= s; a /= s; return *this; }

  friend constexpr Color operator+(Color x, Color y) { return x += y; }
  friend constexpr Color operator-(Color x, Color y) { return x -= y; }
  // Channel by channel, the way a tint applies.
  friend constexpr Color operator*(Color x, Color y) { return x *= y; }
  friend constexpr Color operator*(Color c, float s) { return c *= s; }
  friend constexpr Color operator*(float s, Color c) { return c *= s; }
  friend constexpr Color operator/(Color c, float s) { return c /= s; }
  // Approximate, like the vectors: the squared distance of the four channels is below 1e-10.
  friend constexpr bool operator==(Color x, Color y) {
    const float dr = x.r - y.r, dg = x.g - y.g, db = x.b - y.b, da = x.a - y.a;
    return dr * dr + dg * dg + db * db + da * da < 1e-10f;
  }

  static constexpr Color LerpUnclamped(Color x, Color y, float t) {
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
  }
  static constexpr Color Lerp(Color x, Color y, float t) { return LerpUnclamped(x, y, Scalar::Clamp01(t)); }
};

// A colour with byte channels, as images and vertex colours store it.
struct Color32 {
  uint8_t r = 0;
  uint8_t g = 0;
  uint8_t b = 0;
  uint8_t a = 255;

  // Each channel clamped to [0, 1], scaled by 255 and rounded (halves to even).
  static Color32 FromColor(Color c);
  // Each byte divided by 255.
  constexpr Color ToColor() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
  constexpr operator Color() const { return ToColor(); }

  friend constexpr bool operator==(Color32, Color32) = default;
};

}  // namespace host
