/*
 * Keeps three corners together with values derived from them: centroid, normal, edge lines and XY
 * circumcircle. The constructor fills the centroid and normal, and the edge lines only on request;
 * the circumcircle waits for a CircumCircle call. Edge intersection, normal export and gizmo
 * drawing read these stored values, while containment, closest-point and barycentric queries work
 * from the current corners. After moving corners, the matching Compute or Generate method has to
 * run before the stored values fit again.
 */
#include "lib/utility/geometry/shapes/triangle.h"

#include <cmath>

#include "host/debug/gizmos.h"
#include "host/errors/exceptions.h"
#include "host/math/scalar.h"
#include "lib/utility/geometry/shapes/shape_support.h"

namespace Kovra::Pemdra {

MMTriangle3D::MMTriangle3D(host::Vec3 a_, host::Vec3 b_, host::Vec3 c_, bool generateLines) : a(a_), b(b_), c(c_) {
  ComputeCentroid();
  ComputeNormal();
  if (generateLines) GenerateLines();
}

// The corners lie in the XZ plane at the given distance from the centre, 120 degrees apart, so a
// radius of 1 gives sides of about 1.732. No edge lines are generated.
MMTriangle3D MMTriangle3D::CreateEquilateral(host::Vec3 center, float radius) {
  return MMTriangle3D(center + host::Vec3{0.0f, 0.0f, 1.0f} * radius,
                      center + host::Vec3{0.8660254f, 0.0f, -0.50000006f} * radius,
                      center + host::Vec3{-0.86602545f, 0.0f, -0.4999999f} * radius);
}

host::Vec3 MMTriangle3D::ComputeCentroid() {
  centroid = (a + b + c) / 3.0f;
  return centroid;
}

host::Vec3 MMTriangle3D::ComputeNormal() {
  // For a (0, 0, 0), b (1, 0, 0), c (0, 1, 0) this gives (0, 0, -1), the opposite of (b - a) × (c
  // - a). Swapping the operands would turn the normal away from the exported winding.
  normal = host::Vec3::Cross(a - c, a - b).Normalized();
  return normal;
}

void MMTriangle3D::Set(host::Vec3 a2, host::Vec3 b2, host::Vec3 c2) {
  a = a2;
  b = b2;
  c = c2;
}

void MMTriangle3D::GenerateLines() { lines = {MMLine3D(a, b), MMLine3D(b, c), MMLine3D(c, a)}; }

host::Vec3 MMTriangle3D::GetClosestPointTo(host::Vec3 p) const {
  const host::Vec3 q[3] = {MMLine3D(a, b).ClosestPointTo(p), MMLine3D(b, c).ClosestPointTo(p),
                           MMLine3D(c, a).ClosestPointTo(p)};
  host::Vec3 best = q[0];
  float bestDistance = (p - q[0]).SqrMagnitude();
  for (int i = 1; i < 3; ++i) {
    const float d = (p - q[i]).SqrMagnitude();
    if (d < bestDistance) {
      bestDistance = d;
      best = q[i];
    }
  }
  return best;
}

// Tries the three corner regions first, then the three edges, and last the inside. The order
// matters: the edge formulas rely on the corner cases being gone.
host::Vec3 MMTriangle3D::ClosestPointOnSurface(host::Vec3 p) const {
  using V = host::Vec3;
  const V ab = b - a, ac = c - a, bc = c - b;
  const float snom = V::Dot(p - a, ab), tnom = V::Dot(p - a, ac);
  if (snom <= 0.0f && tnom <= 0.0f) return a;
  const float sdenom = V::Dot(p - b, a - b), tdenom = V::Dot(p - c, a - c);
  const float unom = V::Dot(p - b, bc), udenom = V::Dot(p - c, b - c);
  if (sdenom <= 0.0f && unom <= 0.0f) return b;
  if (tdenom <= 0.0f && udenom <= 0.0f) return c;
  const V n = V::Cross(ab, ac);
  const float vc = V::Dot(n, V::Cross(a - p, b - p));
  // A vc of zero or less puts p on the outer side of edge ab. The two projections sum to the
  // squared edge length, so the quotient is the position along it: for a (0, 0, 0), b (4, 0, 0), c
  // (0, 4, 0) and p (1, -2, 5), it is 4 / 16, giving (1, 0, 0).
  if (vc <= 0.0f && snom >= 0.0f && sdenom >= 0.0f) return a + ab * (snom / (snom + sdenom));
  const float va = V::Dot(n, V::Cross(b - p, c - p));
  if (va <= 0.0f && unom >= 0.0f && udenom >= 0.0f) return b + bc * (unom / (unom + udenom));
  const float vb = V::Dot(n, V::Cross(c - p, a - p));
  if (vb <= 0.0f && tnom >= 0.0f && tdenom >= 0.0f) return a + ac * (tnom / (tnom + tdenom));
  const float s = va + vb + vc;
  // Deriving w from the other two makes the weights sum to one, which keeps the result in the
  // triangle's plane.
  const float u = va / s, v = vb / s, w = 1.0f - u - v;
  return a * u + b * v + c * w;
}

bool MMTriangle3D::IntersectsLine(const MMLine3D& line, bool includeEndPoints) const {
  if (lines.size() != 3) throw System::InvalidOperationException("The triangle's lines were not generated.");
  for (const MMLine3D& edge : lines) {
    host::Vec3 x;
    // The crossing must also lie within the edge as seen in XY, with a tolerance of 1e-5.
    if (line.GetIntersection(edge, x, includeEndPoints) &&
        ShapeSupport::IsPointBetweenTwoPoints(x, edge.A(), edge.B(), 1e-5f)) {
      if (includeEndPoints) return true;
      return !ShapeSupport::Approximately(x, edge.A()) && !ShapeSupport::Approximately(x, edge.B());
    }
  }
  return false;
}

bool MMTriangle3D::IntersectsTriangle(const MMTriangle3D& triangle, bool includeEndPoints) const {
  // Without this check an empty edge list would skip the loop and read as no intersection. This
  // triangle's own lines are checked inside IntersectsLine.
  if (triangle.lines.size() != 3) throw System::InvalidOperationException("The triangle's lines were not generated.");
  for (const MMLine3D& edge : triangle.lines) {
    if (IntersectsLine(edge, includeEndPoints)) return true;
  }
  return false;
}

// Here u is the weight of c and v the weight of b. Only dot products with the two edges are used,
// so height above the plane drops out: with corners (0, 0, 0), (4, 0, 0), (0, 4, 0), the point (1,
// 1, 5) gives u = v = 0.25 and counts as inside.
bool MMTriangle3D::ContainsPoint(host::Vec3 p) const {
  using V = host::Vec3;
  const V ec = c - a, eb = b - a, ep = p - a;
  const float cc = V::Dot(ec, ec), cb = V::Dot(ec, eb), cp = V::Dot(ec, ep), bb = V::Dot(eb, eb), bp = V::Dot(eb, ep);
  const float inv = 1.0f / (cc * bb - cb * cb);
  const float u = (bb * cp - cb * bp) * inv;
  const float v = (cc * bp - cb * cp) * inv;
  return u >= 0.0f && v >= 0.0f && u + v <= 1.0f;
}

bool MMTriangle3D::CircumCircle(host::Vec3 p) {
  circumcenter = host::Vec3::Zero();
  return CircumCircle(p.x, p.y, a.x, a.y, b.x, b.y, c.x, c.y, circumcenter, radius);
}

// The centre is where the perpendicular bisectors of edges 1-2 and 2-3 meet. A bisector's slope is
// -dx / dy, which a horizontal edge would divide by zero, so such an edge supplies the centre's x
// from its midpoint instead. For (0, 0), (4, 0), (0, 4) the first branch gives xc = 2, yc = 2 and
// rsqr = 8.
bool MMTriangle3D::CircumCircle(float xp, float yp, float x1, float y1, float x2, float y2, float x3, float y3,
                                host::Vec3& circle, float& radius) {
  const float eps = host::Scalar::kEpsilon;
  if (std::fabs(y1 - y2) < eps && std::fabs(y2 - y3) < eps) return false;
  // Collinear corners on a slanted line would meet at infinity.
  if ((x2 - x1) * (y3 - y1) - (y2 - y1) * (x3 - x1) == 0.0f) return false;
  float xc, yc;
  if (std::fabs(y2 - y1) < eps) {
    const float m2 = -(x3 - x2) / (y3 - y2);
    const float mx2 = (x2 + x3) / 2.0f, my2 = (y2 + y3) / 2.0f;
    xc = (x1 + x2) / 2.0f;
    yc = m2 * (xc - mx2) + my2;
  } else if (std::fabs(y3 - y2) < eps) {
    const float m1 = -(x2 - x1) / (y2 - y1);
    const float mx1 = (x1 + x2) / 2.0f, my1 = (y1 + y2) / 2.0f;
    xc = (x2 + x3) / 2.0f;
    yc = m1 * (xc - mx1) + my1;
  } else {
    const float m1 = -(x2 - x1) / (y2 - y1), m2 = -(x3 - x2) / (y3 - y2);
    const float mx1 = (x1 + x2) / 2.0f, mx2 = (x2 + x3) / 2.0f;
    const float my1 = (y1 + y2) / 2.0f, my2 = (y2 + y3) / 2.0f;
    // Solves m1 * (x - mx1) + my1 = m2 * (x - mx2) + my2 for x. The collinear test above rules out
    // parallel edges, whose equal slopes would make the divisor zero.
    xc = (m1 * mx1 - m2 * mx2 + my2 - my1) / (m1 - m2);
    yc = m1 * (xc - mx1) + my1;
  }
  const float rsqr = (x2 - xc) * (x2 - xc) + (y2 - yc) * (y2 - yc);
  radius = std::sqrt(rsqr);
  circle = {xc, yc, 0.0f};
  return (xp - xc) * (xp - xc) + (yp - yc) * (yp - yc) <= rsqr;
}

bool MMTriangle3D::SharesVertexWith(const MMTriangle3D& triangle) const {
  for (const host::Vec3& mine : {a, b, c}) {
    for (const host::Vec3& theirs : {triangle.a, triangle.b, triangle.c}) {
      if (ShapeSupport::Approximately(mine, theirs)) return true;
    }
  }
  return false;
}

MMTriangle3D& MMTriangle3D::FlipVertexOrder() {
  // Exchanging two corners reverses the winding, so the normal has to be computed again; the
  // centroid does not depend on the order. The lines are not rebuilt.
  std::swap(a, c);
  ComputeNormal();
  return *this;
}

// Each weight is the signed area opposite a corner divided by the whole, so it turns negative
// outside that edge. The corners must span a nonzero area. A point off the plane gets the weights
// of its projection, and FromBarycentric then returns that projection.
host::Vec3 MMTriangle3D::ToBarycentric(host::Vec3 p) const {
  using V = host::Vec3;
  const V n = V::Cross(b - a, c - a);
  const V unit = n.Normalized();
  const float area = V::Dot(unit, n);
  const float u = V::Dot(unit, V::Cross(b - p, c - p)) / area;
  const float v = V::Dot(unit, V::Cross(c - p, a - p)) / area;
  return {u, v, 1.0f - u - v};
}

std::vector<host::Vec3> MMTriangle3D::GetVertexArray() const {
  std::vector<host::Vec3> array(3);
  GetVertexArray(array, 0);
  return array;
}

std::vector<host::Vec3>& MMTriangle3D::GetVertexArray(std::vector<host::Vec3>& array, size_t offset) const {
  // The check runs before any write, so a throw leaves the array unchanged. An array of 6 accepts
  // offset 3 and fills entries 3 to 5.
  if (array.size() < offset + 3) throw System::IndexOutOfRangeException("Index was outside the bounds of the array.");
  array[offset] = c;
  array[offset + 1] = b;
  array[offset + 2] = a;
  return array;
}

std::vector<host::Vec3> MMTriangle3D::GetNormalArray() const {
  std::vector<host::Vec3> array(3);
  GetNormalArray(array, 0);
  return array;
}

std::vector<host::Vec3>& MMTriangle3D::GetNormalArray(std::vector<host::Vec3>& array, size_t offset) const {
  if (array.size() < offset + 3) throw System::IndexOutOfRangeException("Index was outside the bounds of the array.");
  // All three entries share the stored normal, so ComputeNormal must have run since the corners
  // last moved.
  array[offset] = array[offset + 1] = array[offset + 2] = normal;
  return array;
}

void MMTriangle3D::OnDrawGizmos() const {
  host::Gizmos::DrawLine(a, b);
  host::Gizmos::DrawLine(b, c);
  host::Gizmos::DrawLine(c, a);
  ShapeSupport::DrawCross(centroid, 0.1f);
  host::Gizmos::DrawLine(centroid, centroid + normal);
  // The radius stays 0 until CircumCircle has found a circle.
  ShapeSupport::DrawWireCircle(circumcenter, radius);
}

std::string MMTriangle3D::toString() const {
  return "MMTriangle3D: " + ShapeSupport::ToText(a) + "," + ShapeSupport::ToText(b) + "," + ShapeSupport::ToText(c);
}

std::string MMTriangle3D::toStringBetter() const {
  return "MMTriangle3D: " + ShapeSupport::ToStringBetter(a) + "," + ShapeSupport::ToStringBetter(b) + "," +
         ShapeSupport::ToStringBetter(c);
}

}  // namespace Kovra::Pemdra
