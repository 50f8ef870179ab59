/*
 * Holds editable mesh data as parallel arrays and converts it to and from the host's mesh. Quads
 * or an existing mesh are loaded into those arrays, OptimiseArrays merges matching corners, and
 * GetMesh copies the result out. OptimiseArrays also fills vertexes, the per-vertex list that
 * texture colouring walks, so it has to run before that step; the quad constructor does this
 * itself. Other steps smooth or flip normals and drop faces by direction. A separate component
 * joins the meshes found under a root into one.
 */
#include "lib/utility/geometry/mesh/mesh_data.h"

#include <algorithm>
#include <cmath>

#include "host/errors/exceptions.h"
#include "host/log/log.h"
#include "host/math/scalar.h"
#include "host/scene/scene_object.h"
#include "host/scene/transform.h"
#include "lib/utility/geometry/shapes/shape_support.h"

namespace Kovra::Pemdra {
namespace {

template <typename T>
const T& Checked(const std::vector<T>& v, int index) {
  // The negative test comes first because the cast to size_t would turn -1 into a huge number.
  if (index < 0 || static_cast<size_t>(index) >= v.size()) {
    throw System::IndexOutOfRangeException("Index was outside the bounds of the array.");
  }
  return v[static_cast<size_t>(index)];
}

// Checked before anything is written, so an array that is too small is left untouched when this
// throws.
void CheckRoom(size_t size, size_t offset, size_t count) {
  if (size < offset + count) throw System::IndexOutOfRangeException("Index was outside the bounds of the array.");
}

}  // namespace

// All four attributes must match. Corners at one position with different normals therefore stay
// separate, which keeps hard edges hard when vertices are merged.
bool VertexData::Approximately(const VertexData& data) const {
  return HasSamePosition(data) && HasSameNormal(data) && HasSameUV(data) && HasSameColor(data);
}
bool VertexData::HasSamePosition(const VertexData& other) const {
  return ShapeSupport::Approximately(position, other.position);
}
bool VertexData::HasSameNormal(const VertexData& other) const { return ShapeSupport::Approximately(normal, other.normal); }
bool VertexData::HasSameColor(const VertexData& other) const { return ShapeSupport::Approximately(color, other.color); }
bool VertexData::HasSameUV(const VertexData& other) const { return ShapeSupport::Approximately(uv, other.uv); }

// The quad is cut along the diagonal from b to d. The corners must be given in order around the
// outline, or the two halves will not form one quad. Both computed face normals are reversed here.
MMQuad::MMQuad(host::Vec3 a, host::Vec3 b, host::Vec3 c, host::Vec3 d, host::Color colour)
    : face{MMTriangle3D(a, b, d), MMTriangle3D(b, c, d)}, col(colour), postitions{a, b, c, d} {
  for (MMTriangle3D& f : face) f.normal = -f.normal;
}

bool MMQuad::SharesVertexWith(const MMQuad& quad) const {
  bool shared = false;
  for (const MMTriangle3D& mine : face) {
    // The call stands to the left of the ||, so all four triangle pairs are compared even after a
    // match.
    for (const MMTriangle3D& theirs : quad.face) shared = mine.SharesVertexWith(theirs) || shared;
  }
  return shared;
}

std::vector<host::Vec3>& MMQuad::GetVertexArray(std::vector<host::Vec3>& array, size_t offset) const {
  CheckRoom(array.size(), offset, 4);
  std::copy(postitions.begin(), postitions.end(), array.begin() + static_cast<std::ptrdiff_t>(offset));
  return array;
}
std::vector<host::Vec3> MMQuad::GetVertexArray() const { return {postitions.begin(), postitions.end()}; }

std::vector<host::Vec3>& MMQuad::GetNormalArray(std::vector<host::Vec3>& array, size_t offset) const {
  CheckRoom(array.size(), offset, 4);
  // All four corners take the normal of the first triangle, so a quad whose corners are not in one
  // plane is still shaded as if flat.
  std::fill_n(array.begin() + static_cast<std::ptrdiff_t>(offset), 4, face[0].normal);
  return array;
}
std::vector<host::Vec3> MMQuad::GetNormalArray() const { return std::vector<host::Vec3>(4, face[0].normal); }

std::vector<host::Color>& MMQuad::GetColorsArray(std::vector<host::Color>& array, size_t offset) const {
  CheckRoom(array.size(), offset, 4);
  std::fill_n(array.begin() + static_cast<std::ptrdiff_t>(offset), 4, col);
  return array;
}

std::vector<int>& MMQuad::GetTrianglesArray(std::vector<int>& array, int offsetQuadCount, size_t offset) const {
  CheckRoom(array.size(), offset, 6);
  // offsetQuadCount counts quads already placed, four vertices each, whereas offset counts slots
  // in the index array. With offsetQuadCount 2 the indices are 8 9 11 and 11 9 10, that is a b d
  // and d b c, the same split as in the constructor.
  const int v = 4 * offsetQuadCount;
  const int indices[6] = {v, v + 1, v + 3, v + 3, v + 1, v + 2};
  std::copy(std::begin(indices), std::end(indices), array.begin() + static_cast<std::ptrdiff_t>(offset));
  return array;
}
std::vector<int> MMQuad::GetTrianglesArray(int offsetQuadCount) const {
  std::vector<int> array(6);
  GetTrianglesArray(array, offsetQuadCount, 0);
  return array;
}

bool MMTriIndexes::Contains(const std::vector<int>& test) const {
  // True when at least one listed index is a corner of this triangle; an empty list gives false.
  return std::any_of(test.begin(), test.end(), [this](int t) { return Contains(t); });
}

// Direction does not matter: an edge from a to b equals one from b to a, as happens where two
// neighbouring triangles meet.
bool MMEdge::Shared(const MMEdge& other) const {
  return (other.a.Approximately(a) && other.b.Approximately(b)) || (other.b.Approximately(a) && other.a.Approximately(b));
}

// Normals start as zeros, one for each vertex, and the source mesh's normals are not read. The
// full length is needed because OptimiseArrays and RemoveFacesAlongNormal throw on an index
// without a normal.
MeshData::MeshData(const host::Mesh& m)
    : vertices(m.vertices), normals(m.vertices.size(), host::Vec3::Zero()), uv(m.uv),
      triangles(m.indices.begin(), m.indices.end()) {
  colors.reserve(m.colors.size());
  for (const host::Color32 c : m.colors) colors.push_back(c.ToColor());
}

MeshData::MeshData(const std::vector<MMQuad>& quads) {
  const size_t n = quads.size();
  vertices.resize(4 * n);
  normals.resize(4 * n);
  colors.resize(4 * n);
  triangles.resize(6 * n);
  for (size_t q = 0; q < n; ++q) {
    quads[q].GetVertexArray(vertices, 4 * q);
    quads[q].GetNormalArray(normals, 4 * q);
    quads[q].GetColorsArray(colors, 4 * q);
    quads[q].GetTrianglesArray(triangles, static_cast<int>(q), 6 * q);
  }
  // Corners shared by neighbouring quads are merged here. Two quads with one common edge, the same
  // colour and the same normal go from 8 vertices to 6, while the 12 indices keep their number. uv
  // is empty until this call fills it with zeros.
  OptimiseArrays();
}

// A linear search returning the first match, or -1. It runs once for every triangle index, so the
// time OptimiseArrays takes grows with the indices times the distinct vertices.
int MeshData::GetNewIndex(const std::vector<VertexData>& check, const VertexData& target) {
  for (size_t i = 0; i < check.size(); ++i) {
    if (check[i].Approximately(target)) return static_cast<int>(i);
  }
  return -1;
}

void MeshData::OptimiseArrays() {
  vertexes.clear();
  std::vector<int> newTriangles(triangles.size());
  for (size_t i = 0; i < triangles.size(); ++i) {
    const int t = triangles[i];
    // Colours and texture coordinates are optional and fall back to white and zero, while a
    // missing position or normal throws. That happens before the arrays are cleared below, so they
    // and triangles survive the exception, though vertexes is left partly filled.
    const host::Color colour = t >= 0 && static_cast<size_t>(t) < colors.size() ? colors[static_cast<size_t>(t)]
                                                                                 : host::Color::White();
    const host::Vec2 texture = t >= 0 && static_cast<size_t>(t) < uv.size() ? uv[static_cast<size_t>(t)] : host::Vec2{};
    const VertexData candidate(Checked(vertices, t), Checked(normals, t), texture, colour);
    int k = GetNewIndex(vertexes, candidate);
    if (k == -1) {
      vertexes.push_back(candidate);
      k = static_cast<int>(vertexes.size()) - 1;
    }
    newTriangles[i] = k;
  }
  // Rebuilding from vertexes leaves the four arrays equally long and in the same order as
  // vertexes. Vertices that no triangle used disappear.
  vertices.clear();
  normals.clear();
  colors.clear();
  uv.clear();
  for (const VertexData& v : vertexes) {
    vertices.push_back(v.position);
    normals.push_back(v.normal);
    colors.push_back(v.color);
    uv.push_back(v.uv);
  }
  triangles = std::move(newTriangles);
}

// Vertices at nearly the same position form a group and all receive its average normal. Normals
// (1, 0, 0) and (0, 0, 1) become about (0.71, 0, 0.71). Each vertex counts once, however many
// triangles use it. The vertices are not merged; that takes another OptimiseArrays.
void MeshData::SmoothNormals() {
  std::vector<char> done(normals.size(), 0);
  for (size_t a = 0; a < normals.size(); ++a) {
    if (done[a]) continue;
    host::Vec3 sum = normals[a];
    std::vector<size_t> group{a};
    for (size_t b = a + 1; b < normals.size(); ++b) {
      if (ShapeSupport::Approximately(Checked(vertices, static_cast<int>(b)), Checked(vertices, static_cast<int>(a)))) {
        sum += normals[b];
        group.push_back(b);
        done[b] = 1;
      }
    }
    const host::Vec3 average = (sum / static_cast<float>(group.size())).Normalized();
    for (const size_t index : group) normals[index] = average;
  }
}

void MeshData::RemoveFacesAlongNormal(host::Vec3 direction) {
  const host::Vec3 d = direction.Normalized();
  std::vector<int> remove;
  for (const int t : triangles) {
    // A dot product of 0.99 accepts normals within about 8 degrees of the direction.
    if (host::Vec3::Dot(Checked(normals, t).Normalized(), d) >= 0.99f) remove.push_back(t);
  }
  std::vector<int> kept;
  kept.reserve(triangles.size());
  for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
    const MMTriIndexes tri(triangles[i], triangles[i + 1], triangles[i + 2]);
    // One matching corner is enough to drop a triangle, so after smoothing, or with shared
    // vertices, neighbouring faces can go too. Only the index list shrinks; the unused vertices
    // stay until OptimiseArrays runs.
    if (tri.Contains(remove)) continue;
    kept.insert(kept.end(), {tri.a, tri.b, tri.c});
  }
  triangles = std::move(kept);
}

void MeshData::FlipNormals() {
  // Only the stored normals change. The order of the triangle corners, and so their winding, stays
  // as it was.
  for (host::Vec3& n : normals) n = -n;
}

void MeshData::SetVertexColorsFromTexture(const host::FrameImage& texture) {
  if (texture.width <= 0 || texture.height <= 0) return;
  // colors is written by the same index as vertexes, which holds because OptimiseArrays builds
  // both together. Before it has run vertexes is empty and nothing is coloured.
  for (size_t i = 0; i < vertexes.size(); ++i) {
    // Saturated, so a coordinate far outside (or not a number) lands on an edge pixel.
    const int x = host::Scalar::RoundToInt(vertexes[i].uv.x * static_cast<float>(texture.width));
    const int y = host::Scalar::RoundToInt(vertexes[i].uv.y * static_cast<float>(texture.height));
    const int column = std::clamp(x, 0, texture.width - 1);
    // Rows are counted from the opposite end to v. In an image 4 pixels high, v = 0 reads row 3,
    // and v = 1 rounds to 4, is clamped to 3 and reads row 0.
    const int row = texture.height - 1 - std::clamp(y, 0, texture.height - 1);
    const host::Color colour = texture.At(column, row).ToColor();
    vertexes[i].color = colour;
    colors[i] = colour;
  }
}

// Everything is copied, so this data can be edited further without touching the returned mesh.
// Attributes left out stay empty in it.
std::shared_ptr<host::Mesh> MeshData::GetMesh(bool includeNormals, bool includeColors, bool includeUvs) const {
  auto mesh = std::make_shared<host::Mesh>();
  mesh->vertices = vertices;
  mesh->RecalculateBounds();
  if (includeNormals) mesh->normals = normals;
  if (includeUvs) mesh->uv = uv;
  if (includeColors) {
    mesh->colors.reserve(colors.size());
    for (const host::Color& c : colors) mesh->colors.push_back(host::Color32::FromColor(c));
  }
  mesh->indices.assign(triangles.begin(), triangles.end());
  return mesh;
}

void MMCombinedMesh::CombineMeshes() {
  if (root == nullptr) {
    host::Log::Warning("MMCombinedMesh has no root to combine", Name());
    return;
  }
  std::vector<host::MeshRenderer*> filters;
  root->GetComponentsInChildren(filters);
  auto combined = std::make_shared<host::Mesh>();
  for (const host::MeshRenderer* filter : filters) {
    const auto& part = filter->GetMesh();
    if (!part) continue;
    // Indices in each part start from zero, so they are shifted by the vertices already gathered:
    // after a part with 4 vertices, index 0 of the next becomes 4. It must be read before this
    // part's vertices are added.
    const uint32_t base = static_cast<uint32_t>(combined->vertices.size());
    const host::Transform& at = filter->GetTransform();
    for (const host::Vec3& v : part->vertices) combined->vertices.push_back(useMatrices ? at.TransformPoint(v) : v);
    for (size_t i = 0; i < part->vertices.size(); ++i) {
      // Parts without colours or texture coordinates are padded with white and zero, otherwise
      // later parts' values would slide onto the wrong vertices. A part that has them must have
      // one for each vertex.
      combined->colors.push_back(part->colors.empty() ? host::Color32{255, 255, 255, 255} : part->colors[i]);
      combined->uv.push_back(part->uv.empty() ? host::Vec2{} : part->uv[i]);
    }
    for (const uint32_t index : part->indices) combined->indices.push_back(base + index);
  }
  // The sources are switched off once their geometry is copied, so they are not drawn along with
  // the combined mesh.
  root->SetActive(false);
  host::MeshRenderer* own = Object().GetComponent<host::MeshRenderer>();
  if (own == nullptr) own = &Object().AddComponent<host::MeshRenderer>();
  own->SetMesh(std::move(combined));
}

}  // namespace Kovra::Pemdra
