#include "lib/utility/geometry/mesh/mesh_normals.h"

#include <array>
#include <cmath>
#include <vector>

namespace Kovra::Pemdra {

void RecalculateNormalsAndBounds(host::Mesh& mesh) {
  const size_t count = mesh.vertices.size();
  // In double and normalised by hand: the sums of a small mesh lie far below the length
  // under which a float vector normalises to zero.
  std::vector<std::array<double, 3>> sums(count, {0.0, 0.0, 0.0});
  for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
    const uint32_t a = mesh.indices[t], b = mesh.indices[t + 1], c = mesh.indices[t + 2];
    if (a >= count || b >= count || c >= count) continue;
    const host::Vec3 A = mesh.vertices[a], B = mesh.vertices[b], C = mesh.vertices[c];
    const double ux = double(B.x) - A.x, uy = double(B.y) - A.y, uz = double(B.z) - A.z;
    const double vx = double(C.x) - A.x, vy = double(C.y) - A.y, vz = double(C.z) - A.z;
    // The cross product's length is twice the area: larger faces weigh more.
    const std::array<double, 3> face{uy * vz - uz * vy, uz * vx - ux * vz, ux * vy - uy * vx};
    for (const uint32_t v : {a, b, c}) {
      for (int k = 0; k < 3; ++k) sums[v][static_cast<size_t>(k)] += face[static_cast<size_t>(k)];
    }
  }
  mesh.normals.assign(count, host::Vec3::Zero());
  for (size_t v = 0; v < count; ++v) {
    const auto& [x, y, z] = sums[v];
    const double length = std::sqrt(x * x + y * y + z * z);
    if (length > 0.0) mesh.normals[v] = {float(x / length), float(y / length), float(z / length)};
  }
  mesh.RecalculateBounds();
}

}  // namespace Kovra::Pemdra
