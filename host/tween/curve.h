#pragma once

#include <cstddef>
#include <initializer_list>
#include <vector>

namespace host {

// One point of an authored curve. The tangents are slopes (value per unit of time) on
// either side of the key; an infinite tangent holds the value flat until the next key.
struct Keyframe {
  float time = 0.0f;
  float value = 0.0f;
  float inTangent = 0.0f;
  float outTangent = 0.0f;
};

// A value over time drawn by an artist: cubic Hermite pieces between keys ordered by
// time, flat before the first key and after the last. Usable as the ease of a tween,
// where it is read over the time range 0 to 1.
class AnimationCurve {
 public:
  AnimationCurve() = default;
  AnimationCurve(std::initializer_list<Keyframe> keys);
  explicit AnimationCurve(std::vector<Keyframe> keys);

  // A straight line from (t0, v0) to (t1, v1).
  static AnimationCurve Linear(float t0, float v0, float t1, float v1);
  // From (t0, v0) to (t1, v1) with flat tangents at both ends.
  static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);

  // The value at time; 0 for a curve without keys.
  float Evaluate(float time) const;

  // Inserts the key in time order; -1 (and nothing added) when a key already has that time.
  int AddKey(Keyframe key);
  const std::vector<Keyframe>& Keys() const { return keys_; }
  std::size_t Length() const { return keys_.size(); }

 private:
  std::vector<Keyframe> keys_;
};

}  // namespace host
