#pragma once

#include <memory>
#include <vector>

#include "host/math/bounds.h"
#include "host/math/vec2.h"
#include "host/math/vec3.h"
#include "host/render/mesh.h"
#include "host/scene/component.h"
#include "host/scene/ref.h"

namespace host {
class SceneObject;
}

namespace Kovra::Tweening {

class BezierControlPoint;
class BezierPath;

enum class DirectionEnum { Top = 0, Front = 1 };

// A strip mesh along the object's Bezier path: Steps vertex pairs, two triangles per
// step, u running along the path's length. Vertices are relative to the object's
// world position.
class BezierMesh : public host::Component {
 public:
  float StartOffset = 0.0f;
  float EndOffset = 1.0f;
  int Steps = 1000;
  float Width = 1.0f;
  DirectionEnum Direction = DirectionEnum::Top;

  host::Ref<BezierPath> bezier;
  std::shared_ptr<host::Mesh> mesh;
  std::vector<host::Vec3> vertices;
  std::vector<int> triangles;
  std::vector<host::Vec2> uvs;
  std::vector<host::Vec3> normals;
  // The box around the last strip, in the vertices' space.
  host::Bounds bounds;

  void Init();
  // Steps below 1 leave no room for a vertex pair: logged, and the mesh is left as it was.
  void UpdateMesh();
  void AddVertices(int& vertexCount, int& triangleCount, float t, host::Bounds& box);
};

// Builds the object's Bezier path from authored pieces (the children of Curves, each
// with a path) or from a list of points, then sizes the texture tiling and the strip.
class BezierGenerator : public host::Component {
 public:
  host::Ref<host::SceneObject> Curves;
  host::Ref<host::SceneObject> BaseCurve;
  float Distance = 200.0f;
  float TextureDistance = 50.0f;
  bool generated = false;
  // The tiling the generator gives its renderer's material: (length / TextureDistance, 1).
  host::Vec2 mainTextureScale{1.0f, 1.0f};

  // Chains randomly picked pieces along +x until Distance is covered. A piece that
  // carries the end no further stops the chain (logged) rather than looping forever.
  void Generate();
  // One control point per position; an empty list is logged and changes nothing.
  void GenerateFromPoints(const std::vector<host::Vec3>& points);

 private:
  void Finish(const std::vector<BezierControlPoint*>& list, int length);
};

}  // namespace Kovra::Tweening
