/*
 * Turns each draw command into coloured vertices and triangle indices in output pixels, appended
 * to the two buffers the caller supplied. Shape builds an outline with Contour, then either fills
 * it through ConvexBands or joins it to an inset copy as a band; Quad, Sliced, LineStrip and Mesh
 * lay out their vertices directly. Every method reads Base() before its first Push, because the
 * indices count from the start of the shared buffer. The letterbox is applied as vertices are
 * made, so it must be set before the draw call it should affect. The outline and line buffers are
 * scratch space, overwritten by the next call that uses them.
 */
#include "host/backend/tessellator.h"

#include <algorithm>
#include <cmath>

namespace host {

namespace {

// Far beyond any output, well inside what a software rasteriser's fixed-point maths holds.
constexpr float kCoordinateLimit = 16384.0f;

bool Finite(const Rect& r) {
  return std::isfinite(r.x) && std::isfinite(r.y) && std::isfinite(r.width) && std::isfinite(r.height);
}
bool Finite(const BoxRotation& r) {
  return std::isfinite(r.degrees) && std::isfinite(r.pivot.x) && std::isfinite(r.pivot.y);
}
bool Finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

// Finite input can still grow huge once it is scaled and moved, so positions are clamped after the
// transform, not before. A point beyond the limit is pulled in on each axis separately, which may
// bend a shape.
Vec2 ClampToLimit(Vec2 p) {
  return {Scalar::Clamp(p.x, -kCoordinateLimit, kCoordinateLimit),
          Scalar::Clamp(p.y, -kCoordinateLimit, kCoordinateLimit)};
}

// A quarter turn that keeps the length: (1, 0), pointing right, becomes (0, 1), pointing down the
// screen.
Vec2 Perpendicular(Vec2 direction) { return {-direction.y, direction.x}; }

}  // namespace

// Rotates about the pivot in canvas units and only then maps to output pixels. With 90 degrees
// (cosine 0, sine 1) a point one unit right of the pivot, d = (1, 0), turns to (0, -1), one unit
// above it.
Vec2 Tessellator::BoxTransform::Apply(Vec2 local) const {
  const Vec2 d = local - pivot;
  // Counter-clockwise on a y-down screen.
  const Vec2 turned{d.x * cosine + d.y * sine, -d.x * sine + d.y * cosine};
  return letterbox.ToOutput(origin + pivot + turned);
}

// The rotation's pivot is a fraction of the box: (0.5, 0.5) in a 200 by 100 box becomes (100, 50).
Tessellator::BoxTransform Tessellator::TransformFor(const Rect& box, const BoxRotation& rotation) const {
  BoxTransform transform;
  transform.origin = box.Position();
  transform.pivot = Vec2::Scale(rotation.pivot, box.Size());
  // Without a rotation the cosine and sine stay exactly 1 and 0, so upright edges keep equal
  // coordinates, which SplitAlignedRectangle compares without a tolerance.
  if (rotation.degrees != 0.0f) {
    const float radians = rotation.degrees * Scalar::kDeg2Rad;
    transform.cosine = std::cos(radians);
    transform.sine = std::sin(radians);
  }
  transform.letterbox = letterbox_;
  return transform;
}

void Tessellator::Triangle(uint32_t a, uint32_t b, uint32_t c) {
  indices_.push_back(a);
  indices_.push_back(b);
  indices_.push_back(c);
}

// The outline must be convex, with its vertices consecutive and in order. A square 0, 1, 2, 3 from
// the top left starts at 0, moves forward to 1, then emits (0, 1, 2) and (0, 2, 3), which
// SplitAlignedRectangle then replaces with four triangles.
void Tessellator::ConvexBands(uint32_t base, uint32_t count) {
  if (count < 3) return;
  auto y = [&](uint32_t i) { return vertices_[base + i].position.y; };
  uint32_t top = 0;
  for (uint32_t i = 1; i < count; ++i) {
    if (y(i) < y(top)) top = i;
  }
  // Two fronts walk down the outline from its top, one each way; each new point joins the
  // last point of both. The triangles keep the outline's turning and each spans only the
  // rows between its points: a rasteriser that scans a triangle's bounding box (a software
  // one) does little more than the shape's area, where a fan from the centre scans many
  // times it.
  const size_t firstIndex = indices_.size();
  uint32_t forward = top;
  uint32_t backward = top;
  for (uint32_t added = 1; added < count; ++added) {
    const uint32_t nextForward = (forward + 1) % count;
    const uint32_t nextBackward = (backward + count - 1) % count;
    const bool forwardIsHigher = y(nextForward) <= y(nextBackward);
    // On the first step both fronts still stand on the top point, so there is no triangle yet; n
    // points therefore give n - 2 triangles before any split.
    if (forward != backward) {
      if (forwardIsHigher) {
        Triangle(base + backward, base + forward, base + nextForward);
      } else {
        Triangle(base + nextBackward, base + backward, base + forward);
      }
      // Tried after every triangle, since a rectangle can also appear in the middle of a shape, as
      // between the corners of a rounded box. Vertices it appends land after the outline, so the
      // indices from base stay valid.
      SplitAlignedRectangle(firstIndex);
    }
    if (forwardIsHigher) {
      forward = nextForward;
    } else {
      backward = nextBackward;
    }
  }
}

void Tessellator::SplitAlignedRectangle(size_t shapeFirstIndex) {
  // Fewer than two triangles in this shape: going on would pair its first triangle with one from
  // an earlier shape, or reach before the start of the buffer.
  if (indices_.size() < shapeFirstIndex + 6) return;
  const size_t first = indices_.size() - 6;
  auto at = [&](size_t i) { return vertices_[indices_[first + i]].position; };
  const Vec2 one[3] = {at(0), at(1), at(2)};
  const Vec2 other[3] = {at(3), at(4), at(5)};
  auto same = [](Vec2 p, Vec2 q) { return p.x == q.x && p.y == q.y; };
  auto holds = [&](const Vec2(&triangle)[3], Vec2 p) {
    return same(triangle[0], p) || same(triangle[1], p) || same(triangle[2], p);
  };
  // An upright rectangle cut along a diagonal: the two corners they share differ in both
  // directions, and each triangle's third corner lies across from the other's.
  Vec2 shared[2];
  Vec2 apart[2];
  int sharedCount = 0;
  int apartCount = 0;
  for (const Vec2 p : one) {
    if (holds(other, p)) {
      // A third shared corner means both triangles have the same corners, and a second unshared
      // one means they have no common edge. Both returns also keep the writes inside the small
      // arrays.
      if (sharedCount == 2) return;
      shared[sharedCount++] = p;
    } else {
      if (apartCount == 1) return;
      apart[apartCount++] = p;
    }
  }
  for (const Vec2 p : other) {
    if (!holds(one, p)) {
      if (apartCount != 1) return;
      apart[apartCount++] = p;
    }
  }
  if (sharedCount != 2 || apartCount != 2) return;
  const bool diagonal = shared[0].x != shared[1].x && shared[0].y != shared[1].y;
  // For (0,0), (4,0), (4,2) and (0,0), (4,2), (0,2) the shared corners are (0,0) and (4,2), the
  // others (4,0) and (0,2). Each of the others takes its x from one shared corner and its y from
  // the other, so the pair is a rectangle.
  const bool across = (apart[0].x == shared[0].x && apart[0].y == shared[1].y && apart[1].x == shared[1].x &&
                       apart[1].y == shared[0].y) ||
                      (apart[0].x == shared[1].x && apart[0].y == shared[0].y && apart[1].x == shared[0].x &&
                       apart[1].y == shared[1].y);
  if (!diagonal || !across) return;
  // A renderer may take such a pair for a rectangle and fill it its own way, blending
  // differently; four triangles around its centre it never takes for one.
  const bool clockwise =
      (one[1].x - one[0].x) * (one[2].y - one[0].y) - (one[1].y - one[0].y) * (one[2].x - one[0].x) > 0.0f;
  // One colour serves all the new vertices because Shape, the only user of this path, gives its
  // whole outline a single colour.
  const Color32 color = vertices_[indices_[first]].color;
  const float left = std::min(shared[0].x, shared[1].x);
  const float right = std::max(shared[0].x, shared[1].x);
  const float upper = std::min(shared[0].y, shared[1].y);
  const float lower = std::max(shared[0].y, shared[1].y);
  // The screen's clockwise order (y grows downwards), turned round when the outline turns
  // the other way.
  Vec2 corners[4] = {{left, upper}, {right, upper}, {right, lower}, {left, lower}};
  if (!clockwise) std::swap(corners[1], corners[3]);
  // Only the six indices go. The old corner vertices stay, as neighbouring triangles of the
  // outline may still use them.
  indices_.resize(first);
  const uint32_t centre = Base();
  Push({(left + right) * 0.5f, (upper + lower) * 0.5f}, color);
  for (const Vec2 corner : corners) Push(corner, color);
  for (uint32_t i = 0; i < 4; ++i) Triangle(centre, centre + 1 + i, centre + 1 + (i + 1) % 4);
}

int Tessellator::CurvePoints(float radius) const {
  // Enough points that a chord strays at most a quarter of an output pixel from the curve.
  const float outputRadius = radius * letterbox_.scale;
  // Tiny radii get the minimum of 8 points; written as a negation so that NaN ends here too.
  if (!(outputRadius > 1.0f)) return 8;
  // A chord spanning an angle s strays r * (1 - cos(s / 2)) from its arc; this solves for a stray
  // of 0.25. A radius of 100 pixels gives a step of about 0.141 radians, hence 45 points, rounded
  // up to 48. The multiple of four lets a rounded box take an exact quarter for each corner.
  const float step = 2.0f * std::acos(1.0f - std::min(0.25f / outputRadius, 1.0f));
  const int points = static_cast<int>(std::ceil(2.0f * Scalar::kPi / step));
  return (std::clamp(points, 8, 256) + 3) / 4 * 4;
}

// Points are relative to the box's top-left corner, before rotation. For circles and rings the
// resolution is the whole number of points, for boxes the number at each corner.
void Tessellator::Contour(const ShapeCommand& shape, float inset, int resolution, std::vector<Vec2>& out) const {
  out.clear();
  const float w = shape.box.width;
  const float h = shape.box.height;
  if (shape.kind == ShapeKind::Circle || shape.kind == ShapeKind::Ring) {
    const float rx = std::max(w * 0.5f - inset, 0.0f);
    const float ry = std::max(h * 0.5f - inset, 0.0f);
    for (int i = 0; i < resolution; ++i) {
      const float angle = 2.0f * Scalar::kPi * static_cast<float>(i) / static_cast<float>(resolution);
      out.push_back({w * 0.5f + rx * std::cos(angle), h * 0.5f + ry * std::sin(angle)});
    }
    return;
  }
  const float radius = shape.kind == ShapeKind::RoundedRectangle
                           ? Scalar::Clamp(shape.cornerRadius, 0.0f, std::min(w, h) * 0.5f)
                           : 0.0f;
  // An inner outline keeps the outer corner's centre while its radius shrinks, and becomes
  // a sharp corner once the inset passes the radius.
  const float centre = std::max(radius, inset);
  // With radius 10, an inset of 4 keeps the centre at 10 and leaves an arc of radius 6; an inset
  // of 15 moves the centre to 15 with radius 0, so all the corner's points coincide.
  const float arcRadius = std::max(radius - inset, 0.0f);
  const Vec2 centres[4] = {{centre, centre}, {w - centre, centre}, {w - centre, h - centre}, {centre, h - centre}};
  for (int corner = 0; corner < 4; ++corner) {
    // With y growing downwards, 180 degrees points left and 270 up, so the first corner runs from
    // the left edge to the top edge and the rest follow clockwise.
    const float startDegrees = 180.0f + 90.0f * static_cast<float>(corner);
    for (int i = 0; i < resolution; ++i) {
      // A single point per corner would divide by zero; its angle does not matter, as plain
      // rectangles have an arc radius of 0.
      const float fraction = resolution > 1 ? static_cast<float>(i) / static_cast<float>(resolution - 1) : 0.5f;
      const float angle = (startDegrees + 90.0f * fraction) * Scalar::kDeg2Rad;
      out.push_back(centres[corner] + Vec2{std::cos(angle), std::sin(angle)} * arcRadius);
    }
  }
}

void Tessellator::Shape(const ShapeCommand& shape) {
  const float w = shape.box.width;
  const float h = shape.box.height;
  if (!Finite(shape.box) || !Finite(shape.rotation) || !std::isfinite(shape.thickness) ||
      !std::isfinite(shape.cornerRadius) || !(w > 0.0f) || !(h > 0.0f)) {
    return;
  }
  const BoxTransform transform = TransformFor(shape.box, shape.rotation);
  const Color32 color = Color32::FromColor(shape.color);

  float thickness = shape.thickness;
  // A ring without a thickness is one output pixel wide, whatever the letterbox scale; other kinds
  // without one are filled.
  if (shape.kind == ShapeKind::Ring && !(thickness > 0.0f)) thickness = 1.0f / letterbox_.scale;
  // Once the two sides of the border meet across the shorter side no hole is left, so the shape is
  // filled.
  const bool filled = !(thickness > 0.0f) || thickness * 2.0f >= std::min(w, h);

  int resolution = 1;
  switch (shape.kind) {
    case ShapeKind::Rectangle: break;
    case ShapeKind::RoundedRectangle:
      // A quarter of the circle's steps, plus one for the end point: 48 points round a full circle
      // make 12 steps and 13 points per corner.
      resolution = CurvePoints(std::min(shape.cornerRadius, std::min(w, h) * 0.5f)) / 4 + 1;
      break;
    case ShapeKind::Circle:
    case ShapeKind::Ring: resolution = CurvePoints(std::max(w, h) * 0.5f); break;
  }

  Contour(shape, 0.0f, resolution, outer_);
  const uint32_t base = Base();
  const auto count = static_cast<uint32_t>(outer_.size());
  if (filled) {
    // A corner with no radius repeats its point; once is enough to cut the outline.
    for (const Vec2 p : outer_) {
      const Vec2 at = ClampToLimit(transform.Apply(p));
      // The first test keeps the shape's first point from being compared with the last vertex of
      // an earlier shape.
      if (Base() == base || !(vertices_.back().position == at)) Push(at, color);
    }
    // The outline is closed, so its last point can also repeat its first. The count is taken
    // afresh below because of the points dropped.
    if (Base() - base > 1 && vertices_[base].position == vertices_.back().position) vertices_.pop_back();
    ConvexBands(base, Base() - base);
    return;
  }
  // The same resolution gives both outlines equally many points. Repeats are kept here, since
  // dropping one would break the pairing of outer vertex 2i with inner vertex 2i + 1.
  Contour(shape, thickness, resolution, inner_);
  for (uint32_t i = 0; i < count; ++i) {
    Push(ClampToLimit(transform.Apply(outer_[i])), color);
    Push(ClampToLimit(transform.Apply(inner_[i])), color);
  }
  for (uint32_t i = 0; i < count; ++i) {
    const uint32_t next = (i + 1) % count;
    Triangle(base + 2 * i, base + 2 * next, base + 2 * i + 1);
    Triangle(base + 2 * i + 1, base + 2 * next, base + 2 * next + 1);
  }
}

// Positions, texture coordinates and colours share one corner order, clockwise from the top left,
// and the two triangles meet along the diagonal from corner 0 to corner 2.
void Tessellator::Quad(const Rect& box, const BoxRotation& rotation, const Rect& uv, const Color (&corners)[4]) {
  if (!Finite(box) || !Finite(rotation) || !Finite(uv)) return;
  const BoxTransform transform = TransformFor(box, rotation);
  const Vec2 local[4] = {{0, 0}, {box.width, 0}, {box.width, box.height}, {0, box.height}};
  const Vec2 uvs[4] = {{uv.XMin(), uv.YMin()}, {uv.XMax(), uv.YMin()}, {uv.XMax(), uv.YMax()}, {uv.XMin(), uv.YMax()}};
  const uint32_t base = Base();
  for (int i = 0; i < 4; ++i) Push(ClampToLimit(transform.Apply(local[i])), Color32::FromColor(corners[i]), uvs[i]);
  Triangle(base, base + 1, base + 2);
  Triangle(base, base + 2, base + 3);
}

// Lays a 4 by 4 grid of vertices over the box and fills its nine cells. Unusable borders count as
// 0 and a non-finite border scale as 1; the texture size must be positive because the borders are
// divided by it.
void Tessellator::Sliced(const SlicedQuadCommand& sliced, Vec2 textureSize) {
  const Rect& box = sliced.box;
  if (!Finite(box) || !Finite(sliced.rotation) || !(textureSize.x > 0.0f) || !(textureSize.y > 0.0f)) return;
  const Edges& border = sliced.border;
  const float scale = std::isfinite(sliced.borderScale) ? std::max(sliced.borderScale, 0.0f) : 1.0f;
  auto clampBorder = [](float v) { return std::isfinite(v) ? std::max(v, 0.0f) : 0.0f; };
  float left = clampBorder(border.left) * scale, right = clampBorder(border.right) * scale;
  float top = clampBorder(border.top) * scale, bottom = clampBorder(border.bottom) * scale;
  // A box narrower than its borders shrinks the borders in proportion instead of folding over.
  if (left + right > box.width && left + right > 0.0f) {
    // Borders of 20 and 40 in a box 30 wide shrink by 0.5 to 10 and 20, leaving a middle column of
    // no width.
    const float shrink = std::max(box.width, 0.0f) / (left + right);
    left *= shrink;
    right *= shrink;
  }
  if (top + bottom > box.height && top + bottom > 0.0f) {
    const float shrink = std::max(box.height, 0.0f) / (top + bottom);
    top *= shrink;
    bottom *= shrink;
  }
  const float xs[4] = {0.0f, left, box.width - right, box.width};
  const float ys[4] = {0.0f, top, box.height - bottom, box.height};
  // Texture coordinates use the borders before scaling or shrinking, so a corner shows the same
  // part of the texture at any drawn size: a border of 8 in a texture 32 wide ends at 0.25.
  const float us[4] = {0.0f, clampBorder(border.left) / textureSize.x, 1.0f - clampBorder(border.right) / textureSize.x, 1.0f};
  const float vs[4] = {0.0f, clampBorder(border.top) / textureSize.y, 1.0f - clampBorder(border.bottom) / textureSize.y, 1.0f};

  const BoxTransform transform = TransformFor(box, sliced.rotation);
  const Color32 tint = Color32::FromColor(sliced.tint);
  const uint32_t base = Base();
  for (int row = 0; row < 4; ++row) {
    for (int column = 0; column < 4; ++column) {
      Push(ClampToLimit(transform.Apply({xs[column], ys[row]})), tint, {us[column], vs[row]});
    }
  }
  for (uint32_t row = 0; row < 3; ++row) {
    for (uint32_t column = 0; column < 3; ++column) {
      if (row == 1 && column == 1 && !sliced.fillCenter) continue;
      // Rows hold four vertices, so +1 is the corner to the right, +4 the one below and +5 the one
      // diagonally across.
      const uint32_t topLeft = base + row * 4 + column;
      Triangle(topLeft, topLeft + 1, topLeft + 5);
      Triangle(topLeft, topLeft + 5, topLeft + 4);
    }
  }
}

// Points are converted to output pixels first, so joints and the minimum width are worked out on
// the output's scale. Nothing is pushed until all points have passed, so a non-finite one leaves
// the buffers untouched.
void Tessellator::LineStrip(std::span<const Vec2> points, float width, Color color, bool closed) {
  if (!std::isfinite(width)) return;
  line_.clear();
  for (const Vec2 p : points) {
    if (!Finite(p)) return;
    const Vec2 output = letterbox_.ToOutput(p);
    // Repeated points have no direction to build a joint from.
    if (line_.empty() || Vec2::Distance(line_.back(), output) > 1e-3f) line_.push_back(output);
  }
  // A closed line whose last point repeats its first would have a closing segment without a
  // direction.
  if (closed && line_.size() > 2 && Vec2::Distance(line_.back(), line_.front()) <= 1e-3f) line_.pop_back();
  const size_t n = line_.size();
  if (n < 2) return;
  // Closing a line of two points would only draw the same segment back again.
  closed = closed && n > 2;

  // Thin lines are widened to at least one output pixel.
  const float halfWidth = std::max(width * letterbox_.scale, 1.0f) * 0.5f;
  const Color32 color32 = Color32::FromColor(color);
  const uint32_t base = Base();
  for (size_t i = 0; i < n; ++i) {
    const bool hasPrevious = closed || i > 0;
    const bool hasNext = closed || i + 1 < n;
    const Vec2 before = hasPrevious ? Perpendicular((line_[i] - line_[(i + n - 1) % n]).Normalized()) : Vec2{};
    const Vec2 after = hasNext ? Perpendicular((line_[(i + 1) % n] - line_[i]).Normalized()) : Vec2{};
    // The ends of an open line are cut square to their only segment. The same offset serves an
    // exact reversal, where the two perpendiculars cancel and give no miter.
    Vec2 offset = (hasPrevious ? before : after) * halfWidth;
    if (hasPrevious && hasNext) {
      // The miter halves the angle between the two perpendiculars. At a right-angled turn its dot
      // product with either is about 0.71, so a half width of 2 gives an offset of about 2.83 and
      // both segments keep their full width.
      const Vec2 miter = (before + after).Normalized();
      if (miter.SqrMagnitude() > 0.0f) {
        // The miter grows as the joint sharpens; capped at twice the half width so a
        // hairpin turn does not throw a spike across the screen.
        offset = miter * (halfWidth / std::max(Vec2::Dot(miter, after), 0.5f));
      }
    }
    Push(ClampToLimit(line_[i] + offset), color32);
    Push(ClampToLimit(line_[i] - offset), color32);
  }
  const size_t segments = closed ? n : n - 1;
  for (size_t i = 0; i < segments; ++i) {
    const auto a = base + static_cast<uint32_t>(2 * i);
    // The modulo leads the last segment of a closed line back to the first pair of vertices.
    const auto b = base + static_cast<uint32_t>(2 * ((i + 1) % n));
    Triangle(a, b, a + 1);
    Triangle(a + 1, b, b + 1);
  }
}

// All checks come before the first Push, so a rejected mesh leaves both buffers as they were.
// Positions pass through the letterbox but take no rotation.
bool Tessellator::Mesh(std::span<const MeshVertex> vertices, std::span<const uint32_t> indices) {
  for (const uint32_t index : indices) {
    if (index >= vertices.size()) return false;
  }
  for (const MeshVertex& v : vertices) {
    if (!Finite(v.position) || !Finite(v.uv)) return false;
  }
  const uint32_t base = Base();
  for (const MeshVertex& v : vertices) Push(ClampToLimit(letterbox_.ToOutput(v.position)), v.color, v.uv);
  // Integer division drops the leftovers: 7 indices give 6, two whole triangles.
  const size_t whole = indices.size() / 3 * 3;
  for (size_t i = 0; i < whole; ++i) indices_.push_back(base + indices[i]);
  return true;
}

}  // namespace host
