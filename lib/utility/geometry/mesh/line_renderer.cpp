/*
 * Turns a list of points, or two side lines, into a ribbon mesh and plays the timed ending that
 * removes the object. Setters only store points and mark the ribbon dirty, unless a rebuild is
 * forced; OnUpdate then picks one of the two RebuildTrailGeometry overloads by
 * computeLeftRightSide. Both overloads fill a temporary Built and pass it to Finish, which closes
 * the loop, adds the indices, applies any roll-up and overwrites the mesh shared with the
 * renderer. OnCreate must run before a rebuild, because it supplies that mesh. A second, smaller
 * component keeps the positions of two transforms up to date.
 */
#include "lib/utility/geometry/mesh/line_renderer.h"

#include <algorithm>
#include <cmath>

#include "host/debug/gizmos.h"
#include "host/engine/engine.h"
#include "host/render/camera.h"
#include "host/scene/scene.h"
#include "host/scene/scene_object.h"
#include "host/scene/transform.h"
#include "lib/utility/geometry/math/float_extensions.h"

namespace Kovra::Pemdra {
namespace {

float TotalLength(const std::vector<host::Vec3>& points) {
  float total = 0.0f;
  for (size_t i = 1; i < points.size(); ++i) total += host::Vec3::Distance(points[i - 1], points[i]);
  return total;
}

// The fraction of the line's length at `sum`; 0 along a line of no length.
float LengthFraction(float sum, float total) {
  // The test on total avoids dividing by zero when all points coincide. Points at distances 0, 1
  // and 4 along a line give 0, 0.25 and 1.
  return total > 0.0f ? Mathx::MathfExtensions::Map(sum, 0.0f, total, 0.0f, 1.0f) : 0.0f;
}

// UP gives a vector pointing down, the way a viewer above the ribbon looks; this matches the
// camera case, where the facing vector runs from the camera to the point. The value returned for
// CAMERA is only a fallback, since the centre-line rebuild computes its own vector for each point
// in that mode.
host::Vec3 FixedAxis(MMLineRenderer::Alignment alignment) {
  using A = MMLineRenderer::Alignment;
  switch (alignment) {
    case A::UP:
      return {0, -1, 0};
    case A::DOWN:
      return {0, 1, 0};
    case A::LEFT:
      return {-1, 0, 0};
    case A::RIGHT:
      return {1, 0, 0};
    case A::FORWARD:
      return {0, 0, 1};
    case A::BACKWARDS:
      return {0, 0, -1};
    case A::CAMERA:
      break;
  }
  return {0, 1, 0};
}

}  // namespace

void MMLineRenderer::OnCreate() {
  meshFilter = Object().GetComponent<host::MeshRenderer>();
  // An existing renderer and its mesh are reused, so a mesh already assigned there is overwritten
  // by the first successful rebuild.
  if (meshFilter == nullptr) meshFilter = &Object().AddComponent<host::MeshRenderer>();
  mesh = meshFilter->GetMesh();
  if (!mesh) {
    mesh = std::make_shared<host::Mesh>();
    meshFilter->SetMesh(mesh);
  }
  if (!material.empty()) meshFilter->SetTexture(material);
  rawLine.clear();
  if (alignment == Alignment::CAMERA && cam == nullptr) cam = host::Camera::Main();
}

// The flag computeLeftRightSide decides what a forced rebuild reads: when it is off, the stored
// left and right sides are used and the line given here only updates rawLine. Forcing writes to
// the mesh at once, so it needs OnCreate to have run; without forcing, the work waits for
// OnUpdate.
void MMLineRenderer::SetPositions(std::vector<host::Vec3> line, bool forceRebuild) {
  rawLine = std::move(line);
  dirty = true;
  if (forceRebuild) {
    if (computeLeftRightSide) {
      RebuildTrailGeometry(rawLine);
    } else {
      RebuildTrailGeometry(left, right);
    }
    dirty = false;
  }
}

void MMLineRenderer::SetPositions(std::vector<host::Vec3> leftSide, std::vector<host::Vec3> rightSide) {
  left = std::move(leftSide);
  right = std::move(rightSide);
  // Points beyond the shorter side have no partner and add nothing to rawLine. The midpoints
  // matter when computeLeftRightSide is on, because the next rebuild then uses them with the width
  // curve instead of the two sides.
  const size_t m = std::min(left.size(), right.size());
  rawLine.resize(m);
  for (size_t i = 0; i < m; ++i) rawLine[i] = (left[i] + right[i]) / 2.0f;
  dirty = true;
}

void MMLineRenderer::Clear() {
  rawLine.clear();
  left.clear();
  right.clear();
  dirty = false;
  // The mesh has to be emptied here, since a rebuild with too few points returns early and would
  // leave the old ribbon showing. A roll-up in progress is not stopped by this.
  if (mesh) *mesh = host::Mesh{};
}

void MMLineRenderer::KillMe() {
  killing = true;
  currentkillingTime = killingTime;
  // The roll-up starts from a whole ribbon, not from wherever an earlier one stopped.
  previousAmount = amount = 1.0f;
  amountDelta = 0.0f;
}

void MMLineRenderer::IveMadeMyPeace() { GetScene().Destroy(Object()); }

host::Vec3 MMLineRenderer::ToLocalPoint(host::Vec3 p) const {
  return worldSpace ? GetTransform().InverseTransformPoint(p) : p;
}

host::Vec3 MMLineRenderer::ToLocalDirection(host::Vec3 d) const {
  return worldSpace ? GetTransform().InverseTransformDirection(d) : d;
}

// The result points backwards along the line, from the next point to the previous one, and its
// length varies; the caller normalises after the cross product. For points at x = 0, 1 and 3,
// index 1 gives -3 along x. The ends use their single neighbour, and a lone point or an index past
// the end gives zero.
host::Vec3 MMLineRenderer::GetDirectionAtLineIndex(const std::vector<host::Vec3>& l, int index) {
  const int count = static_cast<int>(l.size());
  const bool following = index + 1 <= count - 1;
  if (index >= 1 && following) return l[static_cast<size_t>(index - 1)] - l[static_cast<size_t>(index + 1)];
  if (index == 0 && following) return l[0] - l[1];
  if (index >= 1 && index < count) return l[static_cast<size_t>(index - 1)] - l[static_cast<size_t>(index)];
  return host::Vec3::Zero();
}

void MMLineRenderer::RebuildTrailGeometry(const std::vector<host::Vec3>& inputValues) {
  const size_t n = inputValues.size();
  // At least two points are needed. Finish relies on this, as its unsigned n - 1 and 2 * n - 2
  // must stay above zero.
  if (2 * n < 3) return;
  Built built;
  built.vertices.resize(2 * n);
  built.normals.resize(2 * n);
  built.uvs.resize(2 * n);
  built.colors.resize(2 * n);
  const float total = TotalLength(inputValues);
  // One space for everything: the points, their directions and the facing axis are all
  // taken in the ribbon's local space.
  std::vector<host::Vec3> local(n);
  for (size_t i = 0; i < n; ++i) local[i] = ToLocalPoint(inputValues[i]);
  const host::Vec3 fixedAxis = ToLocalDirection(FixedAxis(alignment));
  const host::Vec3 camera =
      alignment == Alignment::CAMERA && cam != nullptr ? ToLocalPoint(cam->GetTransform().Position()) : host::Vec3{};
  const float k = useSideNormals;
  float sum = 0.0f;
  for (size_t i = 0; i < n; ++i) {
    const float t = LengthFraction(sum, total);
    const float w = lineWidth.Evaluate(t) * lineWidthMultiplier;
    const host::Vec3 p = local[i];
    // In camera mode the facing vector differs from point to point, so the ribbon twists along its
    // length to keep turning towards the camera.
    const host::Vec3 a = alignment == Alignment::CAMERA ? p - camera : fixedAxis;
    const host::Vec3 d = GetDirectionAtLineIndex(local, static_cast<int>(i));
    const host::Vec3 s = host::Vec3::Cross(d, a).Normalized();
    // The evaluated width is a half width, applied to both sides: with w = 1 the two vertices lie
    // 2 units apart.
    built.vertices[2 * i] = p + s * w;
    // useSideNormals blends the shading normal: 1 makes it point out sideways, 0 along the facing
    // vector. The two sides get opposite sideways parts, which gives a flat strip a rounded look
    // for values in between.
    built.normals[2 * i] = (s * k + a * (1.0f - k)).Normalized();
    built.vertices[2 * i + 1] = p - s * w;
    built.normals[2 * i + 1] = (-s * k + a * (1.0f - k)).Normalized();
    built.uvs[2 * i] = {t, 0.0f};
    built.uvs[2 * i + 1] = {t, 1.0f};
    built.colors[2 * i] = built.colors[2 * i + 1] = host::Color::Lerp(startVertColor, endVertColor, 1.0f - t);
    // Lengths are summed over the points as given, like the total, so the fraction compares
    // distances of one space. At the last point the index is held at n - 1 and adds zero.
    sum += host::Vec3::Distance(inputValues[i], inputValues[std::min(i + 1, n - 1)]);
  }
  Finish(built, n);
}

// Here the sides are used as they are: the width curve and alignment play no part. Surplus points
// on the longer side are ignored, and u is measured along the first side only.
void MMLineRenderer::RebuildTrailGeometry(const std::vector<host::Vec3>& a, const std::vector<host::Vec3>& b) {
  if (a.empty() || b.empty()) return;
  const size_t n = std::min(a.size(), b.size());
  if (2 * n <= 2) return;
  Built built;
  built.vertices.resize(2 * n);
  built.normals.resize(2 * n);
  built.uvs.resize(2 * n);
  built.colors.resize(2 * n);
  const host::Vec3 up{0.0f, 1.0f, 0.0f};
  const float total = TotalLength(a);
  const float k = useSideNormals;
  float sum = 0.0f;
  for (size_t i = 0; i < n; ++i) {
    const float t = LengthFraction(sum, total);
    const host::Vec3 pa = ToLocalPoint(a[i]), pb = ToLocalPoint(b[i]);
    const host::Vec3 across = (pa - pb).Normalized();
    // Perpendicular to both the line across the ribbon and local up. For a side-to-side direction
    // of +x this gives +z, which is then blended with up according to useSideNormals.
    const host::Vec3 f = host::Vec3::Cross(across, up).Normalized();
    built.vertices[2 * i] = pa;
    built.normals[2 * i] = (f * k + up * (1.0f - k)).Normalized();
    built.vertices[2 * i + 1] = pb;
    built.normals[2 * i + 1] = (-f * k + up * (1.0f - k)).Normalized();
    built.uvs[2 * i] = {t, 0.0f};
    built.uvs[2 * i + 1] = {t, 1.0f};
    built.colors[2 * i] = built.colors[2 * i + 1] = host::Color::Lerp(startVertColor, endVertColor, 1.0f - t);
    sum += host::Vec3::Distance(a[i], a[std::min(i + 1, a.size() - 1)]);
  }
  Finish(built, n);
}

void MMLineRenderer::Finish(Built& built, size_t n) {
  // Only positions are merged: the first and last pairs move to their common midpoint, so ends at
  // x = 0 and x = 2 both land on x = 1. The pairs stay separate vertices because u is near 0 at
  // one end and at its highest at the other.
  if (closeLineLoop) {
    const host::Vec3 c0 = (built.vertices[0] + built.vertices[2 * n - 2]) / 2.0f;
    const host::Vec3 c1 = (built.vertices[1] + built.vertices[2 * n - 1]) / 2.0f;
    built.vertices[0] = built.vertices[2 * n - 2] = c0;
    built.vertices[1] = built.vertices[2 * n - 1] = c1;
  }
  std::vector<uint32_t> triangles;
  triangles.reserve(6 * (n - 1));
  // Each segment joins pair j to pair j + 2. Three points give 0 2 1, 1 2 3 and then 2 4 3, 3 4 5,
  // so both triangles of a segment wind the same way.
  for (uint32_t j = 0; j < 2 * n - 2; j += 2) triangles.insert(triangles.end(), {j, j + 2, j + 1, j + 1, j + 2, j + 3});
  // This must come before the arrays are moved into the mesh below, which leaves them empty.
  if (killing) ApplyRollup(built, n);
  *mesh = host::Mesh{};
  mesh->vertices = std::move(built.vertices);
  mesh->normals = std::move(built.normals);
  mesh->uv = std::move(built.uvs);
  mesh->colors.reserve(built.colors.size());
  for (const host::Color& c : built.colors) mesh->colors.push_back(host::Color32::FromColor(c));
  mesh->indices = std::move(triangles);
  mesh->RecalculateBounds();
}

void MMLineRenderer::ApplyRollup(Built& built, size_t n) {
  previousAmount = amount;
  // With killingTime 2 and 0.5 left, amount is 0.25 and progress 0.75. A killingTime of zero skips
  // the division and jumps straight to full progress.
  amount = killingTime > 0.0f ? currentkillingTime / killingTime : 0.0f;
  amountDelta = previousAmount - amount;
  // The arrays are fresh from the points on every rebuild, so the roll-up is applied as
  // its whole progress so far.
  const float progress = 1.0f - amount;
  switch (rollupStyle) {
    case RollupStyle::ScaledUVFront:
      for (host::Vec2& uv : built.uvs) uv.x += progress;
      break;
    case RollupStyle::ScaledUVBack:
      for (host::Vec2& uv : built.uvs) uv.x -= progress;
      break;
    case RollupStyle::VertexTransitonFront:
    case RollupStyle::VertexScaleIn:
      for (size_t j = 0; j + 1 < 2 * n; j += 2) {
        const host::Vec3 m = (built.vertices[j] - built.vertices[j + 1]).Normalized() * progress;
        built.vertices[j] -= m;
        built.vertices[j + 1] += m;
      }
      break;
    case RollupStyle::VertexTransitonBack:
      break;
    case RollupStyle::ColorAlphaFade:
      for (host::Color& c : built.colors) c.a = amount;
      break;
  }
}

void MMLineRenderer::OnUpdate() {
  // A roll-up runs to its end whether or not the line would otherwise rebuild.
  if (!dirty && !constantUpdate && !killing) return;
  if (computeLeftRightSide) {
    RebuildTrailGeometry(rawLine);
  } else {
    RebuildTrailGeometry(left, right);
  }
  // The timer drops after the rebuild, so the first frame of a roll-up still shows the whole
  // ribbon. It runs even when there were too few points to build anything, so the object is still
  // destroyed on time.
  if (killing) {
    currentkillingTime -= host::Engine::Current().Time().DeltaTime();
    if (currentkillingTime <= 0.0f) IveMadeMyPeace();
  }
  dirty = false;
}

void MMLineRenderer::OnDrawGizmos() const {
  if (!debugDrawLine) return;
  host::Gizmos::SetColor(host::Color::Yellow());
  for (size_t i = 1; i < rawLine.size(); ++i) host::Gizmos::DrawLine(rawLine[i - 1], rawLine[i]);
}

void MMLineRendererFromMovingPoints::OnStart() {
  if (movingTransformLeft != nullptr) points.push_back(movingTransformLeft->Position());
  if (movingTransformRight != nullptr) points.push_back(movingTransformRight->Position());
}

void MMLineRendererFromMovingPoints::OnLateUpdate() {
  // Both transforms must be set when OnStart runs, since the two entries are added only there. If
  // either is null later, the last recorded positions stay.
  if (points.size() < 2 || movingTransformLeft == nullptr || movingTransformRight == nullptr) return;
  points[0] = movingTransformLeft->Position();
  points[1] = movingTransformRight->Position();
}

}  // namespace Kovra::Pemdra
