#pragma once

#include <vector>

#include "host/math/color.h"
#include "host/math/mat4.h"
#include "host/math/vec3.h"
#include "host/render/renderer.h"
#include "host/scene/ref.h"

namespace host {

class Scene;
class SceneObject;

// The editor's gizmo drawer: wire shapes in the current colour, every coordinate mapped by
// the current matrix. It draws only while a gizmo pass is open; calls outside one are
// ignored, the way editor-only drawing vanishes from a player build. A pass records what
// was drawn; GizmoRenderer opens a pass every frame in a development build and draws the
// record as lines over the scene.
class Gizmos {
 public:
  enum class Kind { Line, WireSphere, WireCube, Frustum };
  struct Primitive {
    Kind kind = Kind::Line;
    Color color;
    Mat4 matrix;  // the drawing matrix when it was drawn
    Vec3 a;       // line start, or shape centre
    Vec3 b;       // line end, or cube size
    float radius = 0.0f;                            // sphere
    float fov = 0.0f, maxRange = 0.0f, minRange = 0.0f, aspect = 0.0f;  // frustum
  };
  struct Segment {
    Vec3 a;
    Vec3 b;
    Color color;
  };

  static Color GetColor();
  static void SetColor(Color color);
  static const Mat4& Matrix();
  static void SetMatrix(const Mat4& matrix);

  static void DrawLine(Vec3 from, Vec3 to);
  // A line from from to from + direction.
  static void DrawRay(Vec3 from, Vec3 direction);
  static void DrawWireSphere(Vec3 center, float radius);
  static void DrawWireCube(Vec3 center, Vec3 size);
  // A view volume with its apex at center looking along +z: fov is the vertical field of
  // view in degrees, the near and far rectangles at minRange and maxRange.
  static void DrawFrustum(Vec3 center, float fov, float maxRange, float minRange, float aspect);

  static bool IsDrawing();
  // Opens a pass: the colour goes back to white and the matrix to the identity, and the
  // record starts empty. Passes do not nest.
  static void BeginPass();
  static void EndPass();
  static const std::vector<Primitive>& Recorded();
  // The record as world-space segments (spheres as three great circles).
  static std::vector<Segment> Segments();

  // The editor's selection: the object whose selected-only gizmos are drawn.
  static void SetSelection(SceneObject* selected);
  static SceneObject* Selection();
};

// A component that draws gizmos: OnDrawGizmos in every pass, OnDrawGizmosSelected in
// the pass for the selected object. Mix it into a Component.
class GizmoDrawing {
 public:
  virtual ~GizmoDrawing() = default;
  virtual void OnDrawGizmos() {}
  virtual void OnDrawGizmosSelected() {}
};

// Runs one gizmo pass over the active components of a scene, in scene order, and
// leaves the record in Gizmos::Recorded().
void RunGizmoPass(const Scene& scene);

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
