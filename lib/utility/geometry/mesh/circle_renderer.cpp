#include "lib/utility/geometry/mesh/circle_renderer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "host/math/scalar.h"
#include "host/scene/scene_object.h"
#include "lib/utility/geometry/mesh/mesh_normals.h"

namespace Kovra::Pemdra {

void MMCircleRenderer::SetRadius(float value) {
  if (host::Scalar::Approximately(value, radius)) return;
  radius = value;
  isDirty = true;
}

void MMCircleRenderer::Init() {
  if (initialised) return;
  renderer = Object().GetComponent<host::MeshRenderer>();
  if (renderer == nullptr) renderer = &Object().AddComponent<host::MeshRenderer>();
  if (!useMaterial.empty()) renderer->SetTexture(useMaterial);
  mesh = renderer->GetMesh();
  if (!mesh) {
    mesh = std::make_shared<host::Mesh>();
    renderer->SetMesh(mesh);
  }
  initialised = true;
}

void MMCircleRenderer::Rebuild() {
  Init();
  // The radius term saturates and the sum is taken in 64 bits, so a huge radius or a
  // minimum near the int range cannot overflow. No segments at all leave the centre alone,
  // with no triangle (the closing one needs a rim vertex).
  const int64_t wanted = int64_t{minSegments} + host::Scalar::TruncToInt(radius * resolutionPerRadius);
  const int s = static_cast<int>(std::clamp<int64_t>(wanted, 0, std::numeric_limits<int>::max()));
  std::vector<host::Vec3> vertices(static_cast<size_t>(s) + 1);
  std::vector<uint32_t> indices(3 * static_cast<size_t>(s));
  if (s >= 1) vertices[1] = {radius, 0.0f, 0.0f};
  const float step = 6.2831855f / static_cast<float>(s);
  float angle = 0.0f;
  for (int i = 2; i <= s; ++i) {
    angle += step;
    vertices[static_cast<size_t>(i)] = {std::cos(angle) * radius, 0.0f, std::sin(angle) * radius};
    const size_t at = 3 * static_cast<size_t>(i - 2);
    indices[at] = 0;
    indices[at + 1] = static_cast<uint32_t>(i);
    indices[at + 2] = static_cast<uint32_t>(i - 1);
  }
  if (s >= 1) {
    const size_t last = indices.size() - 3;
    indices[last] = 0;
    indices[last + 1] = 1;
    indices[last + 2] = static_cast<uint32_t>(s);
  }
  mesh->indices.clear();
  mesh->colors.clear();
  mesh->uv.clear();
  mesh->vertices = std::move(vertices);
  mesh->indices = std::move(indices);
  RecalculateNormalsAndBounds(*mesh);
  isDirty = false;
}

}  // namespace Kovra::Pemdra
