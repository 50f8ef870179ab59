#pragma once

#include <vector>

#include "host/debug/gizmos.h"
#include "host/math/color.h"
#include "host/math/vec3.h"
#include "host/render/renderer.h"

namespace host {

class Scene;
class SceneObject;

// A component that draws gizmos: OnDrawGizmos in every pass, OnDrawGizmosSelected in
// the pass for the selected object. Mix it into a Component.
class GizmoDrawing {
 public:
  virtual ~GizmoDrawing() = default;
  virtual void OnDrawGizmos() {}
  virtual void OnDrawGizmosSelected() {}
};

// The editor's gizmo pass: clears the gizmo record, then asks every enabled component of
// the scene's active objects, in scene order, to draw.
class GizmoPass {
 public:
  static void Run(const Scene& scene);
  // The editor's selection: the object whose selected-only gizmos are drawn.
  static void SetSelection(SceneObject* selected);
  static SceneObject* Selection();

  struct Segment {
    Vec3 a;
    Vec3 b;
    Color color;
  };
  // The gizmo record as world-space segments: spheres as three great circles, cubes and
  // frustums as their twelve edges.
  static std::vector<Segment> Segments();
};

// Draws the gizmos of its scene over everything else, in development builds only
// (Application::IsDevelopmentBuild), as lines lineWidth canvas pixels wide.
class GizmoRenderer final : public Renderer {
 public:
  GizmoRenderer() { SetSortingOrder(32767); }
  float LineWidth() const { return lineWidth_; }
  void SetLineWidth(float pixels) { lineWidth_ = pixels; }
  void Render(const WorldView& view, DrawList& list, RenderScratch& scratch) const override;

 private:
  float lineWidth_ = 3.0f;
};

}  // namespace host
