#pragma once

#include <cstdint>
#include <span>
#include <limits>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "host/math/color.h"
#include "host/math/rect.h"
#include "host/math/vec2.h"

namespace host {

// One frame's drawing, independent of the back end that draws it.
//
// Every position is in screen pixels of the logical canvas the list carries: origin at the
// top-left corner, x to the right, y DOWN. Whoever fills the list converts world and UI
// coordinates; the back end only scales the canvas to its output.
//
// Commands draw in list order. Variable-length data (texture names, text, mesh vertices,
// line points) lives in pools owned by the list and commands refer to it by range, so the
// commands are trivially copyable and a list cleared and refilled every frame stops
// allocating once its pools have grown to the frame's size.

// A slice of one of the list's pools.
struct PoolRange {
  uint32_t offset = 0;
  uint32_t count = 0;
  constexpr bool Empty() const { return count == 0; }
};

// Rotation shared by the box-shaped commands: degrees, positive turns counter-clockwise as
// seen on screen (the way a positive z rotation turns in the scene), around the pivot. The
// pivot is a fraction of the box measured from its top-left corner.
struct BoxRotation {
  float degrees = 0.0f;
  Vec2 pivot{0.5f, 0.5f};
};

enum class ShapeKind : uint8_t {
  Rectangle,
  RoundedRectangle,
  Circle,  // the ellipse inscribed in the box: a circle when the box is square
  Ring,    // a circle's band, `thickness` wide, inside the box's edge
};

enum class BlendMode : uint8_t { Alpha, Additive };

struct ShapeCommand {
  ShapeKind kind = ShapeKind::Rectangle;
  Rect box;
  Color color = Color::White();
  BoxRotation rotation;
  float cornerRadius = 0.0f;  // rounded rectangles; clamped to half the shorter side
  // 0 fills the shape; otherwise only an outline this many canvas pixels wide, inside the
  // edge, is drawn. A ring with no thickness is one output pixel wide, so it never vanishes.
  float thickness = 0.0f;
};

// A texture drawn into a box. Textures are named as in assets/ ("ui/button" finds
// assets/ui/button.png); a texture that cannot be loaded draws nothing.
struct TexturedQuadCommand {
  PoolRange texture;  // characters in the list's text pool
  Rect box;
  Rect uv{0.0f, 0.0f, 1.0f, 1.0f};  // fractions of the texture from its top-left; a negative size flips
  Color tint = Color::White();
  BoxRotation rotation;
  BlendMode blend = BlendMode::Alpha;
};

// Left, top, right and bottom widths of a frame.
struct Edges {
  float left = 0.0f;
  float top = 0.0f;
  float right = 0.0f;
  float bottom = 0.0f;
};

// A nine-patch: the corners keep their size, the edges stretch along one axis, the centre
// along both.
struct SlicedQuadCommand {
  PoolRange texture;
  Rect box;
  Edges border;              // in texture pixels
  float borderScale = 1.0f;  // screen pixels per texture pixel of the border
  Color tint = Color::White();
  BoxRotation rotation;
  bool fillCenter = true;
};

// A box shaded from one colour at its top edge to another at its bottom edge.
struct GradientQuadCommand {
  Rect box;
  Color top = Color::White();
  Color bottom = Color::Black();
  BoxRotation rotation;
};

enum class TextAlign : uint8_t { Start, Center, End };

struct TextCommand {
  PoolRange text;  // UTF-8, characters in the list's text pool
  Rect box;        // the text is aligned inside this box
  float fontSize = 32.0f;  // pixels of the canvas
  // With fit, a text too wide or too tall for its box is drawn smaller, down to this
  // size (infinite: never smaller); without, it may overflow its box.
  bool fit = false;
  float minFontSize = std::numeric_limits<float>::infinity();
  Color color = Color::White();
  TextAlign horizontal = TextAlign::Start;
  TextAlign vertical = TextAlign::Start;
  bool bold = false;
  bool wrap = false;  // break lines between words to stay within the box's width
  // The picture (a texture name in the text pool) drawn where the text's "<sprite=0>"
  // mark-up stands, tinted like the glyphs; empty: the tag is left out.
  PoolRange inlinePicture;
  BoxRotation rotation;
};

struct MeshVertex {
  Vec2 position;
  Color32 color;
  Vec2 uv;  // only read when the mesh is textured
};

// Triangles over the list's vertex pool; indices are relative to the command's first vertex.
struct MeshCommand {
  PoolRange vertices;
  PoolRange indices;
  PoolRange texture;  // empty for an untextured mesh
  BlendMode blend = BlendMode::Alpha;
};

// Connected segments through points of the list's point pool.
struct LineStripCommand {
  PoolRange points;
  float width = 1.0f;
  Color color = Color::White();
  bool closed = false;  // also joins the last point to the first
};

// Nested clips intersect; a pop without a push is ignored.
struct PushClipCommand {
  Rect rect;
};
struct PopClipCommand {};

using DrawCommand = std::variant<ShapeCommand, TexturedQuadCommand, SlicedQuadCommand,
                                 GradientQuadCommand, TextCommand, MeshCommand, LineStripCommand,
                                 PushClipCommand, PopClipCommand>;

class DrawList {
 public:
  static constexpr Vec2 kReferenceCanvas{1080.0f, 1920.0f};

  // Starts a new frame: drops the commands and pool contents, keeps their capacity.
  void Reset(Vec2 canvasSize = kReferenceCanvas, Color clearColor = Color::Black());

  Vec2 CanvasSize() const { return canvasSize_; }
  Color ClearColor() const { return clearColor_; }
  void SetClearColor(Color color) { clearColor_ = color; }

  void Add(const DrawCommand& command) { commands_.push_back(command); }

  // Pool appends; the returned range goes into a command.
  PoolRange AddString(std::string_view text);
  PoolRange AddVertices(std::span<const MeshVertex> vertices);
  PoolRange AddIndices(std::span<const uint32_t> indices);
  PoolRange AddPoints(std::span<const Vec2> points);

  // Shorthands for the commands that carry a name or text.
  void AddText(std::string_view text, TextCommand command);
  void AddTexturedQuad(std::string_view texture, TexturedQuadCommand command);
  void AddSlicedQuad(std::string_view texture, SlicedQuadCommand command);
  // Appends the vertices and indices and the command drawing them.
  void AddMesh(std::span<const MeshVertex> vertices, std::span<const uint32_t> indices,
               std::string_view texture = {}, BlendMode blend = BlendMode::Alpha);
  void AddLineStrip(std::span<const Vec2> points, float width, Color color, bool closed = false);
  void PushClip(Rect rect) { commands_.push_back(PushClipCommand{rect}); }
  void PopClip() { commands_.push_back(PopClipCommand{}); }

  const std::vector<DrawCommand>& Commands() const { return commands_; }
  bool Empty() const { return commands_.empty(); }

  // Pool reads. A range reaching past its pool reads as empty, so a malformed command draws
  // nothing instead of reading out of bounds.
  std::string_view String(PoolRange range) const;
  std::span<const MeshVertex> Vertices(PoolRange range) const;
  std::span<const uint32_t> Indices(PoolRange range) const;
  std::span<const Vec2> Points(PoolRange range) const;

 private:
  Vec2 canvasSize_ = kReferenceCanvas;
  Color clearColor_ = Color::Black();
  std::vector<DrawCommand> commands_;
  std::string chars_;
  std::vector<MeshVertex> vertices_;
  std::vector<uint32_t> indices_;
  std::vector<Vec2> points_;
};

// How many leading commands of the two lists draw exactly the same thing: the same values
// bit for bit, with the same pool contents, on canvases of one size and clear colour. A
// back end that kept what such a beginning drew need not draw it again.
size_t SameLeadingCommands(const DrawList& a, const DrawList& b);

}  // namespace host
