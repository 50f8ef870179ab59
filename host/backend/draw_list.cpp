#include "host/backend/draw_list.h"

namespace host {

namespace {

template <typename T>
PoolRange Append(std::vector<T>& pool, std::span<const T> items) {
  const PoolRange range{static_cast<uint32_t>(pool.size()), static_cast<uint32_t>(items.size())};
  pool.insert(pool.end(), items.begin(), items.end());
  return range;
}

template <typename T>
std::span<const T> Slice(const std::vector<T>& pool, PoolRange range) {
  if (range.offset > pool.size() || range.count > pool.size() - range.offset) return {};
  return std::span<const T>(pool).subspan(range.offset, range.count);
}

}  // namespace

void DrawList::Reset(Vec2 canvasSize, Color clearColor) {
  canvasSize_ = canvasSize;
  clearColor_ = clearColor;
  commands_.clear();
  chars_.clear();
  vertices_.clear();
  indices_.clear();
  points_.clear();
}

PoolRange DrawList::AddString(std::string_view text) {
  const PoolRange range{static_cast<uint32_t>(chars_.size()), static_cast<uint32_t>(text.size())};
  chars_.append(text);
  return range;
}

PoolRange DrawList::AddVertices(std::span<const MeshVertex> vertices) { return Append(vertices_, vertices); }
PoolRange DrawList::AddIndices(std::span<const uint32_t> indices) { return Append(indices_, indices); }
PoolRange DrawList::AddPoints(std::span<const Vec2> points) { return Append(points_, points); }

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
  if (range.offset > chars_.size() || range.count > chars_.size() - range.offset) return {};
  return std::string_view(chars_).substr(range.offset, range.count);
}

std::span<const MeshVertex> DrawList::Vertices(PoolRange range) const { return Slice(vertices_, range); }
std::span<const uint32_t> DrawList::Indices(PoolRange range) const { return Slice(indices_, range); }
std::span<const Vec2> DrawList::Points(PoolRange range) const { return Slice(points_, range); }

}  // namespace host
