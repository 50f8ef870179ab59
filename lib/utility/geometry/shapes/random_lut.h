#pragma once

#include <memory>
#include <string>
#include <vector>

#include "host/math/vec2.h"
#include "host/math/vec3.h"

namespace Kovra::Pemdra {

// Draws from one shared generator, seeded from the clock when first used.
class MMRandom {
 public:
  // In [0, 1): the largest float below 1 stands in for a draw that would round up to 1.
  static float Next();
  static float Range(float a, float b);
  // [a, b), b excluded; a when equal; ArgumentOutOfRangeException when a > b.
  static int Range(int a, int b);
  static double Range(double a, double b);
  static host::Vec2 Range(host::Vec2 a, host::Vec2 b);
  static host::Vec3 Range(host::Vec3 a, host::Vec3 b);
  static float RangeClampedMinusOneToOne();
  static host::Vec2 OnUnitCircle();
  static host::Vec2 InUnitCircle();
  static host::Vec3 OnUnitSphere();
  static host::Vec3 InUnitSphere();
  static host::Vec3 InUnitCube();
  bool Bool() const { return CoinFlip(0.5f); }
  bool CoinFlip(float chance) const { return Next() < chance; }
  // Characters drawn with the engine's shared random source.
  static std::string String(int length, const std::string& charSet);
  // Reseeds the shared generator, for repeatable runs.
  static void Seed(uint64_t seed);
};

// A sine table every `precision` degrees, looked up by truncation.
class SinCosLUT {
 public:
  static inline float DEFAULT_PRECISION = 0.25f;

  SinCosLUT() { Setup(DEFAULT_PRECISION); }
  explicit SinCosLUT(float precision) { Setup(precision); }

  // A precision outside [360 / 2^24, 360] raises System::ArgumentOutOfRangeException.
  void Setup(float precision);
  // Radians in; angles of any size are first brought into one turn, NaN gives NaN.
  float Sin(float theta) const;
  float Cos(float theta) const;
  static SinCosLUT& GetDefaultInstance();
  static float Sine(float v) { return GetDefaultInstance().Sin(v); }
  static float Cosine(float v) { return GetDefaultInstance().Cos(v); }
  const std::vector<float>& GetSinLUT() const { return sinLUT; }
  int GetPeriod() const { return period; }
  float GetPrecision() const { return precision; }
  // Entries per quarter turn: a quarter of the period, rounded down, so for precisions
  // that do not divide the period by four the cosine runs a little short of a quarter turn.
  int GetQuadrant() const { return quadrant; }

 private:
  int Index(float theta) const;

  std::vector<float> sinLUT;
  float precision = 0.0f;
  int period = 0;
  int quadrant = 0;
  float deg2rad = 0.0f;
  float rad2deg = 0.0f;
};

}  // namespace Kovra::Pemdra
