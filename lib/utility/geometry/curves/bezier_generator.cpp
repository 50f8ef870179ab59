/*
 * Chains curve pieces or given points into one path and lays a textured strip mesh along it. The
 * generator creates control points under its own object, hands them to the path and has its stored
 * values recomputed; then it sets the strip's step count from the length in x and rebuilds the
 * mesh. The path must be ready before the strip, which samples it for each pair of vertices. The
 * texture scale goes on last.
 */
#include "lib/utility/geometry/curves/bezier_generator.h"

#include <algorithm>
#include <chrono>
#include <random>
#include <string>

#include "host/scene/live_targets.h"
#include "host/log/log.h"
#include "host/math/scalar.h"
#include "host/render/mesh.h"
#include "host/scene/scene.h"
#include "host/scene/scene_object.h"
#include "host/scene/transform.h"
#include "lib/utility/geometry/curves/bezier_path.h"

namespace Kovra::Tweening {

void BezierMesh::Init() {
  host::MeshRenderer* renderer = Object().GetComponent<host::MeshRenderer>();
  if (renderer == nullptr) renderer = &Object().AddComponent<host::MeshRenderer>();
  mesh = std::make_shared<host::Mesh>();
  renderer->SetMesh(mesh);
  bezier = Object().GetComponent<BezierPath>();
  // Each step owns two vertices and six indices, so Steps 10 reserves 20 and 60.
  const size_t pairs = static_cast<size_t>(std::max(Steps, 0));
  vertices.assign(2 * pairs, host::Vec3::Zero());
  uvs.assign(2 * pairs, host::Vec2::Zero());
  normals.assign(2 * pairs, host::Vec3::Zero());
  triangles.assign(6 * pairs, 0);
}

void BezierMesh::UpdateMesh() {
  if (Steps < 1) {
    host::Log::Warning("BezierMesh needs at least one step; mesh left unchanged", Name());
    return;
  }
  if (vertices.size() != 2 * static_cast<size_t>(Steps) || normals.size() != vertices.size()) Init();
  const host::Vec3 origin = GetTransform().Position();
  host::Bounds box{origin, host::Vec3::Zero()};
  EndOffset = std::clamp(EndOffset, 0.0f, 1.0f);
  StartOffset = std::clamp(StartOffset, 0.0f, 1.0f);
  int vertexCount = 0;
  int triangleCount = 0;
  const float step = 1.0f / static_cast<float>(Steps);
  // The last pair is held back for EndOffset. With Steps 4 the loop stops at 6 vertices at the
  // latest and the end pair takes slots 6 and 7, which keeps rounding in t from overrunning the
  // buffers.
  for (float t = StartOffset; t < EndOffset && vertexCount < 2 * Steps - 2; t += step) {
    AddVertices(vertexCount, triangleCount, t, box);
  }
  AddVertices(vertexCount, triangleCount, EndOffset, box);
  // n pairs make n - 1 quads, so indices are left over; pointing them at the last vertex makes
  // triangles without area and clears those of an earlier, longer strip.
  std::fill(triangles.begin() + triangleCount, triangles.end(), vertexCount - 1);
  bounds = box;
  mesh->vertices = vertices;
  mesh->indices.assign(triangles.begin(), triangles.end());
  mesh->uv = uvs;
  mesh->normals = normals;
  mesh->bounds = bounds;
  mesh->colors.clear();
}

void BezierMesh::AddVertices(int& vertexCount, int& triangleCount, float t, host::Bounds& box) {
  host::Vec3 pos, side, normal;
  if (bezier != nullptr && !bezier->ControlPoints().empty()) {
    const host::Vec3 origin = GetTransform().Position();
    const float u = bezier->GetNormalizedT(t);
    const float ahead = 1.0f / static_cast<float>(Steps);
    pos = bezier->GetPathPosition(u) - origin;
    // Past the end of the path the forward sample would sit on the end itself (a zero
    // direction); look back instead.
    const host::Vec3 d = u + ahead > 1.0f ? pos - (bezier->GetPathPosition(u - ahead) - origin)
                                          : (bezier->GetPathPosition(u + ahead) - origin) - pos;
    // For d along +x the normal is +y and side is -z, so the strip lies flat with its width in
    // depth.
    normal = host::Vec3{-d.y, d.x, 0.0f}.Normalized();
    side = host::Vec3::Cross(normal, {d.x, d.y, 0.0f}).Normalized();
    if (Direction == DirectionEnum::Front) {
      side = host::Vec3::Up();
      normal = host::Vec3::Back();
    }
  }
  const size_t v = static_cast<size_t>(vertexCount);
  vertices[v] = pos + side * Width;
  vertices[v + 1] = pos - side * Width;
  vertexCount += 2;
  box.Encapsulate(vertices[v + 1]);
  box.Encapsulate(vertices[v]);
  uvs[v] = {t, 0.0f};
  uvs[v + 1] = {t, 1.0f};
  normals[v] = normal;
  normals[v + 1] = normal;
  // The first pair has nothing to join. At n = 4 the indices are 3, 2, 0 and 3, 0, 1: two
  // triangles sharing the edge 3 to 0.
  if (vertexCount >= 4) {
    const int n = vertexCount;
    const int quad[6] = {n - 1, n - 2, n - 4, n - 1, n - 4, n - 3};
    std::copy(std::begin(quad), std::end(quad), triangles.begin() + triangleCount);
    triangleCount += 6;
  }
}

namespace {

BezierControlPoint& CopyControlPoint(const BezierControlPoint& source, std::string name, host::Transform& parent) {
  host::SceneObject& copy = parent.Object().GetScene().CreateObject(std::move(name), &parent.Object());
  copy.GetTransform().SetPosition(source.GetTransform().Position());
  return copy.AddComponent<BezierControlPoint>();
}

}  // namespace

void BezierGenerator::Generate() {
  if (generated) return;
  // Set before the check below, so a call without curves also uses up the one run.
  generated = true;
  if (Curves == nullptr || Curves->ChildCount() == 0) {
    host::Log::Warning("BezierGenerator has no curve pieces to chain", Name());
    return;
  }
  host::Transform& self = GetTransform();
  host::Vec3 end = self.Position();
  std::mt19937 rng(static_cast<uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
  std::vector<BezierControlPoint*> list;
  bool first = true;
  // The last piece is kept whole, so the chain may run past Distance.
  while (end.x - self.Position().x < Distance) {
    const float startX = end.x;
    std::uniform_int_distribution<size_t> pick(0, Curves->ChildCount() - 1);
    const BezierPath* piece = Curves->Child(pick(rng)).GetComponent<BezierPath>();
    if (piece != nullptr) {
      host::Vec3 offset = host::Vec3::Zero();
      for (const BezierControlPoint* cp : host::LiveTargets(piece->ControlPoints())) {
        BezierControlPoint& clone = CopyControlPoint(*cp, std::to_string(list.size()), self);
        host::Transform& at = clone.GetTransform();
        // A zero offset marks the first point of a piece. With end at x = 10 and points at 2 and
        // 5, the offset is 8 and they land on 10 and 13.
        if (offset == host::Vec3::Zero()) {
          // A later piece starts on the previous end, which is already listed, so its joint is
          // left out.
          if (first) list.push_back(&clone);
          offset = end - at.Position();
          at.SetPosition(end);
        } else {
          list.push_back(&clone);
          at.SetPosition(at.Position() + offset);
        }
        end = at.Position();
      }
    }
    first = false;
    // Without progress in x the loop condition would not change and the loop could run forever;
    // the negated test also catches NaN.
    if (!(end.x > startX)) {
      host::Log::Warning("BezierGenerator piece does not advance along +x; chain stopped", Name());
      break;
    }
  }
  Finish(list, host::Scalar::TruncToInt(end.x - self.Position().x));
}

void BezierGenerator::GenerateFromPoints(const std::vector<host::Vec3>& points) {
  if (points.empty()) {
    host::Log::Warning("BezierGenerator given no points", Name());
    return;
  }
  const BezierControlPoint* pattern = Curves != nullptr ? Curves->GetComponentInChildren<BezierControlPoint>(true) : nullptr;
  host::Transform& self = GetTransform();
  std::vector<BezierControlPoint*> list;
  for (const host::Vec3& point : points) {
    BezierControlPoint& copy =
        pattern != nullptr ? CopyControlPoint(*pattern, pattern->Object().Name(), self)
                           : self.Object().GetScene().CreateObject("ControlPoint", &self.Object()).AddComponent<BezierControlPoint>();
    copy.GetTransform().SetPosition(point);
    list.push_back(&copy);
  }
  // The extent in x, not the length along the path; points running towards -x give a negative
  // value, for which Finish still uses one step.
  Finish(list, host::Scalar::TruncToInt(points.back().x - points.front().x));
}

void BezierGenerator::Finish(const std::vector<BezierControlPoint*>& list, int length) {
  BezierPath* path = Object().GetComponent<BezierPath>();
  if (path == nullptr) path = &Object().AddComponent<BezierPath>();
  path->SetControlPoints(list);
  path->RecomputeStoredValues();
  // A length of 20 with TextureDistance 5 repeats the texture 4 times.
  mainTextureScale = {static_cast<float>(length) / TextureDistance, 1.0f};
  if (BezierMesh* strip = Object().GetComponent<BezierMesh>()) {
    // A path shorter than one unit still gets one step, so the strip has room for its pair.
    strip->Steps = std::max(1, length);
    strip->UpdateMesh();
  }
  // The strip's renderer exists once the strip has been built.
  if (host::MeshRenderer* renderer = Object().GetComponent<host::MeshRenderer>()) {
    renderer->SetTextureScale(mainTextureScale);
  }
}

}  // namespace Kovra::Tweening
