/*
 * Builds a path of evenly stepped points, shifting each middle point on x by a running
 * displacement. The public builders store their oscillation rule in the shared static before the
 * first step, because getNextPointByOscillationType reads it from there and not from an argument.
 * The two circle variants settle a width and a depth, then leave the points to CircleStart, which
 * puts a dip before the wave.
 */
#include "lib/extras/waves/path_creator.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "host/errors/exceptions.h"
#include "host/util/random.h"

namespace Morvane::Library::Lerping {
namespace {

host::Vec3 At(float x, float y) { return {x, y, 0.0f}; }

bool CoinIsZero() { return host::Random::Shared().Range(int32_t{0}, int32_t{2}) == 0; }

}  // namespace

// Turns the current displacement into the next one. From 4, COSTANT gives -4, LOG -2, QUADRATIC -8
// and CUBIC -12. The factor applies again at each point, so LOG fades out while QUADRATIC and
// CUBIC swing wider along the path.
float PathCreator::getNextPointByOscillationType(float currentDisplacement) {
  switch (currentOscillationType) {
    case OscillationType::COSTANT:
      return -currentDisplacement;
    case OscillationType::LOG:
      return -0.5f * currentDisplacement;
    case OscillationType::QUADRATIC:
      return -2.0f * currentDisplacement;
    case OscillationType::CUBIC:
      return -3.0f * currentDisplacement;
    case OscillationType::RANDOM: {
      const float a = 0.5f * currentDisplacement;
      const float b = 1.5f * currentDisplacement;
      // From 4 the draw lies between 2 and 6, so the result lies between -2 and 2: at most half
      // the size, on either side. A negative displacement swaps a and b, hence fmin and fmax.
      return host::Random::Shared().Range(std::fmin(a, b), std::fmax(a, b)) - currentDisplacement;
    }
  }
  throw std::runtime_error("No Good OscillationType" + std::to_string(static_cast<int32_t>(currentOscillationType)));
}

std::vector<host::Vec3> PathCreator::WavePathRegular(host::Vec2 startPoint, host::Vec2 endPoint,
                                                     int32_t numberOfMiddlePoints, OscillationType oscType,
                                                     float displacementOnXAxis, bool randomStart) {
  // Checked before the count is cast to size_t, where a value such as -5 would wrap to a huge
  // size.
  if (numberOfMiddlePoints < 0) throw System::ArgumentOutOfRangeException("numberOfMiddlePoints", "numberOfMiddlePoints");
  setCurrentOscillationType(oscType);
  float d = displacementOnXAxis;
  if (randomStart) d = CoinIsZero() ? -displacementOnXAxis : displacementOnXAxis;
  const int32_t n = numberOfMiddlePoints;
  std::vector<host::Vec3> points(static_cast<size_t>(n) + 2);
  points.front() = At(startPoint.x, startPoint.y);
  points.back() = At(endPoint.x, endPoint.y);
  // The n middle points cut the line into n + 1 steps, so n = 0 divides by 1. From (0,0) to (0,4)
  // with n = 3, displacement 1 and COSTANT, the path is (0,0), (1,1), (-1,2), (1,3), (0,4).
  const float stepX = (endPoint.x - startPoint.x) / static_cast<float>(n + 1);
  const float stepY = (endPoint.y - startPoint.y) / static_cast<float>(n + 1);
  for (int32_t i = 1; i <= n; ++i) {
    points[static_cast<size_t>(i)] =
        At(startPoint.x + stepX * static_cast<float>(i) + d, startPoint.y + stepY * static_cast<float>(i));
    d = getNextPointByOscillationType(d);
  }
  return points;
}

std::vector<host::Vec3> PathCreator::CircleStart(host::Vec2 start, host::Vec2 end, int32_t n, float displacement,
                                                 float halfWidth, float depth) {
  if (n < 0) throw System::ArgumentOutOfRangeException("numberOfMiddlePoints", "numberOfMiddlePoints");
  float d = displacement;
  std::vector<host::Vec3> points(static_cast<size_t>(n) + 4);
  const host::Vec2 dipEnd{start.x + 2 * halfWidth, start.y};
  points[0] = At(start.x, start.y);
  // fabs keeps the dip below the start whatever the sign of depth, while a negative halfWidth
  // turns it left: from (0,0) with both at -1 it runs through (-1,-1) to (-2,0).
  points[1] = At(start.x + halfWidth, start.y - std::fabs(depth));
  points[2] = At(dipEnd.x, dipEnd.y);
  points.back() = At(end.x, end.y);
  const float stepX = (end.x - dipEnd.x) / static_cast<float>(n + 1);
  const float stepY = (end.y - dipEnd.y) / static_cast<float>(n + 1);
  // The middle points are measured from the start while the step runs from the dip's end.
  for (int32_t i = 1; i <= n; ++i) {
    points[static_cast<size_t>(i) + 2] =
        At(start.x + stepX * static_cast<float>(i) + d, start.y + stepY * static_cast<float>(i));
    d = getNextPointByOscillationType(d);
  }
  return points;
}

std::vector<host::Vec3> PathCreator::WavePathWithSymmetricCircleStart(host::Vec2 startPoint, host::Vec2 endPoint,
                                                                      int32_t numberOfMiddlePoints,
                                                                      OscillationType oscType,
                                                                      float displacementOnXAxis, bool randomStart,
                                                                      float radius) {
  setCurrentOscillationType(oscType);
  // The coin turns the dip and not the wave: the displacement keeps its sign here, unlike in
  // WavePathRegular.
  if (randomStart && CoinIsZero()) radius = -radius;
  return CircleStart(startPoint, endPoint, numberOfMiddlePoints, displacementOnXAxis, radius, radius);
}

std::vector<host::Vec3> PathCreator::WavePathWithAsymmetricCircleStart(host::Vec2 startPoint, host::Vec2 endPoint,
                                                                       int32_t numberOfMiddlePoints,
                                                                       OscillationType oscType,
                                                                       float displacementOnXAxis, bool randomStart,
                                                                       float maxRadius) {
  setCurrentOscillationType(oscType);
  if (randomStart && CoinIsZero()) maxRadius = -maxRadius;
  // With maxRadius at 3 the half width falls between 1 and 3 while the depth stays 3. A maxRadius
  // below 1 would reverse the bounds, so they are ordered first.
  const float width = host::Random::Shared().Range(std::fmin(1.0f, maxRadius), std::fmax(1.0f, maxRadius));
  return CircleStart(startPoint, endPoint, numberOfMiddlePoints, displacementOnXAxis, width, maxRadius);
}

}  // namespace Morvane::Library::Lerping
