/*
 * Records wire shapes while a gizmo pass is open and expands them on request into world-space line
 * segments. The drawing calls end in Record, which stamps each shape with the colour and matrix in
 * force and drops it when no pass is open. RunGizmoPass opens the pass, lets the scene's gizmo
 * components draw, and closes it. The record outlives the pass until the next BeginPass, which is
 * why GizmoRenderer can read Segments afterwards. The selection sits in the same shared state, but
 * passes leave it alone.
 */
#include "host/render/gizmos.h"

#include <array>
#include <cmath>

#include "host/device/application.h"
#include "host/math/scalar.h"
#include "host/scene/scene.h"

namespace host {

namespace {

struct GizmoState {
  bool drawing = false;
  Color color = Color::White();
  Mat4 matrix = Mat4::Identity();
  std::vector<Gizmos::Primitive> recorded;
  Ref<SceneObject> selection;
};

// Constructed on the first call, so gizmo calls made during static initialisation elsewhere still
// find it ready.
GizmoState& State() {
  static GizmoState state;
  return state;
}

// The colour and matrix are overwritten here, so callers fill in only the geometry. Being copies,
// they keep a later SetColor or SetMatrix from changing shapes already recorded.
void Record(Gizmos::Primitive primitive) {
  GizmoState& state = State();
  if (!state.drawing) return;
  primitive.color = state.color;
  primitive.matrix = state.matrix;
  state.recorded.push_back(primitive);
}

constexpr int kCircleSegments = 32;

// The axes are 0 for x, 1 for y and 2 for z, and must differ, or the sine would overwrite the
// cosine. The matrix is applied after the offset, so an uneven scale turns the circle into an
// ellipse.
void AddCircle(std::vector<Gizmos::Segment>& out, const Gizmos::Primitive& p, int axisA, int axisB) {
  Vec3 previous;
  // One step more than there are segments: 33 points make 32 segments, the last point closing the
  // circle at a full turn. Step 0 only sets previous.
  for (int i = 0; i <= kCircleSegments; ++i) {
    const float angle = static_cast<float>(i) * (2.0f * Scalar::kPi / kCircleSegments);
    float offset[3] = {0, 0, 0};
    offset[axisA] = std::cos(angle) * p.radius;
    offset[axisB] = std::sin(angle) * p.radius;
    const Vec3 point = p.matrix.MultiplyPoint3x4(p.a + Vec3{offset[0], offset[1], offset[2]});
    if (i > 0) out.push_back({previous, point, p.color});
    previous = point;
  }
}

void AddBox(std::vector<Gizmos::Segment>& out, const Mat4& m, const std::array<Vec3, 8>& c, Color color) {
  // Corners 0-3 make the near face, 4-7 the far face, in the same turn.
  for (int i = 0; i < 4; ++i) {
    // Each turn adds a near edge, a far edge and the edge joining them, twelve in all; the % 4
    // leads corner 3 back to corner 0.
    out.push_back({m.MultiplyPoint3x4(c[i]), m.MultiplyPoint3x4(c[(i + 1) % 4]), color});
    out.push_back({m.MultiplyPoint3x4(c[4 + i]), m.MultiplyPoint3x4(c[4 + (i + 1) % 4]), color});
    out.push_back({m.MultiplyPoint3x4(c[i]), m.MultiplyPoint3x4(c[4 + i]), color});
  }
}

// z is an offset from center.z: a centre at z 5 with z -1 gives a face at 4. AddBox relies on the
// corners going round the rectangle in this order.
std::array<Vec3, 4> Rectangle(Vec3 center, float halfWidth, float halfHeight, float z) {
  return {Vec3{center.x - halfWidth, center.y - halfHeight, center.z + z},
          Vec3{center.x + halfWidth, center.y - halfHeight, center.z + z},
          Vec3{center.x + halfWidth, center.y + halfHeight, center.z + z},
          Vec3{center.x - halfWidth, center.y + halfHeight, center.z + z}};
}

}  // namespace

Color Gizmos::GetColor() { return State().color; }
void Gizmos::SetColor(Color color) { State().color = color; }
const Mat4& Gizmos::Matrix() { return State().matrix; }
void Gizmos::SetMatrix(const Mat4& matrix) { State().matrix = matrix; }

void Gizmos::DrawLine(Vec3 from, Vec3 to) {
  Primitive p;
  p.kind = Kind::Line;
  p.a = from;
  p.b = to;
  Record(p);
}

// The direction's length counts: (0, 0, 5) draws a line five units long.
void Gizmos::DrawRay(Vec3 from, Vec3 direction) { DrawLine(from, from + direction); }

void Gizmos::DrawWireSphere(Vec3 center, float radius) {
  Primitive p;
  p.kind = Kind::WireSphere;
  p.a = center;
  p.radius = radius;
  Record(p);
}

void Gizmos::DrawWireCube(Vec3 center, Vec3 size) {
  Primitive p;
  p.kind = Kind::WireCube;
  p.a = center;
  p.b = size;
  Record(p);
}

void Gizmos::DrawFrustum(Vec3 center, float fov, float maxRange, float minRange, float aspect) {
  Primitive p;
  p.kind = Kind::Frustum;
  p.a = center;
  p.fov = fov;
  p.maxRange = maxRange;
  p.minRange = minRange;
  p.aspect = aspect;
  Record(p);
}

bool Gizmos::IsDrawing() { return State().drawing; }

void Gizmos::BeginPass() {
  GizmoState& state = State();
  state.drawing = true;
  state.color = Color::White();
  state.matrix = Mat4::Identity();
  state.recorded.clear();
}

void Gizmos::EndPass() { State().drawing = false; }

const std::vector<Gizmos::Primitive>& Gizmos::Recorded() { return State().recorded; }

std::vector<Gizmos::Segment> Gizmos::Segments() {
  std::vector<Segment> out;
  for (const Primitive& p : State().recorded) {
    switch (p.kind) {
      case Kind::Line:
        out.push_back({p.matrix.MultiplyPoint3x4(p.a), p.matrix.MultiplyPoint3x4(p.b), p.color});
        break;
      case Kind::WireSphere:
        AddCircle(out, p, 0, 1);
        AddCircle(out, p, 0, 2);
        AddCircle(out, p, 1, 2);
        break;
      case Kind::WireCube: {
        // The size is the full extent: (2, 4, 6) reaches 1, 2 and 3 either side of the centre.
        const Vec3 h = p.b * 0.5f;
        const auto nearFace = Rectangle(p.a, h.x, h.y, -h.z);
        const auto farFace = Rectangle(p.a, h.x, h.y, h.z);
        AddBox(out, p.matrix, {nearFace[0], nearFace[1], nearFace[2], nearFace[3], farFace[0], farFace[1], farFace[2], farFace[3]},
               p.color);
        break;
      }
      case Kind::Frustum: {
        // Half the height of the view at distance 1. With fov 90 it is 1, so at range 10 and
        // aspect 2 the rectangle reaches 10 up and 20 sideways from its middle.
        const float tangent = std::tan(p.fov * 0.5f * Scalar::kDeg2Rad);
        const auto nearFace = Rectangle(p.a, tangent * p.minRange * p.aspect, tangent * p.minRange, p.minRange);
        const auto farFace = Rectangle(p.a, tangent * p.maxRange * p.aspect, tangent * p.maxRange, p.maxRange);
        AddBox(out, p.matrix, {nearFace[0], nearFace[1], nearFace[2], nearFace[3], farFace[0], farFace[1], farFace[2], farFace[3]},
               p.color);
        break;
      }
    }
  }
  return out;
}

void Gizmos::SetSelection(SceneObject* selected) { State().selection = selected; }
SceneObject* Gizmos::Selection() { return State().selection.Get(); }

void RunGizmoPass(const Scene& scene) {
  Gizmos::BeginPass();
  // Read once, before any component draws, so a selection changed by OnDrawGizmos counts from the
  // next pass.
  const SceneObject* selected = Gizmos::Selection();
  for (GizmoDrawing* drawing : scene.FindAllActive<GizmoDrawing>()) {
    // GizmoDrawing is not itself a Component, so this casts across to the other base of the same
    // object. A drawer that is no Component still draws, but can be neither disabled nor selected.
    const auto* component = dynamic_cast<const Component*>(drawing);
    if (component != nullptr && !component->Enabled()) continue;
    drawing->OnDrawGizmos();
    if (component != nullptr && selected != nullptr && &component->Object() == selected) {
      drawing->OnDrawGizmosSelected();
    }
  }
  Gizmos::EndPass();
}

void GizmoRenderer::Render(const WorldView& view, DrawList& list, RenderScratch& scratch) const {
  // Tested before the pass, so outside a development build no component's gizmo code runs from
  // here.
  if (!Application::IsDevelopmentBuild()) return;
  RunGizmoPass(GetScene());
  for (const Gizmos::Segment& segment : Gizmos::Segments()) {
    // Each segment goes out as its own two-point strip, since neighbours in the list need not
    // touch or share a colour.
    scratch.points.clear();
    scratch.points.push_back(view.ToCanvas(segment.a));
    scratch.points.push_back(view.ToCanvas(segment.b));
    list.AddLineStrip(scratch.points, lineWidth_, segment.color);
  }
}

}  // namespace host
