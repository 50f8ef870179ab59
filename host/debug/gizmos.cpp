/*
 * Records debug shapes in function-local statics and hands the records back by reference. A gizmo
 * takes the colour and matrix current when it is drawn, so SetColor and SetMatrix affect later
 * shapes only. Rays and dashed lines come down to DrawLine, the one place where points are mapped
 * by the matrix. Debug lines and the editor flags live in statics of their own, which
 * Gizmos::Clear doesn't touch.
 */
#include "host/debug/gizmos.h"

#include <cmath>
#include <cstdint>

namespace host {
namespace {

struct GizmoRecord {
  Color color = Color::White();
  std::vector<Gizmos::Line> lines;
  std::vector<Gizmos::WireSphere> spheres;
  std::vector<Gizmos::WireCube> cubes;
  std::vector<Gizmos::Frustum> frustums;
  Mat4 matrix = Mat4::Identity();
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
void Gizmos::DrawLine(Vec3 from, Vec3 to) {
  GizmoRecord& r = Record();
  r.lines.push_back({r.matrix.MultiplyPoint3x4(from), r.matrix.MultiplyPoint3x4(to), r.color});
}
void Gizmos::DrawWireSphere(Vec3 center, float radius) {
  Record().spheres.push_back({center, radius, Record().color, Record().matrix});
}
void Gizmos::DrawWireCube(Vec3 center, Vec3 size) {
  Record().cubes.push_back({center, size, Record().color, Record().matrix});
}
void Gizmos::DrawRay(Vec3 from, Vec3 direction) { DrawLine(from, from + direction); }
void Gizmos::DrawDashedLine(Vec3 from, Vec3 to, float dashLength, float gapLength) {
  const float distance = Vec3::Distance(from, to);
  if (distance < dashLength) {
    DrawLine(from, to);
    return;
  }
  // A dash of 0 or less would never reach the end.
  if (!(dashLength > 0.0f)) return;
  // Rounding the count up shortens the dash: a distance of 10 with dashLength 3 gives ceil(3.33) =
  // 4, so each dash is 2.5 long.
  const float dash = distance / std::ceil(distance / dashLength);
  const Vec3 dir = (to - from).Normalized();
  // A gap of 0 takes the requested dash length, not the shortened one: 3 in the example above,
  // which makes the step 5.5.
  const float gap = gapLength == 0.0f ? dashLength : gapLength;
  // A negative gap as long as the dash or longer would give a step that never moves forward. The
  // negated test also turns away NaN.
  if (distance - dash < 0.0f || !(dash + gap > 0.0f)) return;
  // Counted first and placed by multiplication: a running float sum stops advancing once
  // the step falls below the precision of a long line, and drifts well before that.
  const double step = static_cast<double>(dash) + static_cast<double>(gap);
  // The furthest point where a whole dash can still start. In the example it is 7.5, and floor(7.5
  // / 5.5) = 1 step.
  const double last = static_cast<double>(distance) - static_cast<double>(dash);
  const double steps = std::floor(last / step);
  // Past this many the dashes are finer than any screen shows them, and recording each
  // would take memory without end: the line is drawn whole instead.
  constexpr double kMostDashes = 65536.0;
  // This bound also keeps the conversion to an integer below in range.
  if (!(steps < kMostDashes)) {
    DrawLine(from, to);
    return;
  }
  // One more than the steps, since the first dash starts at distance 0. The example draws two,
  // from 0 to 2.5 and from 5.5 to 8.
  const auto count = static_cast<uint64_t>(steps) + 1;
  for (uint64_t i = 0; i < count; ++i) {
    const auto start = static_cast<float>(static_cast<double>(i) * step);
    DrawLine(from + dir * start, from + dir * (start + dash));
  }
}
void Gizmos::DrawFrustum(Vec3 center, float fov, float maxRange, float minRange, float aspect) {
  Record().frustums.push_back({center, fov, maxRange, minRange, aspect, Record().color, Record().matrix});
}
const Mat4& Gizmos::Matrix() { return Record().matrix; }
void Gizmos::SetMatrix(const Mat4& matrix) { Record().matrix = matrix; }
const std::vector<Gizmos::Frustum>& Gizmos::Frustums() { return Record().frustums; }
const std::vector<Gizmos::Line>& Gizmos::Lines() { return Record().lines; }
const std::vector<Gizmos::WireSphere>& Gizmos::Spheres() { return Record().spheres; }
const std::vector<Gizmos::WireCube>& Gizmos::Cubes() { return Record().cubes; }
// Assigning a fresh record empties the vectors in place: references from Lines() and the other
// getters stay valid but now see empty lists.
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
