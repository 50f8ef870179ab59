#pragma once

#include <span>
#include <vector>

#include "host/backend/draw_list.h"
#include "host/backend/letterbox.h"

namespace host {

// Turns draw commands into triangles in output pixels, appended to a vertex and an index
// buffer that the caller submits and clears. Independent of any renderer, so the geometry
// can be checked on its own.
class Tessellator {
 public:
  Tessellator(std::vector<MeshVertex>& vertices, std::vector<uint32_t>& indices)
      : vertices_(vertices), indices_(indices) {}

  void SetLetterbox(const Letterbox& letterbox) { letterbox_ = letterbox; }
  const Letterbox& GetLetterbox() const { return letterbox_; }

  void Shape(const ShapeCommand& shape);
  // Corner colours in the order top-left, top-right, bottom-right, bottom-left.
  void Quad(const Rect& box, const BoxRotation& rotation, const Rect& uv, const Color (&corners)[4]);
  void Sliced(const SlicedQuadCommand& sliced, Vec2 textureSize);
  void LineStrip(std::span<const Vec2> points, float width, Color color, bool closed);
  // False, with nothing added, when an index points past the vertices; a trailing partial
  // triangle is dropped.
  bool Mesh(std::span<const MeshVertex> vertices, std::span<const uint32_t> indices);

 private:
  // Maps a point given relative to a box's top-left corner to output pixels.
  struct BoxTransform {
    Vec2 origin;
    Vec2 pivot;
    float cosine = 1.0f;
    float sine = 0.0f;
    Letterbox letterbox;
    Vec2 Apply(Vec2 local) const;
  };
  BoxTransform TransformFor(const Rect& box, const BoxRotation& rotation) const;
  uint32_t Base() const { return static_cast<uint32_t>(vertices_.size()); }
  void Push(Vec2 position, Color32 color, Vec2 uv = {}) { vertices_.push_back({position, color, uv}); }
  void Triangle(uint32_t a, uint32_t b, uint32_t c);
  // Fills the convex outline held by the `count` vertices from `base`.
  void ConvexBands(uint32_t base, uint32_t count);
  // Redraws the last two triangles as four when they make an upright rectangle and both
  // belong to the shape whose indices begin at `shapeFirstIndex`.
  void SplitAlignedRectangle(size_t shapeFirstIndex);
  // The outline of a rounded box shrunk by `inset`, clockwise from the top-left corner, with
  // a fixed number of points per corner so two outlines of one shape pair up point by point.
  void Contour(const ShapeCommand& shape, float inset, int pointsPerCorner, std::vector<Vec2>& out) const;
  int CurvePoints(float radius) const;

  std::vector<MeshVertex>& vertices_;
  std::vector<uint32_t>& indices_;
  Letterbox letterbox_;
  std::vector<Vec2> outer_;
  std::vector<Vec2> inner_;
  std::vector<Vec2> line_;
};

}  // namespace host
