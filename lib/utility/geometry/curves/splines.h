#pragma once

#include <memory>
#include <string>
#include <vector>

#include "host/math/vec3.h"
#include "host/scene/component.h"
#include "host/scene/ref.h"

namespace host {
class Transform;
}

namespace Kovra::Pemdra {

// A uniform Catmull-Rom curve through at least four points, t in [0, 1] over the
// sections between the second and the second-to-last point. Too few points or a
// negative t raise IndexOutOfRangeException.
namespace CatmulRomSpline {

host::Vec3 Interp(const std::vector<host::Vec3>& pts, float t);
// The sections weighted by their chord lengths, so equal steps of t cover (roughly)
// equal distances and t = 1 reaches the end of the curve.
host::Vec3 InterpConstantSpeed(const std::vector<host::Vec3>& pts, float t);
// Derivative with respect to the section's own parameter.
host::Vec3 Velocity(const std::vector<host::Vec3>& pts, float t);
void GizmoDraw(const std::vector<host::Vec3>& pts, float t);

}  // namespace CatmulRomSpline

// A ribbon along a tension/bias Hermite curve through the component's children, drawn
// as gizmos. The children are renamed "cp_<index>" whenever the list is rebuilt.
class HermiteSpline : public host::Component {
 public:
  int steps = 10;
  float width = 1.0f;
  bool closed = true;
  float tension = 1.0f;
  float bias = 0.0f;
  std::vector<host::Ref<host::Transform>> controlPoints;

  void UpdateSpline();
  bool ControlPointsValid() const;
  // What the editor calls when it draws gizmos.
  void OnDrawGizmos();

 protected:
  void OnEnable() override { UpdateSpline(); }
  void OnUpdate() override;
};

// Cubic Bernstein weights sampled at `res` points with t accumulated from 0 in steps of
// 1 / (res − 1).
class BernsteinPolynomial {
 public:
  explicit BernsteinPolynomial(int res);

  std::vector<float> b0, b1, b2, b3;
  int resolution = 0;
};

// A tension spline through a list of points (at least three to be sampled).
class MMSpline3D {
 public:
  static inline float DEFAULT_TIGHTNESS = 0.25f;

  MMSpline3D();
  explicit MMSpline3D(const std::vector<host::Vec3>& rawPoints);
  MMSpline3D(const std::vector<host::Vec3>& rawPoints, std::shared_ptr<BernsteinPolynomial> b, float tightness);

  void Setup(const std::vector<host::Vec3>& rawPoints, std::shared_ptr<BernsteinPolynomial> b, float tightness);
  void Add(float x, float y, float z) { pointList.push_back({x, y, z}); }
  void Add(host::Vec3 p) { pointList.push_back(p); }
  int GetNumPoints() const { return static_cast<int>(pointList.size()); }
  std::vector<host::Vec3>& GetPointList() { return pointList; }
  void SetPointList(const std::vector<host::Vec3>& plist) { pointList = plist; }
  float GetTightness() const { return tightness; }
  MMSpline3D& SetTightness(float value);
  void UpdateCoefficients();
  void FindCPoints();
  std::vector<host::Vec3> ToLineStrip3D(int res);
  void DrawGizmos() const;

  std::vector<host::Vec3> pointList;
  std::shared_ptr<BernsteinPolynomial> bernstein;
  std::vector<host::Vec3> delta;
  std::vector<host::Vec3> coeffA;
  std::vector<float> bi;
  float tightness = DEFAULT_TIGHTNESS;
  float invTightness = 1.0f / DEFAULT_TIGHTNESS;
};

}  // namespace Kovra::Pemdra
