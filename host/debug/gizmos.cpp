#include "host/debug/gizmos.h"

namespace host {
namespace {

struct GizmoRecord {
  Color color = Color::White();
  std::vector<Gizmos::Line> lines;
  std::vector<Gizmos::WireSphere> spheres;
  std::vector<Gizmos::WireCube> cubes;
};

GizmoRecord& Record() {
  static GizmoRecord record;
  return record;
}

std::vector<DebugDraw::Line>& DebugLines() {
  static std::vector<DebugDraw::Line> lines;
  return lines;
}

struct Editor {
  bool isEditor = false;
  bool isPlaying = true;
};

Editor& EditorFlags() {
  static Editor editor;
  return editor;
}

}  // namespace

Color Gizmos::GetColor() { return Record().color; }
void Gizmos::SetColor(Color color) { Record().color = color; }
void Gizmos::DrawLine(Vec3 from, Vec3 to) { Record().lines.push_back({from, to, Record().color}); }
void Gizmos::DrawWireSphere(Vec3 center, float radius) { Record().spheres.push_back({center, radius, Record().color}); }
void Gizmos::DrawWireCube(Vec3 center, Vec3 size) { Record().cubes.push_back({center, size, Record().color}); }
const std::vector<Gizmos::Line>& Gizmos::Lines() { return Record().lines; }
const std::vector<Gizmos::WireSphere>& Gizmos::Spheres() { return Record().spheres; }
const std::vector<Gizmos::WireCube>& Gizmos::Cubes() { return Record().cubes; }
void Gizmos::Clear() { Record() = GizmoRecord{}; }

void DebugDraw::DrawLine(Vec3 start, Vec3 end, Color color, float duration, bool depthTest) {
  DebugLines().push_back({start, end, color, duration, depthTest});
}
const std::vector<DebugDraw::Line>& DebugDraw::Lines() { return DebugLines(); }
void DebugDraw::Clear() { DebugLines().clear(); }

bool EditorState::IsEditor() { return EditorFlags().isEditor; }
bool EditorState::IsPlaying() { return EditorFlags().isPlaying; }
void EditorState::Set(bool isEditor, bool isPlaying) { EditorFlags() = {isEditor, isPlaying}; }

}  // namespace host
