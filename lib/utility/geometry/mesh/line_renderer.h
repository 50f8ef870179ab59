#pragma once

#include <memory>
#include <string>
#include <vector>

#include "host/math/color.h"
#include "host/math/vec2.h"
#include "host/math/vec3.h"
#include "host/render/line_renderer.h"
#include "host/render/mesh.h"
#include "host/scene/component.h"
#include "host/tween/curve.h"
#include "host/scene/ref.h"

namespace host {
class Camera;
class Transform;
}  // namespace host

namespace Kovra::Pemdra {

// A ribbon mesh along a polyline: two vertices per point (2i on the first side, 2i + 1
// on the second), two triangles per segment, u = arc length / total length, colours
// from endVertColor at the start to startVertColor at the end. Built from a centre line
// (sides offset by the width curve, facing a camera or a fixed axis) or from two given
// side lines. A trail can be ended by a timed roll-up, after which the object destroys
// itself.
class MMLineRenderer : public host::Component {
 public:
  enum class Alignment { CAMERA = 0, UP = 1, DOWN = 2, LEFT = 3, RIGHT = 4, FORWARD = 5, BACKWARDS = 6 };
  enum class RollupStyle {
    ScaledUVFront = 0,
    ScaledUVBack = 1,
    VertexTransitonFront = 2,
    VertexTransitonBack = 3,
    VertexScaleIn = 4,
    ColorAlphaFade = 5
  };

  // Settings, as the scene sets them.
  bool castShadows = true;
  bool receiveShadows = true;
  std::string material;  // the texture the ribbon is drawn with; none when empty
  host::Color startVertColor = host::Color::White();
  host::Color endVertColor = host::Color::White();
  bool computeLeftRightSide = true;
  bool closeLineLoop = false;
  host::AnimationCurve lineWidth = host::AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 1.0f);
  float lineWidthMultiplier = 1.0f;
  float useSideNormals = 0.5f;
  bool constantUpdate = false;
  bool worldSpace = true;
  host::Ref<host::Camera> cam;
  float killingTime = 2.0f;
  Alignment alignment = Alignment::CAMERA;
  RollupStyle rollupStyle = RollupStyle::ScaledUVBack;
  bool debugDrawLine = false;

  // The points are copied: the caller's list stays the caller's.
  void SetPositions(std::vector<host::Vec3> line, bool forceRebuild);
  void SetPositions(std::vector<host::Vec3> leftSide, std::vector<host::Vec3> rightSide);
  void Clear();
  void EndCurrentTrail() { KillMe(); }
  void KillMe();
  void IveMadeMyPeace();
  void RebuildTrailGeometry(const std::vector<host::Vec3>& inputValues);
  void RebuildTrailGeometry(const std::vector<host::Vec3>& a, const std::vector<host::Vec3>& b);
  static host::Vec3 GetDirectionAtLineIndex(const std::vector<host::Vec3>& l, int index);
  void OnDrawGizmos() const;

  bool CloseLineLoop() const { return closeLineLoop; }
  void SetCloseLineLoop(bool v) { closeLineLoop = v; }
  float LineWidthMultiplier() const { return lineWidthMultiplier; }
  void SetLineWidthMultiplier(float v) { lineWidthMultiplier = v; }
  bool ComputeLeftRightSide() const { return computeLeftRightSide; }
  void SetComputeLeftRightSide(bool v) { computeLeftRightSide = v; }

  const std::shared_ptr<host::Mesh>& Mesh() const { return mesh; }
  const std::vector<host::Vec3>& Normals() const { return mesh->normals; }
  const std::vector<host::Vec3>& RawLine() const { return rawLine; }
  bool Killing() const { return killing; }
  float Amount() const { return amount; }

 protected:
  void OnCreate() override;
  void OnUpdate() override;

 private:
  struct Built {
    std::vector<host::Vec3> vertices;
    std::vector<host::Vec3> normals;
    std::vector<host::Vec2> uvs;
    std::vector<host::Color> colors;
  };
  void Finish(Built& built, size_t n);
  void ApplyRollup(Built& built, size_t n);
  host::Vec3 ToLocalPoint(host::Vec3 p) const;
  host::Vec3 ToLocalDirection(host::Vec3 d) const;

  host::Ref<host::MeshRenderer> meshFilter;
  std::shared_ptr<host::Mesh> mesh;
  std::vector<host::Vec3> rawLine;
  std::vector<host::Vec3> left, right;
  bool dirty = false;
  bool killing = false;
  float currentkillingTime = 0.0f;
  float previousAmount = 0.0f, amount = 0.0f, amountDelta = 0.0f;
};

// Records the positions of two moving transforms (left, then right) every frame.
class MMLineRendererFromMovingPoints : public host::Component {
 public:
  host::Ref<host::LineRenderer> lineRenderer;
  host::Ref<host::Transform> movingTransformLeft;
  host::Ref<host::Transform> movingTransformRight;

  const std::vector<host::Vec3>& Points() const { return points; }

 protected:
  void OnStart() override;
  void OnLateUpdate() override;

 private:
  std::vector<host::Vec3> points;
};

}  // namespace Kovra::Pemdra
