#pragma once

#include <cstdint>
#include <vector>

#include "host/math/vec2.h"
#include "host/math/vec3.h"

namespace Morvane::Library::Lerping {

enum class OscillationType : int32_t { COSTANT = 0, LOG = 1, QUADRATIC = 2, CUBIC = 3, RANDOM = 4 };

// Zig-zag waypoints from a start to an end point, each middle point pushed sideways on x
// by a displacement that changes by the oscillation rule. The rule of the path being
// built is shared state: builds must not overlap across threads.
class PathCreator {
 public:
  PathCreator() = delete;

  static std::vector<host::Vec3> WavePathRegular(host::Vec2 startPoint, host::Vec2 endPoint, int32_t numberOfMiddlePoints,
                                                 OscillationType oscType, float displacementOnXAxis, bool randomStart);
  static std::vector<host::Vec3> WavePathWithSymmetricCircleStart(host::Vec2 startPoint, host::Vec2 endPoint,
                                                                  int32_t numberOfMiddlePoints, OscillationType oscType,
                                                                  float displacementOnXAxis, bool randomStart,
                                                                  float radius);
  static std::vector<host::Vec3> WavePathWithAsymmetricCircleStart(host::Vec2 startPoint, host::Vec2 endPoint,
                                                                   int32_t numberOfMiddlePoints, OscillationType oscType,
                                                                   float displacementOnXAxis, bool randomStart,
                                                                   float maxRadius);

  static inline OscillationType currentOscillationType = OscillationType::COSTANT;

 private:
  static void setCurrentOscillationType(OscillationType type) { currentOscillationType = type; }
  static float getNextPointByOscillationType(float currentDisplacement);
  static std::vector<host::Vec3> CircleStart(host::Vec2 start, host::Vec2 end, int32_t n, float displacement,
                                             float halfWidth, float depth);
};

}  // namespace Morvane::Library::Lerping
