#include "host/tween/vibration.h"

#include <algorithm>
#include <cmath>

#include "host/math/scalar.h"

namespace host {
namespace {

// Where t falls among `segments` equal pieces, with a smooth step inside the piece so
// the motion turns round at each key instead of bouncing off it.
struct Piece {
  int index;
  float blend;
};

Piece PieceAt(int segments, float t) {
  const float scaled = Scalar::Clamp01(t) * static_cast<float>(segments);
  const int index = std::min(static_cast<int>(scaled), segments - 1);
  const float s = scaled - static_cast<float>(index);
  return {index, (1.0f - std::cos(Scalar::kPi * s)) / 2.0f};
}

// A well-mixed value in [-1, 1] for a key and an axis.
float Noise(uint32_t seed, int key, uint32_t axis) {
  uint32_t h = seed ^ (static_cast<uint32_t>(key) * 0x9E3779B9u) ^ (axis * 0x85EBCA6Bu);
  h ^= h >> 16;
  h *= 0x7FEB352Du;
  h ^= h >> 15;
  h *= 0x846CA68Bu;
  h ^= h >> 16;
  return static_cast<float>(h) / 2147483647.5f - 1.0f;
}

}  // namespace

Vec3 PunchOffset(Vec3 punch, int vibrato, float elasticity, float t) {
  const int segments = std::max(1, vibrato) + 1;
  const float bounce = Scalar::Clamp01(elasticity);
  // Key 0 is rest, key 1 the full punch, the last key rest again; the keys between
  // alternate sides while their size falls off linearly.
  auto key = [&](int k) {
    if (k == 0 || k == segments) return 0.0f;
    const float size = 1.0f - static_cast<float>(k - 1) / static_cast<float>(segments - 1);
    return k % 2 == 1 ? size : -size * bounce;
  };
  const Piece piece = PieceAt(segments, t);
  return punch * Scalar::LerpUnclamped(key(piece.index), key(piece.index + 1), piece.blend);
}

Vec3 ShakeOffset(Vec3 strength, int shakes, bool fadeOut, uint32_t seed, float t) {
  const int segments = std::max(1, shakes) + 1;
  auto key = [&](int k) {
    if (k == 0 || k == segments) return Vec3::Zero();
    const float size = fadeOut ? 1.0f - static_cast<float>(k - 1) / static_cast<float>(segments - 1) : 1.0f;
    return Vec3{Noise(seed, k, 0) * strength.x, Noise(seed, k, 1) * strength.y,
                Noise(seed, k, 2) * strength.z} *
           size;
  };
  const Piece piece = PieceAt(segments, t);
  return Vec3::LerpUnclamped(key(piece.index), key(piece.index + 1), piece.blend);
}

}  // namespace host
