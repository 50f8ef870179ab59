/*
 * Answers containment, overlap and nearest-point questions for a volume that is either a box or a
 * sphere, and adds helpers for plain boxes and for an area outlined by transforms. The volume has
 * two centres: the live position of its transform and the one stored in its box. Sphere
 * containment reads the live one, while box tests and nearest-point results read the stored one.
 * After the object moves, UpdateBounds has to run before the two agree. The outlined area is
 * judged from above, in x and z only.
 */
#include "lib/utility/geometry/shapes/bounds_volumes.h"

#include <algorithm>
#include <cmath>

#include "host/debug/gizmos.h"
#include "host/log/log.h"
#include "host/math/ray.h"
#include "host/render/mesh.h"
#include "host/scene/scene_object.h"
#include "host/scene/transform.h"
#include "host/util/random.h"
#include "lib/utility/geometry/math/number_text.h"
#include "lib/utility/geometry/shapes/lines.h"

namespace Kovra::Pemdra {
namespace {

// Zero counts as positive, so a point level with the centre is sent to the positive face instead
// of staying put, as a sign of 0 would make it.
float SignOf(float x) { return x >= 0.0f ? 1.0f : -1.0f; }

void DebugCross(host::Vec3 position, float size, host::Color color) {
  for (const host::Vec3 axis : {host::Vec3::Forward(), host::Vec3::Up(), host::Vec3::Right()}) {
    host::DebugDraw::DrawLine(position + axis * size, position - axis * size, color);
  }
}

std::string BoxText(const host::Bounds& b) {
  using Kovra::Mathx::NumberText::ToText;
  const auto vec = [](host::Vec3 v) { return "(" + ToText(v.x) + ", " + ToText(v.y) + ", " + ToText(v.z) + ")"; };
  return "Center: " + vec(b.center) + ", Extents: " + vec(b.extents);
}

}  // namespace

host::Vec3 MMBounds::Center() const { return GetTransform().Position(); }
// Moves the object itself; the stored box keeps its old centre until UpdateBounds copies the new
// position.
void MMBounds::SetCenter(host::Vec3 center) { GetTransform().SetPosition(center); }
void MMBounds::UpdateBounds() { bounds.center = GetTransform().Position(); }

// Draws x, then y, then z from the shared generator, so each call advances it three times. The box
// is sampled for the sphere type as well; the radius plays no part.
host::Vec3 MMBounds::GetRandomPoint() const {
  host::Random& rng = host::Random::Shared();
  const host::Vec3 min = bounds.Min(), max = bounds.Max();
  const float x = rng.Range(min.x, max.x);
  const float y = rng.Range(min.y, max.y);
  const float z = rng.Range(min.z, max.z);
  return {x, y, z};
}

bool MMBounds::Contains(const host::Transform& t) const { return Contains(t.Position()); }

bool MMBounds::Contains(host::Vec3 p) const {
  switch (type) {
    case BoundsType::AABB:
      return bounds.Contains(p);
    case BoundsType::Sphere:
      // A point exactly at the radius is inside.
      return (p - Center()).Magnitude() <= radius;
  }
  return false;
}

// Tests for overlap, not full enclosure: partly overlapping volumes already count. Two spheres of
// radius 1 and 2 with centres 3 apart touch, and the answer is true.
bool MMBounds::Contains(const MMBounds& other) const {
  if (type == BoundsType::AABB && other.type == BoundsType::AABB) return bounds.Intersects(other.bounds);
  if (type == BoundsType::AABB && other.type == BoundsType::Sphere) {
    // The box and sphere meet when the box's nearest point to the sphere's centre is within the
    // radius. For a box of extents 1 at the origin and a sphere of radius 2 at (3, 0, 0), that
    // point is (1, 0, 0), at distance 2, so they meet. A centre inside the box is its own nearest
    // point, at distance 0. The debug cross marks the point tested.
    const host::Vec3 q = GetClosestPointInOrOnBounds(other.bounds.center);
    DebugCross(q, 0.2f, host::Color::Yellow());
    return (q - other.bounds.center).Magnitude() <= other.radius;
  }
  if (type == BoundsType::Sphere && other.type == BoundsType::AABB) {
    const host::Vec3 q = other.GetClosestPointInOrOnBounds(bounds.center);
    DebugCross(q, 0.2f, host::Color::Magenta());
    return (bounds.center - q).Magnitude() <= radius;
  }
  if (type == BoundsType::Sphere && other.type == BoundsType::Sphere) {
    return (Center() - other.Center()).Magnitude() <= radius + other.radius;
  }
  host::Log::Info("Didn't Catch Contains Check!", Name());
  return false;
}

bool MMBounds::Contains(const MMLine3D& line3D, host::Vec3& hit) const {
  // Set first, so a miss leaves the zero vector; the caller has to look at the return value, since
  // zero can also be a real hit.
  hit = host::Vec3::Zero();
  if (type == BoundsType::Sphere) {
    // The hit is the line's closest point to the centre, which can lie deep inside the sphere; it
    // is not the point of entry.
    const host::Vec3 q = line3D.ClosestPointTo(Center());
    if ((q - Center()).Magnitude() > radius) return false;
    hit = q;
    return true;
  }
  if (type == BoundsType::AABB) {
    // The segment itself, not the ray beyond it: a start inside is its own first point,
    // otherwise the entry must lie between the two ends.
    if (bounds.Contains(line3D.A())) {
      hit = line3D.A();
      return true;
    }
    const host::Ray ray(line3D.A(), line3D.GetDirection());
    float t = 0.0f;
    // With a box from −1 to 1, a line from (−5, 0, 0) to (−2, 0, 0) would enter at t = 4, past its
    // length of 3, and misses. Ending at (5, 0, 0) instead, its length is 10 and the hit is (−1,
    // 0, 0).
    if (!bounds.IntersectRay(ray, t) || t < 0.0f || t > line3D.GetLength()) return false;
    hit = line3D.A() + line3D.GetNormalizedDirection() * t;
    return true;
  }
  host::Log::Info("Didn't Catch Contains Check!", Name());
  return false;
}

host::Vec3 MMBounds::GetClosestPointOnBounds(host::Vec3 p) const {
  switch (type) {
    case BoundsType::Sphere:
      // Works from both sides: the direction from the centre is kept and the distance replaced by
      // the radius, so a point inside is pushed out to the surface.
      return bounds.center + (p - bounds.center).Normalized() * radius;
    case BoundsType::AABB:
      return GetClosestPointAABB(p);
  }
  host::Log::Error("Invalid bounds type", Name());
  return p;
}

host::Vec3 MMBounds::GetClosestPointInOrOnBounds(host::Vec3 p) const {
  return Contains(p) ? p : GetClosestPointOnBounds(p);
}

host::Vec3 MMBounds::GetClosestPointAABB(host::Vec3 p) const {
  const host::Vec3 c = bounds.center, e = bounds.extents, d = p - c;
  if (bounds.Contains(p)) {
    // The gaps to the nearer face on each axis. The smallest gap wins and only that coordinate
    // moves; ties go to x, then y. With extents 5 and an offset of (4, 1, 0), the gaps are 1, 4
    // and 5, so x moves by 1 onto the face.
    const host::Vec3 g{e.x - std::fabs(d.x), e.y - std::fabs(d.y), e.z - std::fabs(d.z)};
    if (g.x <= g.y && g.x <= g.z) return {p.x + g.x * SignOf(d.x), p.y, p.z};
    if (g.y <= g.x && g.y <= g.z) return {p.x, p.y + g.y * SignOf(d.y), p.z};
    return {p.x, p.y, p.z + g.z * SignOf(d.z)};
  }
  // Putting the centre's coordinate in place of one axis tests the other two alone. If that
  // passes, p is outside on this axis only, and the nearest point is straight across on the face
  // of that side.
  if (bounds.Contains({c.x, p.y, p.z})) return {c.x + e.x * SignOf(d.x), p.y, p.z};
  if (bounds.Contains({p.x, c.y, p.z})) return {p.x, c.y + e.y * SignOf(d.y), p.z};
  if (bounds.Contains({p.x, p.y, c.z})) return {p.x, p.y, c.z + e.z * SignOf(d.z)};
  const host::Ray ray(c, (c - p) * 1000.0f);
  float t = 0.0f;
  bounds.IntersectRay(ray, t);
  return c + (c - p).Normalized() * t;
}

float MMBounds::ClosestDist(host::Vec3, host::Vec3 centerDelta, host::Vec3, float& closestDist,
                            host::Vec3& closestDelta) const {
  const float m = centerDelta.Magnitude();
  if (m < closestDist) {
    closestDist = m;
    closestDelta = host::Vec3::Zero();
    return m;
  }
  return 0.0f;
}

std::string MMBounds::ToString() const {
  return std::string("Type:") + (type == BoundsType::AABB ? "AABB" : "Sphere") + " Bounds:" + BoxText(bounds) +
         " Radius:" + Kovra::Mathx::NumberText::ToText(radius);
}

void MMBounds::OnDrawGizmosSelected() const {
  host::Gizmos::SetColor(host::Color::Yellow());
  if (type == BoundsType::Sphere) {
    host::Gizmos::DrawWireSphere(Center(), radius);
  } else if (type == BoundsType::AABB) {
    // Drawn from the stored box, so it shows the volume the box tests use.
    host::Gizmos::DrawWireCube(bounds.center, bounds.Size());
  }
}

namespace BoundsExtensions {

// Wraps a point that left through one side back in through the opposite one. For a range of 0 to
// 10, −2 becomes 8 and 13 becomes 3. It shifts by one box size at most, so 25 becomes 15 and is
// still outside. Points exactly on a face stay.
host::Vec3 StayInBounds(host::Vec3 point, const host::Bounds& bound) {
  const host::Vec3 min = bound.Min(), max = bound.Max(), size = bound.Size();
  if (point.x < min.x) point.x += size.x;
  if (point.y < min.y) point.y += size.y;
  if (point.z < min.z) point.z += size.z;
  if (point.x > max.x) point.x -= size.x;
  if (point.y > max.y) point.y -= size.y;
  if (point.z > max.z) point.z -= size.z;
  return point;
}

host::Bounds Union(const host::Bounds& a, const host::Bounds& b) {
  host::Bounds result = a;
  // Two opposite corners are enough, because an axis-aligned box that holds both holds everything
  // between them.
  result.Encapsulate(b.Min());
  result.Encapsulate(b.Max());
  return result;
}

// Measures in world space from the vertices themselves, so a rotated mesh gets a tight box, at the
// cost of transforming each vertex. Renderers without a mesh or without vertices are skipped; if
// none remain, the default box comes back.
host::Bounds BoundsForTransform(const host::Transform& transform) {
  std::vector<host::MeshRenderer*> renderers;
  transform.Object().GetComponentsInChildren(renderers);
  host::Bounds result;
  bool first = true;
  for (const host::MeshRenderer* renderer : renderers) {
    const auto& mesh = renderer->GetMesh();
    if (!mesh || mesh->vertices.empty()) continue;
    const host::Transform& at = renderer->GetTransform();
    // Starts as a box of size zero on the first vertex, so that no unrelated point, such as the
    // origin, is included.
    host::Bounds box{at.TransformPoint(mesh->vertices.front()), host::Vec3::Zero()};
    for (const host::Vec3& v : mesh->vertices) box.Encapsulate(at.TransformPoint(v));
    // The first box replaces the default one for the same reason: merging into the default would
    // pull its centre into the result.
    if (first) {
      result = box;
      first = false;
    } else {
      result.Encapsulate(box);
    }
  }
  return result;
}

}  // namespace BoundsExtensions

bool MMTransformEnclosedArea::IsInside(const host::Transform& t) const { return IsInside(t.Position()); }

bool MMTransformEnclosedArea::IsInside(host::Vec3 v) const {
  // Without its inner marker or any of its corners the area is not known: nothing is inside.
  if (inside == nullptr ||
      std::any_of(transforms.begin(), transforms.end(), [](const host::Ref<host::Transform>& t) { return t == nullptr; })) {
    return false;
  }
  // Height is dropped, so a point far above or below the outline is judged like one level with it.
  const host::Vec2 p{v.x, v.z};
  const host::Vec3 in = inside->Position();
  const host::Vec2 r{in.x, in.z};
  const size_t count = transforms.size();
  // Every edge of the closed outline, the one from the last corner back to the first included.
  const size_t edges = count < 3 ? (count < 2 ? 0 : 1) : count;
  // The point must lie on the marker's side of each edge, which describes the area exactly when
  // the outline is convex. With four corners, the last edge runs from 3 to (3 + 1) % 4 = 0. Two
  // corners give one edge, so a whole half-plane is inside; with fewer there is no edge to fail,
  // and each point passes.
  for (size_t i = 0; i < edges; ++i) {
    const host::Vec3 from = transforms[i]->Position();
    const host::Vec3 to = transforms[(i + 1) % count]->Position();
    if (!MMLine2D({from.x, from.z}, {to.x, to.z}).SameSide(r, p)) return false;
  }
  return true;
}

}  // namespace Kovra::Pemdra
