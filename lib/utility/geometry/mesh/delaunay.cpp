#include "lib/utility/geometry/mesh/delaunay.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>

#include "host/log/log.h"
#include "host/math/scalar.h"

namespace Kovra::Pemdra::Triangulate {
namespace {

// The enclosing triangle's corners lie at M + R·u for the three directions below, M the
// middle of the points' box, and R grows without bound. Any finite R loses triangles
// along the hull whose circles reach past the corners (a thin hull triangle has a circle
// as large as one likes); in the limit no circle of real points holds a corner, so the
// real triangles left at the end are exactly the Delaunay triangles of the points. Each
// test keeps the sign of the leading power of R in its determinant.
constexpr std::array<double, 3> kFarX{-2.0, 0.0, 2.0};
constexpr std::array<double, 3> kFarY{-1.0, 2.0, -1.0};

// A polynomial in R, lowest power first; the determinants reach the fourth power.
struct Poly {
  std::array<double, 5> c{};
  friend Poly operator+(const Poly& l, const Poly& r) {
    Poly out;
    for (size_t i = 0; i < out.c.size(); ++i) out.c[i] = l.c[i] + r.c[i];
    return out;
  }
  friend Poly operator-(const Poly& l, const Poly& r) {
    Poly out;
    for (size_t i = 0; i < out.c.size(); ++i) out.c[i] = l.c[i] - r.c[i];
    return out;
  }
  friend Poly operator*(const Poly& l, const Poly& r) {
    Poly out;
    for (size_t i = 0; i < l.c.size(); ++i) {
      for (size_t j = 0; i + j < out.c.size(); ++j) out.c[i + j] += l.c[i] * r.c[j];
    }
    return out;
  }
  // The sign for R large enough: that of the highest power present.
  int Sign() const {
    for (size_t i = c.size(); i-- > 0;) {
      if (c[i] != 0.0) return c[i] > 0.0 ? 1 : -1;
    }
    return 0;
  }
};

int SignOf(double v) { return (v > 0.0) - (v < 0.0); }

class Sweep {
 public:
  explicit Sweep(const std::vector<host::Vec3>& points) : n_(static_cast<uint32_t>(points.size())) {
    xs_.reserve(points.size());
    ys_.reserve(points.size());
    double minX = points[0].x, maxX = minX, minY = points[0].y, maxY = minY;
    for (const host::Vec3& p : points) {
      xs_.push_back(p.x);
      ys_.push_back(p.y);
      minX = std::min(minX, xs_.back());
      maxX = std::max(maxX, xs_.back());
      minY = std::min(minY, ys_.back());
      maxY = std::max(maxY, ys_.back());
    }
    midX_ = (minX + maxX) * 0.5;
    midY_ = (minY + maxY) * 0.5;
    // Each point removes about four triangles and makes about six: room for seven per
    // point keeps the arrays from moving while the sweep runs.
    const size_t room = 7 * points.size() + 16;
    made_.reserve(room);
    alive_.reserve(room);
    Add({n_, n_ + 1, n_ + 2});
  }

  void Insert(uint32_t p) {
    const double px = xs_[p], py = ys_[p];
    edges_.clear();
    // Visited newest first, as the hole's edges are gathered in that order; survivors
    // are compacted behind the cursor afterwards, oldest first.
    keep_.assign(active_.size(), 0);
    for (size_t j = active_.size(); j-- > 0;) {
      const Active& t = active_[j];
      if (t.far == 0 && px > t.xmax) continue;  // complete: its circle lies behind the sweep
      if (!Holds(t, px, py)) {
        keep_[j] = 1;
        continue;
      }
      const Corners& c = made_[t.index];
      edges_.push_back({c[0], c[1]});
      edges_.push_back({c[1], c[2]});
      edges_.push_back({c[2], c[0]});
      alive_[t.index] = 0;
    }
    size_t kept = 0;
    for (size_t j = 0; j < active_.size(); ++j) {
      if (keep_[j] != 0) active_[kept++] = active_[j];
    }
    active_.resize(kept);
    // An edge shared by two removed triangles is inside the hole; each pairs at most once.
    for (size_t j = 0; j + 1 < edges_.size(); ++j) {
      for (size_t k = j + 1; k < edges_.size() && !edges_[j].marked; ++k) {
        if (edges_[k].marked) continue;
        if ((edges_[j].a == edges_[k].b && edges_[j].b == edges_[k].a) ||
            (edges_[j].a == edges_[k].a && edges_[j].b == edges_[k].b)) {
          edges_[j].marked = edges_[k].marked = true;
        }
      }
    }
    for (const Edge& e : edges_) {
      if (!e.marked) Add({e.a, e.b, p});
    }
  }

  std::vector<MMTriangle3D> Result(const std::vector<host::Vec3>& points) const {
    std::vector<MMTriangle3D> out;
    out.reserve(2 * points.size());
    for (size_t i = 0; i < made_.size(); ++i) {
      const Corners& c = made_[i];
      if (alive_[i] != 0 && c[0] < n_ && c[1] < n_ && c[2] < n_) out.emplace_back(points[c[0]], points[c[1]], points[c[2]]);
    }
    return out;
  }

 private:
  using Corners = std::array<uint32_t, 3>;
  struct Edge {
    uint32_t a, b;
    bool marked = false;
  };
  // A triangle still tested against new points. Real ones carry their circle; far ones
  // (touching an enclosing corner) carry their corners rotated so the far ones come
  // first when there is one, last when there are two.
  struct Active {
    uint32_t index = 0;
    uint8_t far = 0;
    int8_t turn = 0;  // orientation sign of the real corners
    double cx = 0, cy = 0, r2 = 0, xmax = 0;
    Corners rotated{};
  };

  bool IsFar(uint32_t v) const { return v >= n_; }

  void Add(Corners c) {
    Active t;
    t.index = static_cast<uint32_t>(made_.size());
    made_.push_back(c);
    alive_.push_back(1);
    t.far = static_cast<uint8_t>(IsFar(c[0]) + IsFar(c[1]) + IsFar(c[2]));
    if (t.far == 0) {
      SetCircle(t, c);
    } else if (t.far < 3) {
      // One far corner goes first; with two, the real one goes first.
      const bool wantFar = t.far == 1;
      while (IsFar(c[0]) != wantFar) c = {c[1], c[2], c[0]};
      t.rotated = c;
    }
    active_.push_back(t);
  }

  void SetCircle(Active& t, const Corners& c) const {
    const double ax = xs_[c[0]], ay = ys_[c[0]];
    const double bx = xs_[c[1]] - ax, by = ys_[c[1]] - ay, qx = xs_[c[2]] - ax, qy = ys_[c[2]] - ay;
    const double d = 2.0 * (bx * qy - by * qx);
    t.turn = static_cast<int8_t>(SignOf(d));
    if (d == 0.0) {
      // Three real corners on a line (only rounding makes one): it holds nothing.
      t.r2 = -std::numeric_limits<double>::infinity();
      t.xmax = std::numeric_limits<double>::infinity();
      return;
    }
    const double b2 = bx * bx + by * by, q2 = qx * qx + qy * qy;
    const double ux = (qy * b2 - by * q2) / d, uy = (bx * q2 - qx * b2) / d;
    t.cx = ax + ux;
    t.cy = ay + uy;
    t.r2 = ux * ux + uy * uy;
    t.xmax = t.cx + std::sqrt(t.r2);
  }

  // Whether p lies in or on the triangle's circle (on counts as in).
  bool Holds(const Active& t, double px, double py) const {
    if (t.far == 0) {
      const double dx = px - t.cx, dy = py - t.cy;
      const double gap = dx * dx + dy * dy - t.r2;
      // Far from the circle the centre decides; near it the determinant, which does not
      // suffer from the centre's rounding on thin triangles.
      constexpr double kBand = 1e-6;
      if (gap > kBand * t.r2) return false;
      if (gap < -kBand * t.r2) return true;
      return InCircleReal(made_[t.index], px, py) * t.turn >= 0;
    }
    const Corners& c = t.rotated;
    if (t.far == 3) return true;
    if (t.far == 1) {
      const size_t k = c[0] - n_;
      const double bx = xs_[c[1]], by = ys_[c[1]], qx = xs_[c[2]], qy = ys_[c[2]];
      // Leading terms: R·u×(b − c) for the orientation, R²·|u|²·orient(b, c, p) for the circle.
      const double turn = kFarX[k] * (by - qy) - kFarY[k] * (bx - qx);
      const double side = (bx - px) * (qy - py) - (by - py) * (qx - px);
      if (turn != 0.0 && side != 0.0) return (turn > 0.0) == (side > 0.0);
    } else {
      const size_t i = c[1] - n_, j = c[2] - n_;
      // Leading terms: R²·uᵢ×uⱼ for the orientation, R³·(a − p)×(|uⱼ|²uᵢ − |uᵢ|²uⱼ) for the circle.
      const double turn = kFarX[i] * kFarY[j] - kFarY[i] * kFarX[j];
      const double li = kFarX[i] * kFarX[i] + kFarY[i] * kFarY[i], lj = kFarX[j] * kFarX[j] + kFarY[j] * kFarY[j];
      const double kx = lj * kFarX[i] - li * kFarX[j], ky = lj * kFarY[i] - li * kFarY[j];
      const double side = (xs_[c[0]] - px) * ky - (ys_[c[0]] - py) * kx;
      if (side != 0.0) return (turn > 0.0) == (side > 0.0);
    }
    return InCircleFar(c, px, py);
  }

  // The incircle determinant of real corners, relative to p.
  double InCircleReal(const Corners& c, double px, double py) const {
    const double ax = xs_[c[0]] - px, ay = ys_[c[0]] - py;
    const double bx = xs_[c[1]] - px, by = ys_[c[1]] - py;
    const double qx = xs_[c[2]] - px, qy = ys_[c[2]] - py;
    const double al = ax * ax + ay * ay, bl = bx * bx + by * by, ql = qx * qx + qy * qy;
    return ax * (by * ql - bl * qy) - ay * (bx * ql - bl * qx) + al * (bx * qy - by * qx);
  }

  // The full expansion in R, for the ties the leading terms leave open.
  bool InCircleFar(const Corners& c, double px, double py) const {
    std::array<Poly, 3> x, y;
    for (size_t i = 0; i < 3; ++i) {
      if (IsFar(c[i])) {
        x[i].c = {midX_ - px, kFarX[c[i] - n_]};
        y[i].c = {midY_ - py, kFarY[c[i] - n_]};
      } else {
        x[i].c = {xs_[c[i]] - px};
        y[i].c = {ys_[c[i]] - py};
      }
    }
    const int turn = ((x[1] - x[0]) * (y[2] - y[0]) - (y[1] - y[0]) * (x[2] - x[0])).Sign();
    if (turn == 0) return false;
    std::array<Poly, 3> l;
    for (size_t i = 0; i < 3; ++i) l[i] = x[i] * x[i] + y[i] * y[i];
    const Poly det = x[0] * (y[1] * l[2] - l[1] * y[2]) - y[0] * (x[1] * l[2] - l[1] * x[2]) +
                     l[0] * (x[1] * y[2] - y[1] * x[2]);
    return det.Sign() * turn >= 0;
  }

  uint32_t n_;
  std::vector<double> xs_, ys_;
  double midX_ = 0, midY_ = 0;
  std::vector<Corners> made_;  // every triangle ever made, in the order made
  std::vector<uint8_t> alive_;
  std::vector<Active> active_;  // neither removed nor complete, oldest first
  std::vector<uint8_t> keep_;
  std::vector<Edge> edges_;
};

}  // namespace

bool circumCircle(host::Vec3 p, const MMTriangle3D& t, host::Vec3& circle) {
  const float eps = host::Scalar::kEpsilon;
  const float x1 = t.a.x, y1 = t.a.y, x2 = t.b.x, y2 = t.b.y, x3 = t.c.x, y3 = t.c.y;
  if (std::fabs(y1 - y2) < eps && std::fabs(y2 - y3) < eps) {
    host::Log::Info("CircumCircle: Points are coincident.");
    return false;
  }
  // Corners on a slanted line: the circle is unbounded and holds every point.
  if ((x2 - x1) * (y3 - y1) - (y2 - y1) * (x3 - x1) == 0.0f) return true;
  float xc, yc;
  if (std::fabs(y2 - y1) < eps) {
    const float m2 = -(x3 - x2) / (y3 - y2);
    const float mx2 = (x2 + x3) / 2.0f, my2 = (y2 + y3) / 2.0f;
    xc = (x2 + x1) / 2.0f;
    yc = m2 * (xc - mx2) + my2;
  } else {
    const float m1 = -(x2 - x1) / (y2 - y1);
    const float mx1 = (x1 + x2) / 2.0f, my1 = (y1 + y2) / 2.0f;
    if (std::fabs(y3 - y2) < eps) {
      xc = (x3 + x2) / 2.0f;
    } else {
      const float m2 = -(x3 - x2) / (y3 - y2);
      const float mx2 = (x2 + x3) / 2.0f, my2 = (y2 + y3) / 2.0f;
      xc = (m1 * mx1 - m2 * mx2 + my2 - my1) / (m1 - m2);
    }
    yc = m1 * (xc - mx1) + my1;
  }
  const float rsqr = (x2 - xc) * (x2 - xc) + (y2 - yc) * (y2 - yc);
  circle = {xc, yc, std::sqrt(rsqr)};
  const float dx = p.x - xc, dy = p.y - yc;
  return dx * dx + dy * dy <= rsqr;
}

std::vector<MMTriangle3D> triangulate(std::vector<host::Vec3>& pxyz) {
  std::stable_sort(pxyz.begin(), pxyz.end(), [](const host::Vec3& l, const host::Vec3& r) { return l.x < r.x; });
  if (pxyz.empty()) return {};
  Sweep sweep(pxyz);
  for (uint32_t i = 0; i < static_cast<uint32_t>(pxyz.size()); ++i) sweep.Insert(i);
  return sweep.Result(pxyz);
}

}  // namespace Kovra::Pemdra::Triangulate
