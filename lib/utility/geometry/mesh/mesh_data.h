#pragma once

#include <array>
#include <memory>
#include <vector>

#include "host/backend/sdl_backend.h"
#include "host/math/color.h"
#include "host/math/vec2.h"
#include "host/math/vec3.h"
#include "host/render/mesh.h"
#include "host/scene/component.h"
#include "host/scene/ref.h"
#include "lib/utility/geometry/shapes/triangle.h"

namespace host {
class SceneObject;
}

namespace Kovra::Pemdra {

class VertexData {
 public:
  VertexData(host::Vec3 p, host::Vec3 n, host::Vec2 u, host::Color c) : position(p), normal(n), uv(u), color(c) {}

  // Position, normal, uv and colour all approximately equal, tested in that order.
  bool Approximately(const VertexData& data) const;
  bool HasSamePosition(const VertexData& other) const;
  bool HasSameNormal(const VertexData& other) const;
  bool HasSameColor(const VertexData& other) const;
  bool HasSameUV(const VertexData& other) const;

  host::Vec3 position;
  host::Vec3 normal;
  host::Vec2 uv;
  host::Color color;
};

// A face of four corners a, b, c, d (in order around it) as the triangles (a, b, d)
// and (b, c, d), one colour; its normal is normalise((b − a) × (d − a)).
class MMQuad {
 public:
  MMQuad(host::Vec3 a, host::Vec3 b, host::Vec3 c, host::Vec3 d, host::Color colour);

  bool SharesVertexWith(const MMQuad& quad) const;
  std::vector<host::Vec3>& GetVertexArray(std::vector<host::Vec3>& array, size_t offset) const;
  std::vector<host::Vec3> GetVertexArray() const;
  std::vector<host::Vec3>& GetNormalArray(std::vector<host::Vec3>& array, size_t offset) const;
  std::vector<host::Vec3> GetNormalArray() const;
  std::vector<host::Color>& GetColorsArray(std::vector<host::Color>& array, size_t offset) const;
  // Triangles (a, b, d) and (d, b, c) of the quad whose corners start at 4 × offsetQuadCount.
  std::vector<int>& GetTrianglesArray(std::vector<int>& array, int offsetQuadCount, size_t offset) const;
  std::vector<int> GetTrianglesArray(int offsetQuadCount) const;

  std::array<MMTriangle3D, 2> face;
  host::Color col;

 private:
  std::array<host::Vec3, 4> postitions;
};

class MMTriIndexes {
 public:
  MMTriIndexes(int _a, int _b, int _c) : a(_a), b(_b), c(_c) {}
  bool Contains(int test) const { return test == a || test == b || test == c; }
  bool Contains(const std::vector<int>& test) const;
  int a, b, c;
};

class MMEdge {
 public:
  MMEdge(const VertexData& _a, const VertexData& _b) : a(_a), b(_b) {}
  // Also with the reverse edge.
  bool Shared(const MMEdge& other) const;
  VertexData a, b;
};

class MMFace {
 public:
  MMFace(const VertexData& _a, const VertexData& _b, const VertexData& _c)
      : a(_a), b(_b), c(_c), edges{MMEdge(_a, _b), MMEdge(_b, _c), MMEdge(_c, _a)} {}

 private:
  VertexData a, b, c;
  std::array<MMEdge, 3> edges;
};

// An editable mesh in plain arrays. Welding, smoothing and face removal are linear
// searches meant for small meshes built once.
class MeshData {
 public:
  // The host's meshes carry no normals: they come in as zero vectors.
  explicit MeshData(const host::Mesh& m);
  explicit MeshData(const std::vector<MMQuad>& quads);

  std::vector<host::Vec3>& Vertices() { return vertices; }
  std::vector<host::Vec3>& Normals() { return normals; }
  std::vector<host::Vec2>& Uv() { return uv; }
  std::vector<host::Color>& Colors() { return colors; }
  std::vector<int>& Triangles() { return triangles; }
  const std::vector<VertexData>& Vertexes() const { return vertexes; }

  // Merges vertices equal in position, normal, uv and colour; numbered by first use.
  void OptimiseArrays();
  static int GetNewIndex(const std::vector<VertexData>& check, const VertexData& target);
  void SmoothNormals();
  void RemoveFacesAlongNormal(host::Vec3 direction);
  void FlipNormals();
  // Texture rows are read bottom up, as texture coordinates run; reads past an edge
  // take the edge pixel.
  void SetVertexColorsFromTexture(const host::FrameImage& texture);
  // The host mesh keeps vertices, uvs, colours and triangles; normals stay here.
  std::shared_ptr<host::Mesh> GetMesh(bool includeNormals, bool includeColors, bool includeUvs) const;
  void FindEdges() {}

 private:
  std::vector<VertexData> vertexes;
  std::vector<host::Vec3> vertices;
  std::vector<host::Vec3> normals;
  std::vector<host::Vec2> uv;
  std::vector<host::Color> colors;
  std::vector<int> triangles;
};

// Merges the meshes drawn under root into the mesh drawn by its own object.
class MMCombinedMesh : public host::Component {
 public:
  host::Ref<host::SceneObject> root;
  bool isBaked = false;
  bool mergeSubMeshes = true;
  bool useMatrices = true;

  void CombineMeshes();

 protected:
  void OnStart() override {
    if (!isBaked) CombineMeshes();
  }
};

}  // namespace Kovra::Pemdra
