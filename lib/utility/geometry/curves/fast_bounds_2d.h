/*
 * Describes a flat rectangle by two opposite corners and derives width, height and centre from
 * them on request. The vector and host::Bounds overloads reduce to the float versions, which hold
 * the arithmetic. The object holds nothing but the four coordinates, so every change is visible to
 * the next query at once.
 */
#pragma once

#include "host/math/bounds.h"
#include "host/math/vec2.h"
#include "host/math/vec3.h"

namespace Kovra::Utils::G7782 {

// A rectangle in the XY plane kept as its two corners, so the tests are plain
// comparisons. No ordering is enforced: corners are stored as given. Vector arguments
// contribute x and y only; vectors handed out have z = 0.
class FastBounds2D {
 public:
  // The default is a zero-size rectangle at the origin, not an empty one: encapsulating (5, 5)
  // into it gives 0..5 on both axes.
  float x0 = 0.0f;
  float y0 = 0.0f;
  float x1 = 0.0f;
  float y1 = 0.0f;

  FastBounds2D() = default;
  explicit FastBounds2D(const host::Bounds& b) { Set(b); }
  FastBounds2D(host::Vec3 centre, host::Vec3 size) { Set(centre, size); }
  FastBounds2D(float centreX, float centreY, float sizeX, float sizeY) { Set(centreX, centreY, sizeX, sizeY); }

  // Negative when the corners are stored in reverse order, as is h().
  float w() const { return x1 - x0; }
  float h() const { return y1 - y0; }

  void Set(const host::Bounds& b);
  void Set(host::Vec3 centre, host::Vec3 size) { Set(centre.x, centre.y, size.x, size.y); }
  void Set(float centreX, float centreY, float sizeX, float sizeY);
  void Set(const FastBounds2D& b) { *this = b; }
  void SetMinMax(host::Vec3 vmin, host::Vec3 vmax) { SetMinMax(vmin.x, vmin.y, vmax.x, vmax.y); }
  void SetMinMax(float vx0, float vy0, float vx1, float vy1);
  void CopyToBounds(host::Bounds& b) const;
  host::Bounds ToBounds() const;
  void UpdateCentre(host::Vec3 c) { UpdateCentre(c.x, c.y); }
  void UpdateCentre(float cx, float cy);
  host::Vec3 GetCentre() const { return {(x0 + x1) * 0.5f, (y0 + y1) * 0.5f, 0.0f}; }
  void GetCentre(host::Vec3& c) const { c = GetCentre(); }
  void UpdateSize(host::Vec3 s) { UpdateSize(s.x, s.y); }
  void UpdateSize(float sx, float sy);
  // Scales about the centre, because UpdateSize keeps it: 0..10 scaled by 0.5 becomes 2.5..7.5.
  void ApplyScale(float s) { UpdateSize(w() * s, h() * s); }
  // Comparisons are inclusive, so rectangles that share just an edge or a corner intersect.
  bool Intersects(const FastBounds2D& b) const { return b.x0 <= x1 && b.y0 <= y1 && b.x1 >= x0 && b.y1 >= y0; }
  bool Contains(host::Vec3 p) const { return Contains(p.x, p.y); }
  bool Contains(float x, float y) const { return x0 <= x && x <= x1 && y0 <= y && y <= y1; }
  // Shared edges are allowed, so with ordered corners a rectangle contains itself.
  bool Contains(const FastBounds2D& b) const { return x0 <= b.x0 && x1 >= b.x1 && y0 <= b.y0 && y1 >= b.y1; }
  void Encapsulate(host::Vec3 p) { Encapsulate(p.x, p.y); }
  void Encapsulate(float x, float y);
  void Encapsulate(const FastBounds2D& b);
  void EncapsulateFixedSize(const FastBounds2D& b);
  void ClipTo(const FastBounds2D& b);
  void ClampTo(const FastBounds2D& inner, const FastBounds2D& outer);
  void ExpandBy(host::Vec3 delta) { ExpandBy(delta.x, delta.y); }
  void ExpandBy(float dx, float dy);
  float GetSqDistanceToPoint(host::Vec2 v) const;
};

}  // namespace Kovra::Utils::G7782
