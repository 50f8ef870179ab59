/*
 * Stores one frame's commands with the pools they refer to, and compares two frames command by
 * command. The Add helpers put text or geometry into a pool first and write the returned range
 * into the command; a reader hands that range back to String, Vertices, Indices or Points of the
 * same list. SameLeadingCommands walks two lists in step and lets Sameness resolve each range in
 * its own list, so equal contents match even when they lie at different offsets.
 */
#include "host/backend/draw_list.h"

#include <bit>
#include <cstring>

namespace host {

namespace {

template <typename T>
PoolRange Append(std::vector<T>& pool, std::span<const T> items) {
  // Taken before the insert, while the pool's size is still the offset of the first new item: 3
  // items added to a pool of 4 give offset 4, count 3. Being offsets and not pointers, ranges stay
  // good when the pool reallocates.
  const PoolRange range{static_cast<uint32_t>(pool.size()), static_cast<uint32_t>(items.size())};
  pool.insert(pool.end(), items.begin(), items.end());
  return range;
}

template <typename T>
std::span<const T> Slice(const std::vector<T>& pool, PoolRange range) {
  // The offset is checked first so that the subtraction cannot wrap. Adding offset and count
  // instead could: offset 8 with count 4294967290 comes to 2 in 32 bits and would pass for a pool
  // of 10. An offset equal to the pool's size is fine with count 0.
  if (range.offset > pool.size() || range.count > pool.size() - range.offset) return {};
  return std::span<const T>(pool).subspan(range.offset, range.count);
}

}  // namespace

// Commands and pools are emptied together because a range means something only for the pools it
// was made from. Views and spans read from the list earlier must not be used after this.
void DrawList::Reset(Vec2 canvasSize, Color clearColor) {
  canvasSize_ = canvasSize;
  clearColor_ = clearColor;
  commands_.clear();
  chars_.clear();
  vertices_.clear();
  indices_.clear();
  points_.clear();
}

// Strings are stored back to back with no terminator between them, so a view read back must be
// used with its length.
PoolRange DrawList::AddString(std::string_view text) {
  const PoolRange range{static_cast<uint32_t>(chars_.size()), static_cast<uint32_t>(text.size())};
  chars_.append(text);
  return range;
}

PoolRange DrawList::AddVertices(std::span<const MeshVertex> vertices) { return Append(vertices_, vertices); }
PoolRange DrawList::AddIndices(std::span<const uint32_t> indices) { return Append(indices_, indices); }
PoolRange DrawList::AddPoints(std::span<const Vec2> points) { return Append(points_, points); }

// Overwrites whatever range the caller left in command.text. An inline picture's name is not added
// here; its range must already come from AddString on this list.
void DrawList::AddText(std::string_view text, TextCommand command) {
  command.text = AddString(text);
  Add(command);
}

void DrawList::AddTexturedQuad(std::string_view texture, TexturedQuadCommand command) {
  command.texture = AddString(texture);
  Add(command);
}

void DrawList::AddSlicedQuad(std::string_view texture, SlicedQuadCommand command) {
  command.texture = AddString(texture);
  Add(command);
}

// The indices are stored as given, without adding the pool offset: a triangle 0, 1, 2 keeps those
// numbers even when its vertices land at 4, 5 and 6 of the pool.
void DrawList::AddMesh(std::span<const MeshVertex> vertices, std::span<const uint32_t> indices,
                       std::string_view texture, BlendMode blend) {
  MeshCommand command;
  command.vertices = AddVertices(vertices);
  command.indices = AddIndices(indices);
  command.texture = AddString(texture);
  command.blend = blend;
  Add(command);
}

void DrawList::AddLineStrip(std::span<const Vec2> points, float width, Color color, bool closed) {
  Add(LineStripCommand{AddPoints(points), width, color, closed});
}

std::string_view DrawList::String(PoolRange range) const {
  // The same test as in Slice; without it substr would throw for an offset past the end.
  if (range.offset > chars_.size() || range.count > chars_.size() - range.offset) return {};
  return std::string_view(chars_).substr(range.offset, range.count);
}

std::span<const MeshVertex> DrawList::Vertices(PoolRange range) const { return Slice(vertices_, range); }
std::span<const uint32_t> DrawList::Indices(PoolRange range) const { return Slice(indices_, range); }
std::span<const Vec2> DrawList::Points(PoolRange range) const { return Slice(points_, range); }

namespace {

// Bit for bit: the maths types compare with a tolerance, and a frame drawn again must not.
bool Same(float x, float y) { return std::bit_cast<uint32_t>(x) == std::bit_cast<uint32_t>(y); }
// The overloads below come down to the float comparison above, so 0 and -0 count as different,
// while a NaN matches another with the same bits.
bool Same(Vec2 x, Vec2 y) { return Same(x.x, y.x) && Same(x.y, y.y); }
bool Same(const Rect& x, const Rect& y) {
  return Same(x.x, y.x) && Same(x.y, y.y) && Same(x.width, y.width) && Same(x.height, y.height);
}
bool Same(Color x, Color y) { return Same(x.r, y.r) && Same(x.g, y.g) && Same(x.b, y.b) && Same(x.a, y.a); }
bool Same(const BoxRotation& x, const BoxRotation& y) { return Same(x.degrees, y.degrees) && Same(x.pivot, y.pivot); }
bool Same(const Edges& x, const Edges& y) {
  return Same(x.left, y.left) && Same(x.top, y.top) && Same(x.right, y.right) && Same(x.bottom, y.bottom);
}
// Pool items have no padding, so they compare as bytes.
static_assert(sizeof(Vec2) == 2 * sizeof(float));
// A field added to MeshVertex, or padding between its fields, stops the build here, because
// SameItems would otherwise compare padding bytes of no fixed value.
static_assert(sizeof(MeshVertex) == 2 * sizeof(Vec2) + sizeof(Color32));
// Sizes are compared first, so memcmp stays within both spans. Empty spans skip it, as their data
// pointer may be null.
template <typename T>
bool SameItems(std::span<const T> x, std::span<const T> y) {
  return x.size() == y.size() && (x.empty() || std::memcmp(x.data(), y.data(), x.size_bytes()) == 0);
}

// Visitor for a pair of commands. The first argument must come from list a and the second from b,
// since their ranges are resolved in those lists.
struct Sameness {
  const DrawList& a;
  const DrawList& b;

  bool Text(PoolRange x, PoolRange y) const { return a.String(x) == b.String(y); }

  // A field added to a command has to be compared in its overload too, or frames differing only in
  // that field would count as the same.
  bool operator()(const ShapeCommand& x, const ShapeCommand& y) const {
    return x.kind == y.kind && Same(x.box, y.box) && Same(x.color, y.color) && Same(x.rotation, y.rotation) &&
           Same(x.cornerRadius, y.cornerRadius) && Same(x.thickness, y.thickness);
  }
  bool operator()(const TexturedQuadCommand& x, const TexturedQuadCommand& y) const {
    return Text(x.texture, y.texture) && Same(x.box, y.box) && Same(x.uv, y.uv) && Same(x.tint, y.tint) &&
           Same(x.rotation, y.rotation) && x.blend == y.blend;
  }
  bool operator()(const SlicedQuadCommand& x, const SlicedQuadCommand& y) const {
    return Text(x.texture, y.texture) && Same(x.box, y.box) && Same(x.border, y.border) &&
           Same(x.borderScale, y.borderScale) && Same(x.tint, y.tint) && Same(x.rotation, y.rotation) &&
           x.fillCenter == y.fillCenter;
  }
  bool operator()(const GradientQuadCommand& x, const GradientQuadCommand& y) const {
    return Same(x.box, y.box) && Same(x.top, y.top) && Same(x.bottom, y.bottom) && Same(x.rotation, y.rotation);
  }
  bool operator()(const TextCommand& x, const TextCommand& y) const {
    return Text(x.text, y.text) && Same(x.box, y.box) && Same(x.fontSize, y.fontSize) && Same(x.color, y.color) &&
           x.horizontal == y.horizontal && x.vertical == y.vertical && x.bold == y.bold && x.wrap == y.wrap &&
           x.fit == y.fit && Same(x.minFontSize, y.minFontSize) && Text(x.inlinePicture, y.inlinePicture) &&
           Same(x.rotation, y.rotation);
  }
  bool operator()(const MeshCommand& x, const MeshCommand& y) const {
    return SameItems(a.Vertices(x.vertices), b.Vertices(y.vertices)) &&
           SameItems(a.Indices(x.indices), b.Indices(y.indices)) && Text(x.texture, y.texture) && x.blend == y.blend;
  }
  bool operator()(const LineStripCommand& x, const LineStripCommand& y) const {
    return SameItems(a.Points(x.points), b.Points(y.points)) && Same(x.width, y.width) && Same(x.color, y.color) &&
           x.closed == y.closed;
  }
  bool operator()(const PushClipCommand& x, const PushClipCommand& y) const { return Same(x.rect, y.rect); }
  bool operator()(const PopClipCommand&, const PopClipCommand&) const { return true; }
  // Taken when the two commands are of different kinds, as the exact overloads above win for equal
  // ones. A new kind without its own overload also lands here and so never matches, which costs a
  // redraw but does not leave an outdated picture.
  template <class X, class Y>
  bool operator()(const X&, const Y&) const {
    return false;
  }
};

}  // namespace

size_t SameLeadingCommands(const DrawList& a, const DrawList& b) {
  // The canvas size and clear colour affect the whole frame, so with either changed not even the
  // first command can be kept.
  if (!Same(a.CanvasSize(), b.CanvasSize()) || !Same(a.ClearColor(), b.ClearColor())) return 0;
  const Sameness same{a, b};
  const auto& x = a.Commands();
  const auto& y = b.Commands();
  // Counting stops at the first difference or at the end of the shorter list: lists of 5 and 4
  // commands that first differ in their third give 2, even if later ones match again.
  size_t count = 0;
  while (count < x.size() && count < y.size() && std::visit(same, x[count], y[count])) ++count;
  return count;
}

}  // namespace host
