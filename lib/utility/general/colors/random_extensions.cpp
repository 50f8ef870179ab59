/*
 * Random booleans, points in a box and colours. All draws come from the host's shared source, so
 * each call advances the sequence that its other users see, and changing the number or order of
 * draws changes later results.
 */
#include "lib/utility/general/colors/random_extensions.h"

#include "host/util/random.h"

namespace Kovra::Extensions::RandomExtensions {

namespace {
host::Random& Source() { return host::Random::Shared(); }
// A value in [-1, 1] from a draw in [0, 1].
float Signed() { return 2.0f * Source().Value01() - 1.0f; }
}  // namespace

// The comparison is strict, so a chance of 0 never succeeds.
bool Bool(float chance) { return Source().Value01() < chance; }

host::Vec3 GetXYInBounds(const host::Bounds& b) {
  const float r1 = Signed();
  const float r2 = Signed();
  // A draw of 0.75 becomes 0.5, half an extent from the centre. The axis left out stays at the
  // centre, not at a face.
  return b.center + host::Vec3{r1 * b.extents.x, r2 * b.extents.y, 0.0f};
}

host::Vec3 GetYZInBounds(const host::Bounds& b) {
  const float r1 = Signed();
  const float r2 = Signed();
  return b.center + host::Vec3{0.0f, r1 * b.extents.y, r2 * b.extents.z};
}

host::Vec3 GetXZInBounds(const host::Bounds& b) {
  const float r1 = Signed();
  const float r2 = Signed();
  return b.center + host::Vec3{r1 * b.extents.x, 0.0f, r2 * b.extents.z};
}

host::Vec3 GetXYZInBounds(const host::Bounds& b) {
  const float r1 = Signed();
  const float r2 = Signed();
  const float r3 = Signed();
  return b.center + host::Vec3{r1 * b.extents.x, r2 * b.extents.y, r3 * b.extents.z};
}

host::Color GetColor() { return GetColor(0.0f, 1.0f); }

host::Color GetColor(float min, float max) {
  const float r = Source().Range(min, max);
  const float g = Source().Range(min, max);
  const float b = Source().Range(min, max);
  // Alpha is fixed at 1 and takes no draw.
  return {r, g, b, 1.0f};
}

host::Color GetColor(host::Color min, host::Color max) {
  // Channels are drawn independently, alpha too, so the result need not lie on the line between
  // min and max.
  const float r = Source().Range(min.r, max.r);
  const float g = Source().Range(min.g, max.g);
  const float b = Source().Range(min.b, max.b);
  const float a = Source().Range(min.a, max.a);
  return {r, g, b, a};
}

}  // namespace Kovra::Extensions::RandomExtensions
