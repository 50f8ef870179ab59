/*
 * Gizmos pass through one shared record: Run clears it and lets components fill it, Segments turns
 * it into world-space lines, and GizmoRenderer projects those onto the canvas. Segments reads
 * whatever the record holds, so Run has to come first. The selection lives in a single static
 * reference, shared by every scene.
 */
#include "host/render/gizmo_renderer.h"

#include <array>
#include <cmath>

#include "host/device/application.h"
#include "host/math/scalar.h"
#include "host/scene/ref.h"
#include "host/scene/scene.h"

namespace host {

namespace {

Ref<SceneObject>& SelectionSlot() {
  static Ref<SceneObject> selection;
  return selection;
}

constexpr int kCircleSegments = 32;

// The two axis indices choose the circle's plane, 0 and 1 giving x and y. Offsets are added before
// the matrix is applied, so a non-uniform scale yields an ellipse.
void AddCircle(std::vector<GizmoPass::Segment>& out, const Gizmos::WireSphere& s, int axisA, int axisB) {
  Vec3 previous;
  // Runs one past the segment count: 33 points make 32 segments, the last one closing the loop.
  // Step 8 is a quarter turn, at full radius along axisB.
  for (int i = 0; i <= kCircleSegments; ++i) {
    const float angle = static_cast<float>(i) * (2.0f * Scalar::kPi / kCircleSegments);
    float offset[3] = {0, 0, 0};
    offset[axisA] = std::cos(angle) * s.radius;
    offset[axisB] = std::sin(angle) * s.radius;
    const Vec3 point = s.matrix.MultiplyPoint3x4(s.center + Vec3{offset[0], offset[1], offset[2]});
    if (i > 0) out.push_back({previous, point, s.color});
    previous = point;
  }
}

using Face = std::array<Vec3, 4>;

// Corners go round in a fixed turn, which AddBox relies on to join corner i of one face to corner
// i of the other.
Face Rectangle(Vec3 center, float halfWidth, float halfHeight, float z) {
  return {Vec3{center.x - halfWidth, center.y - halfHeight, center.z + z},
          Vec3{center.x + halfWidth, center.y - halfHeight, center.z + z},
          Vec3{center.x + halfWidth, center.y + halfHeight, center.z + z},
          Vec3{center.x - halfWidth, center.y + halfHeight, center.z + z}};
}

// The edges of two faces in the same turn and the four edges joining them.
void AddBox(std::vector<GizmoPass::Segment>& out, const Mat4& m, const Face& nearFace, const Face& farFace,
            Color color) {
  for (size_t i = 0; i < 4; ++i) {
    // Wraps from corner 3 to corner 0, closing both faces; four passes of three edges give the
    // twelve.
    const size_t next = (i + 1) % 4;
    out.push_back({m.MultiplyPoint3x4(nearFace[i]), m.MultiplyPoint3x4(nearFace[next]), color});
    out.push_back({m.MultiplyPoint3x4(farFace[i]), m.MultiplyPoint3x4(farFace[next]), color});
    out.push_back({m.MultiplyPoint3x4(nearFace[i]), m.MultiplyPoint3x4(farFace[i]), color});
  }
}

}  // namespace

void GizmoPass::SetSelection(SceneObject* selected) { SelectionSlot() = selected; }
SceneObject* GizmoPass::Selection() { return SelectionSlot().Get(); }

void GizmoPass::Run(const Scene& scene) {
  Gizmos::Clear();
  // Only compared by address below, never dereferenced, so a drawing may destroy the selected
  // object during the pass.
  const SceneObject* selected = Selection();
  // A drawing may destroy itself or others at once: the walk keeps their memory and asks
  // each one's life before calling it.
  Scene::WalkScope walk(scene);
  for (GizmoDrawing* drawing : scene.FindAllActive<GizmoDrawing>()) {
    // GizmoDrawing is not itself a Component, so this casts across to the sibling base and relies
    // on the two being mixed together.
    const auto* component = dynamic_cast<const Component*>(drawing);
    if (!component->Life().Alive() || component->IsBeingDestroyed() || !component->Enabled()) continue;
    // Settled before OnDrawGizmos, since that call may destroy the component.
    const bool isSelected = selected != nullptr && &component->Object() == selected;
    drawing->OnDrawGizmos();
    if (isSelected && component->Life().Alive()) drawing->OnDrawGizmosSelected();
  }
}

std::vector<GizmoPass::Segment> GizmoPass::Segments() {
  std::vector<Segment> out;
  for (const auto& line : Gizmos::Lines()) out.push_back({line.from, line.to, line.color});
  for (const auto& sphere : Gizmos::Spheres()) {
    AddCircle(out, sphere, 0, 1);
    AddCircle(out, sphere, 0, 2);
    AddCircle(out, sphere, 1, 2);
  }
  for (const auto& cube : Gizmos::Cubes()) {
    const Vec3 h = cube.size * 0.5f;
    AddBox(out, cube.matrix, Rectangle(cube.center, h.x, h.y, -h.z), Rectangle(cube.center, h.x, h.y, h.z), cube.color);
  }
  for (const auto& f : Gizmos::Frustums()) {
    // Half the height per unit of distance. With a fov of 90 and an aspect of 2, the face at range
    // 10 has half height 10 and half width 20.
    const float tangent = std::tan(f.fov * 0.5f * Scalar::kDeg2Rad);
    AddBox(out, f.matrix, Rectangle(f.center, tangent * f.minRange * f.aspect, tangent * f.minRange, f.minRange),
           Rectangle(f.center, tangent * f.maxRange * f.aspect, tangent * f.maxRange, f.maxRange), f.color);
  }
  return out;
}

void GizmoRenderer::Render(const WorldView& view, DrawList& list, RenderScratch& scratch) const {
  // Leaving before Run means other builds call no drawing code from here.
  if (!Application::IsDevelopmentBuild()) return;
  GizmoPass::Run(GetScene());
  for (const GizmoPass::Segment& segment : GizmoPass::Segments()) {
    // The buffer is shared scratch space, so it is emptied for each segment; otherwise separate
    // segments would join into one strip.
    scratch.points.clear();
    scratch.points.push_back(view.ToCanvas(segment.a));
    scratch.points.push_back(view.ToCanvas(segment.b));
    list.AddLineStrip(scratch.points, lineWidth_, segment.color);
  }
}

}  // namespace host
