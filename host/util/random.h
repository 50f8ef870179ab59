#pragma once

#include <cstdint>
#include <random>

namespace host {

// The one shared random source of the host. Seedable so that tests and headless runs
// are repeatable; the distributions are written out here rather than taken from
// <random> because the standard distributions differ between library versions.
class Random {
 public:
  explicit Random(uint32_t seed = 5489u) : engine_(seed) {}

  void Seed(uint32_t seed) { engine_.seed(seed); }

  // Uniform in the closed range [min, max]; min when the two are equal.
  float Range(float min, float max);
  // Uniform in [min, max) with the upper end excluded; min when max <= min.
  int32_t Range(int32_t min, int32_t max);
  // Uniform in [0, 1], both ends included.
  float Value01();
  // Uniform 32 raw bits, for helpers that need a general generator.
  uint32_t NextBits() { return static_cast<uint32_t>(engine_()); }

  // The general generator itself, for shuffles.
  std::mt19937& Engine() { return engine_; }

  // The process-wide instance the game draws from.
  static Random& Shared();

 private:
  std::mt19937 engine_;
};

}  // namespace host
