#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "host/backend/draw_list.h"
#include "host/math/bounds.h"
#include "host/math/color.h"
#include "host/math/vec2.h"
#include "host/math/vec3.h"
#include "host/render/renderer.h"

namespace host {

// Triangles in an object's local space. Colours, uvs and normals are per vertex and
// optional (white, (0, 0) and none when missing); uvs are fractions of the texture from
// its top-left corner, as the draw list reads them; indices are 32-bit, three per
// triangle. The bounds are the box around the vertices, as last set or recalculated.
struct Mesh {
  std::vector<Vec3> vertices;
  std::vector<Color32> colors;
  std::vector<Vec2> uv;
  std::vector<Vec3> normals;
  std::vector<uint32_t> indices;
  Bounds bounds;
  // Moves on with every SetVertices, so whoever keeps something made from the mesh can
  // tell that it changed.
  uint32_t revision = 0;

  // Every index names a vertex, the triangles are whole and the per-vertex lists match.
  bool IsValid() const;
  // The bounds become the box around the vertices (an empty box at the origin for none).
  void RecalculateBounds();
  // Replaces the vertices as an edit of the mesh: the bounds follow and the revision
  // moves on. Writing the fields directly changes neither.
  void SetVertices(std::vector<Vec3> newVertices);
  // A rectangle of the given size centred on the origin, uvs over the whole texture.
  static std::shared_ptr<Mesh> Quad(Vec2 size);
};

// Draws a mesh with a tint (the material's "_Color") and an optional texture.
class MeshRenderer : public Renderer {
 public:
  MeshRenderer() = default;
  explicit MeshRenderer(std::shared_ptr<Mesh> mesh) : mesh_(std::move(mesh)) {}

  const std::shared_ptr<Mesh>& GetMesh() const { return mesh_; }
  void SetMesh(std::shared_ptr<Mesh> mesh) { mesh_ = std::move(mesh); }
  Color GetColor() const { return color_; }
  void SetColor(Color color) { color_ = color; }
  const std::string& Texture() const { return texture_; }
  void SetTexture(std::string texture) { texture_ = std::move(texture); }
  BlendMode Blend() const { return blend_; }
  void SetBlend(BlendMode blend) { blend_ = blend; }
  // The texture's tiling: uvs are scaled, then offset, both measured from the texture's
  // bottom-left corner as a material's are; a tiled texture repeats.
  Vec2 TextureScale() const { return textureScale_; }
  void SetTextureScale(Vec2 scale) { textureScale_ = scale; }
  Vec2 TextureOffset() const { return textureOffset_; }
  void SetTextureOffset(Vec2 offset) { textureOffset_ = offset; }

  // A malformed mesh draws nothing and is reported once.
  void Render(const WorldView& view, DrawList& list, RenderScratch& scratch) const override;

 private:
  void RenderTiled(DrawList& list, RenderScratch& scratch) const;

  std::shared_ptr<Mesh> mesh_;
  Color color_ = Color::White();
  std::string texture_;
  BlendMode blend_ = BlendMode::Alpha;
  Vec2 textureScale_{1.0f, 1.0f};
  Vec2 textureOffset_{0.0f, 0.0f};
  mutable bool reportedInvalid_ = false;
};

}  // namespace host
