#pragma once

#include <string>
#include <vector>

#include "host/math/vec3.h"
#include "lib/utility/geometry/shapes/lines.h"

namespace Kovra::Pemdra {

// A triangle in space with a cached centroid and normal. The caches change only
// through the operations that say so; writing corners leaves them as they were.
class MMTriangle3D {
 public:
  MMTriangle3D(host::Vec3 a_, host::Vec3 b_, host::Vec3 c_, bool generateLines = false);
  static MMTriangle3D CreateEquilateral(host::Vec3 center, float radius);

  host::Vec3 ComputeCentroid();
  // normalise((a − c) × (a − b)): the side the exported (c, b, a) winding faces.
  host::Vec3 ComputeNormal();
  void Set(host::Vec3 a2, host::Vec3 b2, host::Vec3 c2);
  void GenerateLines();
  // Nearest point on the perimeter.
  host::Vec3 GetClosestPointTo(host::Vec3 p) const;
  // Nearest point of the filled triangle.
  host::Vec3 ClosestPointOnSurface(host::Vec3 p) const;
  // Need GenerateLines first (InvalidOperationException otherwise).
  bool IntersectsLine(const MMLine3D& line, bool includeEndPoints) const;
  bool IntersectsTriangle(const MMTriangle3D& triangle, bool includeEndPoints) const;
  bool ContainsPoint(host::Vec3 p) const;
  // The XY circumcircle and whether p lies in it (the circle counts). Collinear corners
  // have no circle: false, and circumcenter and radius keep their values.
  bool CircumCircle(host::Vec3 p);
  static bool CircumCircle(float xp, float yp, float x1, float y1, float x2, float y2, float x3, float y3,
                           host::Vec3& circle, float& radius);
  bool SharesVertexWith(const MMTriangle3D& triangle) const;
  MMTriangle3D& FlipVertexOrder();
  host::Vec3 FromBarycentric(host::Vec3 p) const { return a * p.x + b * p.y + c * p.z; }
  host::Vec3 ToBarycentric(host::Vec3 p) const;
  // c, b, a at offset (the engine's front-face winding); a new array of three when none
  // is given. A short array raises IndexOutOfRangeException.
  std::vector<host::Vec3> GetVertexArray() const;
  std::vector<host::Vec3>& GetVertexArray(std::vector<host::Vec3>& array, size_t offset) const;
  std::vector<host::Vec3> GetNormalArray() const;
  std::vector<host::Vec3>& GetNormalArray(std::vector<host::Vec3>& array, size_t offset) const;
  void OnDrawGizmos() const;
  std::string toString() const;
  std::string toStringBetter() const;

  host::Vec3 a, b, c;
  std::vector<MMLine3D> lines;  // a→b, b→c, c→a after GenerateLines; empty before
  host::Vec3 normal;
  host::Vec3 centroid;
  host::Vec3 circumcenter;
  float radius = 0.0f;
  host::Vec3 incircle;
};

}  // namespace Kovra::Pemdra
