#include "lib/utility/geometry/mesh/delaunay.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <span>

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

class Sweep {
 public:
  explicit Sweep(std::span<const host::Vec3> points) : n_(static_cast<uint32_t>(points.size())) {
    float minX = points[0].x, maxX = minX, minY = points[0].y, maxY = minY;
    for (const host::Vec3& p : points) {
      minX = std::min(minX, p.x);
      maxX = std::max(maxX, p.x);
      minY = std::min(minY, p.y);
      maxY = std::max(maxY, p.y);
    }
    // Coordinates are kept relative to the middle of the box (exactly, in double), which
    // is where the enclosing corners start from and keeps the determinants' values small.
    const double midX = (double(minX) + maxX) * 0.5, midY = (double(minY) + maxY) * 0.5;
    at_.reserve(points.size());
    for (const host::Vec3& p : points) {
      at_.push_back({p.x - midX, p.y - midY});
    }
    // Points taken in order of x mostly land outside the hull so far, and each removes
    // ten to fifteen triangles: room for sixteen per point keeps the array from moving
    // while the sweep runs.
    const size_t room = 16 * points.size() + 16;
    tris_.reserve(room);
    startsAt_.assign(points.size() + 3, 0);
    Add({n_, n_ + 1, n_ + 2}, {kNone, kNone, kNone});
  }

  void Insert(uint32_t p) {
    const double px = at_[p].x, py = at_[p].y;
    // Points come in order of x, so each lies outside the hull so far or on it, and some
    // triangle with an enclosing corner always holds it: those are all tested, and the
    // hole grows from them through the edges to the real triangles whose circles hold
    // p. The triangles holding a point form one connected hole, so nothing else can.
    removed_.clear();
    size_t kept = 0;
    for (size_t j = 0; j < farActive_.size(); ++j) {
      const FarActive& t = farActive_[j];
      const double gap = t.ey * (px - t.ox) - t.ex * (py - t.oy);
      if (gap < 0.0 || (gap == 0.0 && HoldsFar(tris_[t.index].corners, px, py))) {
        removed_.push_back(t.index);
        tris_[t.index].alive = 0;
      } else {
        farActive_[kept++] = t;
      }
    }
    farActive_.resize(kept);
    if (removed_.empty()) {
      // Not reached for points taken in order of x; kept so that no point is ever lost.
      for (uint32_t i = 0; i < tris_.size(); ++i) {
        if (tris_[i].alive != 0 && !IsFarTriangle(i) && HoldsReal(i, px, py)) {
          removed_.push_back(i);
          tris_[i].alive = 0;
        }
      }
    }
    for (size_t q = 0; q < removed_.size(); ++q) {
      const Neighbours around = tris_[removed_[q]].next;
      for (const uint32_t o : around) {
        if (o == kNone || tris_[o].alive == 0 || tris_[o].tested == p + 1 || IsFarTriangle(o)) continue;
        tris_[o].tested = p + 1;
        if (HoldsReal(o, px, py)) {
          removed_.push_back(o);
          tris_[o].alive = 0;
        }
      }
    }
    // The hole's edges, from the newest removed triangle to the oldest, as one list of
    // every triangle walked from its end would give them; an edge is on the hole's rim
    // when the triangle across it stays.
    std::sort(removed_.begin(), removed_.end());
    const uint32_t first = static_cast<uint32_t>(tris_.size());
    for (size_t r = removed_.size(); r-- > 0;) {
      const uint32_t gone = removed_[r];
      for (size_t k = 0; k < 3; ++k) {
        const uint32_t o = tris_[gone].next[k];
        if (o != kNone && tris_[o].alive == 0) continue;
        const Corners& c = tris_[gone].corners;
        const uint32_t made = static_cast<uint32_t>(tris_.size());
        Add({c[k], c[(k + 1) % 3], p}, {o, kNone, kNone});
        if (o != kNone) {
          for (uint32_t& back : tris_[o].next) {
            if (back == gone) back = made;
          }
        }
      }
    }
    // The new triangles fan around p: each meets the one starting where it ends (the
    // first made, should a corner start two).
    const uint32_t last = static_cast<uint32_t>(tris_.size());
    for (uint32_t i = last; i-- > first;) startsAt_[tris_[i].corners[0]] = i;
    for (uint32_t i = first; i < last; ++i) {
      const uint32_t j = startsAt_[tris_[i].corners[1]];
      if (j >= first && j < last && tris_[j].corners[0] == tris_[i].corners[1]) {
        tris_[i].next[1] = j;
        tris_[j].next[2] = i;
      }
    }
  }

  std::vector<MMTriangle3D> Result(std::span<const host::Vec3> points) const {
    std::vector<MMTriangle3D> out;
    out.reserve(2 * points.size());
    for (size_t i = 0; i < tris_.size(); ++i) {
      const Corners& c = tris_[i].corners;
      if (tris_[i].alive != 0 && c[0] < n_ && c[1] < n_ && c[2] < n_) out.emplace_back(points[c[0]], points[c[1]], points[c[2]]);
    }
    return out;
  }

 private:
  using Corners = std::array<uint32_t, 3>;
  // The triangles across each edge (corner k to corner k + 1), kNone along the outside.
  using Neighbours = std::array<uint32_t, 3>;
  // A triangle with an enclosing corner; it never completes.
  struct FarActive {
    double ox = 0, oy = 0, ex = 0, ey = 0;
    uint32_t index = 0;
  };

  bool IsFar(uint32_t v) const { return v >= n_; }

  void Add(const Corners& c, const Neighbours& around) {
    const uint32_t index = static_cast<uint32_t>(tris_.size());
    tris_.push_back({c, around, 0, 1});
    const int far = IsFar(c[0]) + IsFar(c[1]) + IsFar(c[2]);
    if (far != 0) farActive_.push_back(HalfPlane(c, far, index));
  }

  bool IsFarTriangle(uint32_t i) const { return IsFar(tris_[i].corners[0]) || IsFar(tris_[i].corners[1]) || IsFar(tris_[i].corners[2]); }

  // Whether p is in or on the circle of a triangle of real corners; three on a line
  // (only rounding makes one) hold nothing.
  bool HoldsReal(uint32_t i, double px, double py) const {
    const Corners& c = tris_[i].corners;
    const double ax = at_[c[0]].x, ay = at_[c[0]].y;
    const double turn = (at_[c[1]].x - ax) * (at_[c[2]].y - ay) - (at_[c[1]].y - ay) * (at_[c[2]].x - ax);
    if (turn == 0.0) return false;
    const double det = InCircleReal(c, px, py);
    return turn > 0.0 ? det >= 0.0 : det <= 0.0;
  }

  // The half-plane a triangle with enclosing corners tends to as R grows, from the
  // leading terms in R: p is in when gap = e.y·(p − o).x − e.x·(p − o).y < 0, with o a
  // real corner and e along its edge (or tangent), turned by the orientation's sign. A
  // zero gap is a tie for the full expansion; e = 0 leaves every test to it.
  FarActive HalfPlane(Corners c, int far, uint32_t index) const {
    FarActive t;
    t.index = index;
    if (far == 3) return t;
    // One far corner goes first; with two, the real one goes first.
    while (IsFar(c[0]) != (far == 1)) c = {c[1], c[2], c[0]};
    if (far == 1) {
      // R·u×(b − c) for the orientation, R²·|u|²·orient(b, c, p) for the circle.
      const size_t k = c[0] - n_;
      const double ex = at_[c[2]].x - at_[c[1]].x, ey = at_[c[2]].y - at_[c[1]].y;
      const double lead = kFarY[k] * ex - kFarX[k] * ey;
      const double sign = (lead > 0.0) - (lead < 0.0);
      t.ox = at_[c[1]].x;
      t.oy = at_[c[1]].y;
      t.ex = sign * ex;
      t.ey = sign * ey;
    } else {
      // R²·uᵢ×uⱼ for the orientation, R³·(a − p)×(|uⱼ|²uᵢ − |uᵢ|²uⱼ) for the circle.
      const size_t i = c[1] - n_, j = c[2] - n_;
      const double lead = kFarX[i] * kFarY[j] - kFarY[i] * kFarX[j];
      const double li = kFarX[i] * kFarX[i] + kFarY[i] * kFarY[i], lj = kFarX[j] * kFarX[j] + kFarY[j] * kFarY[j];
      const double sign = lead > 0.0 ? 1.0 : -1.0;
      t.ox = at_[c[0]].x;
      t.oy = at_[c[0]].y;
      t.ex = sign * (lj * kFarX[i] - li * kFarX[j]);
      t.ey = sign * (lj * kFarY[i] - li * kFarY[j]);
    }
    return t;
  }

  // A tie of the half-plane test: the enclosing triangle itself holds every point.
  bool HoldsFar(const Corners& c, double px, double py) const {
    return (IsFar(c[0]) && IsFar(c[1]) && IsFar(c[2])) || InCircleFar(c, px, py);
  }

  // The incircle determinant of real corners, relative to p.
  double InCircleReal(const Corners& c, double px, double py) const {
    const double ax = at_[c[0]].x - px, ay = at_[c[0]].y - py;
    const double bx = at_[c[1]].x - px, by = at_[c[1]].y - py;
    const double qx = at_[c[2]].x - px, qy = at_[c[2]].y - py;
    const double al = ax * ax + ay * ay, bl = bx * bx + by * by, ql = qx * qx + qy * qy;
    return ax * (by * ql - bl * qy) - ay * (bx * ql - bl * qx) + al * (bx * qy - by * qx);
  }

  // The full expansion in R, for the ties the leading terms leave open; the corners
  // start from the origin, the middle of the box.
  bool InCircleFar(const Corners& c, double px, double py) const {
    std::array<Poly, 3> x, y;
    for (size_t i = 0; i < 3; ++i) {
      if (IsFar(c[i])) {
        x[i].c = {-px, kFarX[c[i] - n_]};
        y[i].c = {-py, kFarY[c[i] - n_]};
      } else {
        x[i].c = {at_[c[i]].x - px};
        y[i].c = {at_[c[i]].y - py};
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
  struct At {
    double x, y;
  };
  std::vector<At> at_;  // the points relative to the middle of the box
  // Every triangle ever made, in the order made; what the hole's search reads of one
  // triangle shares a cache line.
  struct Made {
    Corners corners;
    Neighbours next;  // updated as the triangles across are replaced
    uint32_t tested;  // the last point (plus one) it was tested against
    uint8_t alive;
  };
  std::vector<Made> tris_;
  // Those with an enclosing corner, not removed, oldest first.
  std::vector<FarActive> farActive_;
  std::vector<uint32_t> removed_;
  std::vector<uint32_t> startsAt_;  // by corner: a triangle of the newest fan starting there
  static constexpr uint32_t kNone = std::numeric_limits<uint32_t>::max();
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
  // A point whose x or y is not a finite number lies in no triangle, and would leave the
  // order by x no order: such points go to the end, in their order, and are left out.
  const auto finiteEnd = std::stable_partition(pxyz.begin(), pxyz.end(), [](const host::Vec3& p) {
    return std::isfinite(p.x) && std::isfinite(p.y);
  });
  std::stable_sort(pxyz.begin(), finiteEnd, [](const host::Vec3& l, const host::Vec3& r) { return l.x < r.x; });
  const std::span<const host::Vec3> points(pxyz.data(), static_cast<size_t>(finiteEnd - pxyz.begin()));
  if (points.empty()) return {};
  Sweep sweep(points);
  for (uint32_t i = 0; i < static_cast<uint32_t>(points.size()); ++i) sweep.Insert(i);
  return sweep.Result(points);
}

}  // namespace Kovra::Pemdra::Triangulate
