/*
 * Evaluates and draws several kinds of spline. The CatmulRomSpline functions are stateless and
 * treat the first and last points as guides that shape the curve without being on it.
 * HermiteSpline gathers its points from child objects and draws a ribbon in the editor through the
 * Interpolation functions. MMSpline3D solves for handle offsets across all its points at once,
 * then blends points and handles with weights tabulated by BernsteinPolynomial.
 */
#include "lib/utility/geometry/curves/splines.h"

#include <algorithm>
#include <cmath>

#include "host/debug/gizmos.h"
#include "host/errors/exceptions.h"
#include "host/scene/scene_object.h"
#include "host/scene/transform.h"
#include "lib/utility/geometry/curves/interpolation.h"

namespace Kovra::Pemdra {
namespace {

[[noreturn]] void IndexError() { throw System::IndexOutOfRangeException("Index was outside the bounds of the array."); }

struct Section {
  int k;
  float u;
};

Section UniformSection(const std::vector<host::Vec3>& pts, float t) {
  if (pts.size() < 4) IndexError();
  const int numSections = static_cast<int>(pts.size()) - 3;
  const float s = t * static_cast<float>(numSections);
  const float whole = std::floor(s);
  // Written as a negation so that a NaN is rejected along with a negative t.
  if (!(whole >= 0.0f)) IndexError();
  // Limiting the float before the cast keeps a huge t from overflowing int. At t = 1 the last
  // section is used with u = 1; a larger t gives u above 1 and extrapolates that section.
  const int k = std::min(static_cast<int>(std::fmin(whole, static_cast<float>(numSections))), numSections - 1);
  return {k, s - static_cast<float>(k)};
}

}  // namespace

namespace CatmulRomSpline {

host::Vec3 Interp(const std::vector<host::Vec3>& pts, float t) {
  const Section section = UniformSection(pts, t);
  const size_t k = static_cast<size_t>(section.k);
  const float u = section.u;
  const host::Vec3 a = pts[k], b = pts[k + 1], c = pts[k + 2], d = pts[k + 3];
  return ((-a + b * 3.0f - c * 3.0f + d) * (u * u * u) + (a * 2.0f - b * 5.0f + c * 4.0f - d) * (u * u) +
          (-a + c) * u + b * 2.0f) *
         0.5f;
}

// The derivative of Interp by the local u, not by t; the rate per unit of t is larger by the
// number of sections.
host::Vec3 Velocity(const std::vector<host::Vec3>& pts, float t) {
  const Section section = UniformSection(pts, t);
  const size_t k = static_cast<size_t>(section.k);
  const float u = section.u;
  const host::Vec3 a = pts[k], b = pts[k + 1], c = pts[k + 2], d = pts[k + 3];
  return (-a + b * 3.0f - c * 3.0f + d) * (1.5f * u * u) + (a * 2.0f - b * 5.0f + c * 4.0f - d) * u + c * 0.5f -
         a * 0.5f;
}

// Shares t among the sections by chord length, so long sections take more of it than short ones.
// With legs 1 and 3, t = 0.5 lies in the second range 0.25..1 and gives u = 1/3.
host::Vec3 InterpConstantSpeed(const std::vector<host::Vec3>& pts, float t) {
  if (pts.size() < 4) IndexError();
  const int n = static_cast<int>(pts.size());
  // Only the drawn sections (points 1 .. n − 2) share t, each by its chord length.
  float total = 0.0f;
  for (int k = 1; k <= n - 3; ++k) total += host::Vec3::Distance(pts[static_cast<size_t>(k)], pts[static_cast<size_t>(k) + 1]);
  int chosen = n - 3;
  double u = 0.0;
  float s = 0.0f;
  for (int k = 1; k <= n - 3; ++k) {
    const float leg = host::Vec3::Distance(pts[static_cast<size_t>(k)], pts[static_cast<size_t>(k) + 1]);
    const double tBegin = total > 0.0f ? s / total : 0.0f;
    const double tEnd = total > 0.0f ? (s + leg) / total : 1.0f;
    u = tEnd > tBegin ? (t - tBegin) / (tEnd - tBegin) : 0.0;
    if (u >= 0.0 && u <= 1.0) {
      chosen = k;
      break;
    }
    s += leg;
  }
  const float uf = std::clamp(static_cast<float>(u), 0.0f, 1.0f);
  const size_t k = static_cast<size_t>(chosen);
  const host::Vec3 p0 = pts[k - 1], p1 = pts[k], p2 = pts[k + 1], p3 = pts[k + 2];
  const float u2 = static_cast<float>(static_cast<double>(uf) * uf);
  const float u3 = static_cast<float>(static_cast<double>(uf) * uf * uf);
  return (p1 * 2.0f + (p2 - p0) * uf + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * u2 +
          (-p0 + p1 * 3.0f - p2 * 3.0f + p3) * u3) *
         0.5f;
}

// Draws the curve as 20 white chords, then the velocity at t as a blue line. Interp throws for
// fewer than four points, so this does too.
void GizmoDraw(const std::vector<host::Vec3>& pts, float t) {
  host::Gizmos::SetColor(host::Color::White());
  host::Vec3 previous = Interp(pts, 0.0f);
  for (int i = 1; i <= 20; ++i) {
    const host::Vec3 point = Interp(pts, static_cast<float>(i) / 20.0f);
    host::Gizmos::DrawLine(point, previous);
    previous = point;
  }
  host::Gizmos::SetColor(host::Color::Blue());
  const host::Vec3 at = Interp(pts, t);
  host::Gizmos::DrawLine(at, at + Velocity(pts, t));
}

}  // namespace CatmulRomSpline

// Rebuilds the list in child order and renames each child after its index, so the order of the
// children decides the path.
void HermiteSpline::UpdateSpline() {
  controlPoints.clear();
  host::SceneObject& self = Object();
  for (size_t i = 0; i < self.ChildCount(); ++i) {
    host::SceneObject& child = self.Child(i);
    controlPoints.push_back(&child.GetTransform());
    child.SetName("cp_" + std::to_string(i));
  }
}

// A null reference anywhere makes the whole list invalid, which lets OnDrawGizmos dereference each
// entry without checking.
bool HermiteSpline::ControlPointsValid() const {
  if (controlPoints.size() < 2) return false;
  return std::all_of(controlPoints.begin(), controlPoints.end(),
                     [](const host::Ref<host::Transform>& t) { return t != nullptr; });
}

// The list is refreshed only in the editor outside play mode, so edits to the children show up
// there at once.
void HermiteSpline::OnUpdate() {
  if (host::EditorState::IsEditor() && !host::EditorState::IsPlaying()) UpdateSpline();
}

void HermiteSpline::OnDrawGizmos() {
  if (!ControlPointsValid() || steps <= 0) return;
  const int count = static_cast<int>(controlPoints.size());
  // A closed loop draws a segment from every point to the next; an open line draws the
  // segments between neighbours, its end points standing in for the missing neighbours.
  const int segments = closed ? count : count - 1;
  // Turns any index into a valid one. Three open points start with indices -1, 0, 1, 2, read as 0,
  // 0, 1, 2; a closed loop wraps index 3 to 0.
  const auto position = [&](int index) {
    const int wrapped = closed ? ((index % count) + count) % count : std::clamp(index, 0, count - 1);
    return controlPoints[static_cast<size_t>(wrapped)]->Position();
  };
  for (int i = 0; i < segments; ++i) {
    // An open segment i runs from point i to i + 1. A closed one runs from i + 1 to i + 2, which
    // still covers the whole loop after count segments.
    const int first = closed ? i : i - 1;
    const host::Vec3 p0 = position(first), p1 = position(first + 1), p2 = position(first + 2),
                     p3 = position(first + 3);
    host::Vec3 previous = p1;
    host::Vec3 previousSide;
    for (int j = 0; j <= steps; ++j) {
      const float mu = static_cast<float>(j) / static_cast<float>(steps);
      const host::Vec3 pos = Interpolation::Hermite(p0, p1, p2, p3, mu, tension, bias);
      // Progress over the whole spline, from 0 to 1, fades the centre line from blue to white.
      const float c = (static_cast<float>(i) + mu) / static_cast<float>(segments);
      host::Gizmos::SetColor({c, c, 1.0f, 1.0f});
      host::Gizmos::DrawLine(previous, pos);
      const host::Vec3 tangent = Interpolation::HermiteTangent(p0, p1, p2, p3, mu, tension, bias).Normalized();
      // Half the width to each side, horizontal because it is perpendicular to the up vector.
      const host::Vec3 side = host::Vec3::Cross(tangent, host::Vec3::Up()).Normalized() * (width * 0.5f);
      host::Gizmos::SetColor(host::Color::White());
      host::Gizmos::DrawLine(pos - side, pos + side);
      // The first sample has no earlier side to join, so the ribbon's edges start at the second.
      if (j > 0) {
        host::Gizmos::DrawLine(previous + previousSide, pos + side);
        host::Gizmos::DrawLine(previous - previousSide, pos - side);
      }
      previous = pos;
      previousSide = side;
    }
  }
}

// Tabulates the four cubic Bezier weights at res even values of t, both ends included: res = 5
// steps by 0.25. The other tables take their size from b0, so b0 must be declared before them in
// the class. A negative res gives empty tables.
BernsteinPolynomial::BernsteinPolynomial(int res)
    : b0(static_cast<size_t>(std::max(res, 0))),
      b1(b0.size()),
      b2(b0.size()),
      b3(b0.size()),
      resolution(res) {
  float t = 0.0f;
  const float step = res > 1 ? 1.0f / static_cast<float>(res - 1) : 0.0f;
  for (size_t k = 0; k < b0.size(); ++k) {
    const float u = 1.0f - t;
    b0[k] = u * u * u;
    b1[k] = 3.0f * t * u * u;
    b2[k] = 3.0f * t * t * u;
    b3[k] = t * t * t;
    t += step;
  }
}

MMSpline3D::MMSpline3D() = default;
MMSpline3D::MMSpline3D(const std::vector<host::Vec3>& rawPoints) { Setup(rawPoints, nullptr, DEFAULT_TIGHTNESS); }
MMSpline3D::MMSpline3D(const std::vector<host::Vec3>& rawPoints, std::shared_ptr<BernsteinPolynomial> b,
                       float tightness_) {
  Setup(rawPoints, std::move(b), tightness_);
}

// Points are appended to those already held. The tightness is set before the coefficients because
// UpdateCoefficients divides by it.
void MMSpline3D::Setup(const std::vector<host::Vec3>& rawPoints, std::shared_ptr<BernsteinPolynomial> b,
                       float tightness_) {
  pointList.insert(pointList.end(), rawPoints.begin(), rawPoints.end());
  bernstein = std::move(b);
  SetTightness(tightness_);
  UpdateCoefficients();
}

MMSpline3D& MMSpline3D::SetTightness(float value) {
  tightness = value;
  invTightness = 1.0f / value;
  return *this;
}

// Sizes the work arrays to the current points and clears them, which FindCPoints requires after
// the point list changes. It also zeroes the end offsets, which FindCPoints reads but never
// writes.
void MMSpline3D::UpdateCoefficients() {
  coeffA.assign(pointList.size(), host::Vec3::Zero());
  delta.assign(pointList.size(), host::Vec3::Zero());
  bi.assign(pointList.size(), 0.0f);
  invTightness = 1.0f / tightness;
}

// Solves delta[k-1] + invTightness * delta[k] + delta[k+1] = P[k+1] - P[k-1] for the inner points:
// a forward pass eliminates the earlier offset, then a backward pass substitutes the later one.
// For x values 0, 1, 2 with tightness 0.25 and zero end offsets, delta[1] is 0.5.
void MMSpline3D::FindCPoints() {
  const size_t n = pointList.size();
  if (n < 3 || delta.size() != n || coeffA.size() != n || bi.size() != n) IndexError();
  const std::vector<host::Vec3>& P = pointList;
  bi[1] = -tightness;
  coeffA[1] = (P[2] - P[0] - delta[0]) * tightness;
  for (size_t k = 2; k <= n - 2; ++k) {
    bi[k] = -1.0f / (invTightness + bi[k - 1]);
    coeffA[k] = -(P[k + 1] - P[k - 1] - coeffA[k - 1]) * bi[k];
  }
  // Runs from the end down because each offset needs the one after it.
  for (size_t k = n - 2; k >= 1; --k) delta[k] = coeffA[k] + delta[k + 1] * bi[k];
}

std::vector<host::Vec3> MMSpline3D::ToLineStrip3D(int res) {
  std::vector<host::Vec3> result;
  UpdateCoefficients();
  const int r = std::max(res, 1);
  // A table of the wrong size is replaced, not altered, so other holders of the shared one are
  // unaffected. r segments need r + 1 samples.
  if (!bernstein || bernstein->resolution != r + 1) bernstein = std::make_shared<BernsteinPolynomial>(r + 1);
  // Throws for fewer than three points, before n - 1 and back() are used below.
  FindCPoints();
  const size_t n = pointList.size();
  result.reserve((n - 1) * static_cast<size_t>(r) + 1);
  const BernsteinPolynomial& b = *bernstein;
  for (size_t i = 0; i + 1 < n; ++i) {
    const host::Vec3 P = pointList[i], Q = pointList[i + 1];
    // The same offset is added on leaving a point and subtracted on reaching it, so the handles
    // mirror each other and the tangent is continuous.
    const host::Vec3 dP = delta[i] + P, dQ = Q - delta[i + 1];
    // The sample at t = 1 is skipped because it would repeat the next span's start; the last point
    // is added after the loops. Three points with res = 4 give 2 * 4 + 1 = 9 points.
    for (size_t k = 0; k < static_cast<size_t>(r); ++k) {
      result.push_back(P * b.b0[k] + dP * b.b1[k] + dQ * b.b2[k] + Q * b.b3[k]);
    }
  }
  result.push_back(pointList.back());
  return result;
}

void MMSpline3D::DrawGizmos() const {
  host::Gizmos::SetColor(host::Color::Magenta());
  // Joins the raw points, not the smoothed curve. Testing i + 1 avoids the unsigned wrap that
  // size() - 1 would cause on an empty list.
  for (size_t i = 0; i + 1 < pointList.size(); ++i) host::Gizmos::DrawLine(pointList[i], pointList[i + 1]);
}

}  // namespace Kovra::Pemdra
