#pragma once

#include <vector>

#include "host/math/bounds.h"
#include "host/render/box_collider.h"
#include "host/render/gizmo_renderer.h"
#include "host/render/mesh.h"
#include "host/scene/component.h"
#include "host/scene/ref.h"

// Components that give an object debug visuals in the gizmo pass.
namespace Kovra::Debugx {

// The world box of a mesh renderer: its mesh's vertices placed by the transform (the
// object's position alone for an empty mesh).
host::Bounds WorldBoundsOf(const host::MeshRenderer& renderer);

class DrawAxis : public host::Component, public host::GizmoDrawing {
 public:
  float gizmoSize = 0.5f;
  void OnDrawGizmos() override;
};

class DrawAxisGizmo : public host::Component, public host::GizmoDrawing {
 public:
  bool sphere = true;
  bool axis = true;
  float sphereRadius = 0.4f;
  float axisRadius = 0.4f;
  bool highlightSelected = true;

  void OnDrawGizmos() override;
  void OnDrawGizmosSelected() override;

 private:
  void Draw();
};

// Draws the object's hierarchy as a skeleton: a cross (or tripod) per transform and a
// link from each to its parent.
class DrawBoneGizmo : public host::Component, public host::GizmoDrawing {
 public:
  std::vector<host::Ref<host::SceneObject>> targets;
  bool dirty = true;
  float lineScale = 0.04f;
  bool drawAxis = false;

  void OnDrawGizmos() override;

 protected:
  void OnUpdate() override;
};

// The view volume of the object's camera: a box for an orthographic camera, a frustum
// for a perspective one. Nothing without a camera.
class DrawCameraVolumeGizmo : public host::Component, public host::GizmoDrawing {
 public:
  void OnDrawGizmos() override;
};

// Keeps a box collider fitted around registered renderers and the object's hierarchy;
// draws nothing itself. The box always holds the world origin, and its world values go
// into the collider's own centre and size as they are.
class DrawBoundsGizmo : public host::Component {
 public:
  host::Bounds bound;
  host::Ref<host::BoxCollider> target;
  std::vector<host::Ref<host::SceneObject>> trans;
  std::vector<host::Ref<host::MeshRenderer>> renderers;
  bool dirty = true;

  void Encapsulate(host::MeshRenderer* r);
  // Drops destroyed renderers.
  void Check();

 protected:
  void OnUpdate() override;
};

}  // namespace Kovra::Debugx
