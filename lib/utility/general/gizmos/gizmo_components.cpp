/*
 * Draws axes, skeletons and camera volumes for scene objects, and fits a collider around meshes
 * and transforms. The bone and bounds components cache the active hierarchy in OnUpdate while
 * their dirty flag is set, then work from that list. Drawing changes the shared gizmo colour and
 * matrix, so the order of those calls matters.
 */
#include "lib/utility/general/gizmos/gizmo_components.h"

#include <algorithm>

#include "host/device/screen.h"
#include "host/render/camera.h"
#include "host/scene/scene_object.h"
#include "lib/utility/general/gizmos/gizmo_extensions.h"
#include "lib/utility/general/vectors/vector3_extensions.h"

namespace Kovra::Debugx {

using host::Gizmos;
using host::Vec3;

namespace {

// Cached references can outlive their objects' use, so an object already being destroyed counts as
// missing too.
bool Gone(const host::Ref<host::SceneObject>& object) { return !object || object->IsBeingDestroyed(); }

// This object and its active descendants, depth first, this object first.
void CollectActive(host::SceneObject& object, std::vector<host::Ref<host::SceneObject>>& out) {
  // Returning here also skips the whole subtree below an inactive or dying object.
  if (!object.ActiveInHierarchy() || object.IsBeingDestroyed()) return;
  out.emplace_back(&object);
  for (size_t i = 0; i < object.ChildCount(); ++i) CollectActive(object.Child(i), out);
}

constexpr host::Color kBoneColor{1.0f, 1.0f, 1.0f, 0.25f};

}  // namespace

host::Bounds WorldBoundsOf(const host::MeshRenderer& renderer) {
  const host::Transform& transform = renderer.GetTransform();
  const auto& mesh = renderer.GetMesh();
  if (!mesh || mesh->vertices.empty()) return {transform.Position(), {}};
  // Seeding with a real vertex keeps the world origin out of the box unless the mesh reaches it.
  host::Bounds bounds{transform.TransformPoint(mesh->vertices.front()), {}};
  for (const Vec3& vertex : mesh->vertices) bounds.Encapsulate(transform.TransformPoint(vertex));
  return bounds;
}

void DrawAxis::OnDrawGizmos() { GizmoExtensions::DrawAxis(GetTransform(), gizmoSize); }

void DrawAxisGizmo::Draw() {
  if (sphere) Gizmos::DrawWireSphere(GetTransform().Position(), sphereRadius);
  if (axis) GizmoExtensions::DrawAxis(GetTransform(), axisRadius);
}
void DrawAxisGizmo::OnDrawGizmos() {
  // With highlightSelected on, drawing is left to the selected callback.
  if (!highlightSelected) Draw();
}
void DrawAxisGizmo::OnDrawGizmosSelected() { Draw(); }

void DrawBoneGizmo::OnUpdate() {
  // The hierarchy is walked only on request; later changes to it stay unnoticed until dirty is set
  // again.
  if (!dirty) return;
  targets.clear();
  CollectActive(Object(), targets);
  dirty = false;
}

void DrawBoneGizmo::OnDrawGizmos() {
  // Drawing never rebuilds the list itself; it raises dirty and leaves the work to the next
  // OnUpdate.
  if (targets.empty()) {
    dirty = true;
    return;
  }
  Gizmos::SetColor(kBoneColor);
  const host::SceneObject* ownParent = Object().Parent();
  for (const auto& target : targets) {
    // One missing target makes the whole list stale, so the rest of this pass is abandoned.
    if (Gone(target)) {
      dirty = true;
      return;
    }
    const host::Transform& t = target->GetTransform();
    const Vec3 p = t.Position();
    if (drawAxis) {
      GizmoExtensions::DrawAxis(t, lineScale);
    } else {
      for (Vec3 a : {t.Forward(), t.Up(), t.Right()}) Gizmos::DrawLine(p - a * lineScale, p + a * lineScale);
    }
    const host::SceneObject* parent = target->Parent();
    // The top object's parent lies outside the skeleton, so no link is drawn to it.
    if (parent != ownParent && parent != nullptr) {
      // DrawAxis leaves the colour red, so the bone colour has to be set again before the link.
      Gizmos::SetColor(kBoneColor);
      Gizmos::DrawLine(p, parent->GetTransform().Position());
    }
  }
}

void DrawCameraVolumeGizmo::OnDrawGizmos() {
  const host::Camera* camera = GetComponent<host::Camera>();
  if (camera == nullptr) return;
  // The gizmo matrix is shared by later drawing, so it is saved here and put back at the end.
  const host::Mat4 kept = Gizmos::Matrix();
  const host::Transform& t = GetTransform();
  const float aspect = host::Camera::Aspect(host::Screen::Size());
  const float near = camera->NearClipPlane(), far = camera->FarClipPlane();
  if (camera->Orthographic()) {
    // Unit scale keeps the object's own scale from altering the orthographic box.
    Gizmos::SetMatrix(host::Mat4::TRS(t.Position(), t.Rotation(), Vec3::One()));
    const float size = camera->OrthographicSize();
    // OrthographicSize is half the height. Size 5, aspect 2, near 1 and far 11 give a 20 by 10 by
    // 10 box centred at z = 6.
    Gizmos::DrawWireCube({0.0f, 0.0f, (near + far) * 0.5f}, {size * 2.0f * aspect, size * 2.0f, far - near});
  } else {
    Gizmos::SetMatrix(host::Mat4::TRS(t.Position(), t.Rotation(), t.LossyScale()));
    Gizmos::DrawFrustum(Vec3::Zero(), camera->FieldOfView(), far, near, aspect);
  }
  Gizmos::SetMatrix(kept);
}

void DrawBoundsGizmo::Encapsulate(host::MeshRenderer* r) {
  // Registering the same renderer twice has no effect.
  if (std::find(renderers.begin(), renderers.end(), host::Ref<host::MeshRenderer>(r)) == renderers.end()) {
    renderers.emplace_back(r);
  }
}

void DrawBoundsGizmo::Check() {
  // Going backwards means an erase shifts only entries already visited.
  for (size_t i = renderers.size(); i-- > 0;) {
    if (!renderers[i] || renderers[i]->IsBeingDestroyed()) renderers.erase(renderers.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

void DrawBoundsGizmo::OnUpdate() {
  // Must run first: the renderer loop below dereferences its entries without testing them.
  Check();
  // Starting afresh each update lets the box shrink as well as grow.
  bound = host::Bounds{Vec3::Zero(), Extensions::Vector3Extensions::Epsilon * 0.5f};
  if (dirty) {
    trans.clear();
    CollectActive(Object(), trans);
    dirty = false;
  }
  // This transforms each vertex of the registered meshes on every update, so the cost follows
  // their vertex counts.
  for (const auto& renderer : renderers) bound.Encapsulate(WorldBoundsOf(*renderer));
  for (const auto& object : trans) {
    if (!Gone(object)) bound.Encapsulate(object->GetTransform().Position());
  }
  if (target) {
    target->SetSize(bound.Size());
    target->SetCenter(bound.center);
  }
}

}  // namespace Kovra::Debugx
