// The geometry library's heavy algorithms at scale: Delaunay triangulation and the 3D
// convex hull over random clouds (with their growth), each beside a reference
// computational-geometry library's on the same points, the bucket grid against a plain
// scan for radius queries, and sampling a million spline points.
#include <CGAL/Delaunay_triangulation_2.h>
#include <CGAL/Exact_predicates_inexact_constructions_kernel.h>
#include <CGAL/Surface_mesh.h>
#include <CGAL/convex_hull_3.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

#include "host/math/bounds.h"
#include "host/render/mesh.h"
#include "lib/utility/geometry/curves/splines.h"
#include "lib/utility/geometry/math/hull.h"
#include "lib/utility/geometry/mesh/delaunay.h"
#include "lib/utility/geometry/mesh/spatial_grid.h"

namespace {

using host::Vec3;

// Runs the geometry algorithms on generated points and, for triangulation, hull and radius
// queries, runs a second method on the same input for comparison. RandomPoints supplies the
// clouds: equal count, flatness and seed give equal points, which is what makes the paired timings
// comparable. Clouds are built before the timed loop, while output containers are mostly built
// inside it. For the grid, buckets hold indices into the point array, so a query needs both the
// grid and that same array.
std::vector<Vec3> RandomPoints(size_t count, bool flat, uint32_t seed = 17) {
  std::mt19937 rng(seed);
  std::uniform_real_distribution<float> u(0.0f, 1000.0f);
  std::vector<Vec3> points(count);
  // Braced values are evaluated left to right, so a point takes x, y, then z from the generator. A
  // flat cloud draws only two numbers per point, so it is not the solid cloud of the same seed
  // with z removed.
  for (Vec3& p : points) p = {u(rng), u(rng), flat ? 0.0f : u(rng)};
  return points;
}

void BM_DelaunayTriangulation(benchmark::State& state) {
  const std::vector<Vec3> cloud = RandomPoints(static_cast<size_t>(state.range(0)), true);
  size_t triangles = 0;
  for (auto _ : state) {
    // The triangulation gets its own copy, so the cloud stays the same for the next iteration
    // whatever happens to the array passed in.
    std::vector<Vec3> points = cloud;
    triangles = Kovra::Pemdra::Triangulate::triangulate(points).size();
    benchmark::DoNotOptimize(triangles);
  }
  state.counters["triangles"] = static_cast<double>(triangles);
  // Complexity() fits a growth curve through the times at 1 000, 10 000 and 100 000 points, using
  // this value as N.
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_DelaunayTriangulation)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

using Reference = CGAL::Exact_predicates_inexact_constructions_kernel;

// The reference triangulation of the same cloud, the copy into its point type timed
// as ours times the copy of the caller's array.
void BM_ReferenceDelaunayTriangulation(benchmark::State& state) {
  const std::vector<Vec3> cloud = RandomPoints(static_cast<size_t>(state.range(0)), true);
  size_t triangles = 0;
  for (auto _ : state) {
    std::vector<Reference::Point_2> points;
    // Reserving first keeps regrowth of the vector out of the conversion cost.
    points.reserve(cloud.size());
    for (const Vec3& p : cloud) points.emplace_back(p.x, p.y);
    const CGAL::Delaunay_triangulation_2<Reference> triangulation(points.begin(), points.end());
    // This counts finite faces only, leaving out those that join the hull to the infinite vertex.
    triangles = triangulation.number_of_faces();
    benchmark::DoNotOptimize(triangles);
  }
  state.counters["triangles"] = static_cast<double>(triangles);
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ReferenceDelaunayTriangulation)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

void BM_ConvexHull(benchmark::State& state) {
  const std::vector<Vec3> cloud = RandomPoints(static_cast<size_t>(state.range(0)), false);
  host::Mesh mesh;
  for (auto _ : state) {
    Kovra::Mathx::Hull::MakeConvexHull(mesh, cloud);
    benchmark::DoNotOptimize(mesh.indices.data());
  }
  // Three indices make one triangle. The mesh is declared outside the loop, so it still holds the
  // last hull here.
  state.counters["faces"] = static_cast<double>(mesh.indices.size() / 3);
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ConvexHull)->RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMillisecond)->Complexity();

void BM_ReferenceConvexHull(benchmark::State& state) {
  const std::vector<Vec3> cloud = RandomPoints(static_cast<size_t>(state.range(0)), false);
  size_t faces = 0;
  for (auto _ : state) {
    std::vector<Reference::Point_3> points;
    points.reserve(cloud.size());
    for (const Vec3& p : cloud) points.emplace_back(p.x, p.y, p.z);
    // A new mesh per iteration means its construction and destruction are part of the time.
    CGAL::Surface_mesh<Reference::Point_3> hull;
    CGAL::convex_hull_3(points.begin(), points.end(), hull);
    faces = hull.number_of_faces();
    benchmark::DoNotOptimize(faces);
  }
  state.counters["faces"] = static_cast<double>(faces);
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ReferenceConvexHull)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

// The grid over a 1000-unit cube, 50 cells a side: queries visit only the buckets the
// query sphere's box covers.
constexpr int kCells = 50;
// A cell is 1000 / 50 = 20 units wide, the same as the radius, so the box around a query is 40
// units, or two cell widths, along each axis.
constexpr float kRadius = 20.0f;
const host::Bounds kWorld = host::Bounds::FromMinMax({0, 0, 0}, {1000, 1000, 1000});

void BM_SpatialGridInsert(benchmark::State& state) {
  const std::vector<Vec3> points = RandomPoints(100000, false);
  for (auto _ : state) {
    // The grid is built inside the loop so that inserts start from empty buckets; the time
    // therefore includes creating and freeing it.
    Kovra::Pemdra::SpatialList<int> grid(kCells, kCells, kCells, kWorld);
    for (size_t i = 0; i < points.size(); ++i) grid.TryAddAtLocation(static_cast<int>(i), points[i]);
    benchmark::DoNotOptimize(grid.Width());
  }
  state.SetItemsProcessed(state.iterations() * 100000);
}
BENCHMARK(BM_SpatialGridInsert)->Unit(benchmark::kMillisecond);

int CountInGrid(Kovra::Pemdra::SpatialList<int>& grid, const std::vector<Vec3>& points, Vec3 centre) {
  const Vec3 lo = grid.GetSpatialIndex(centre - Vec3{kRadius, kRadius, kRadius});
  const Vec3 hi = grid.GetSpatialIndex(centre + Vec3{kRadius, kRadius, kRadius});
  int found = 0;
  // Near a face of the world the box reaches outside it: a centre at x = 5 has its low corner at
  // -15. Clamping trims the range to indices 0 to 50, with kCells itself included.
  for (int i = std::max(0, static_cast<int>(lo.x)); i <= std::min(kCells, static_cast<int>(hi.x)); ++i) {
    for (int j = std::max(0, static_cast<int>(lo.y)); j <= std::min(kCells, static_cast<int>(hi.y)); ++j) {
      for (int k = std::max(0, static_cast<int>(lo.z)); k <= std::min(kCells, static_cast<int>(hi.z)); ++k) {
        for (const int index : *grid.TryGetAtIndex(i, j, k)) {
          // Buckets cover a box, so they also hold points beyond the sphere: one at a box corner
          // is about 34.6 units away. Comparing squares, here against 400, avoids a square root.
          if ((points[static_cast<size_t>(index)] - centre).SqrMagnitude() <= kRadius * kRadius) ++found;
        }
      }
    }
  }
  return found;
}

void BM_SpatialGridRadiusQueries(benchmark::State& state) {
  const std::vector<Vec3> points = RandomPoints(100000, false);
  // A different seed keeps the queries apart from the stored points; with the default seed they
  // would be the first 10 000 of them. The plain scan uses the same two seeds, so it answers the
  // same queries.
  const std::vector<Vec3> queries = RandomPoints(10000, false, 99);
  Kovra::Pemdra::SpatialList<int> grid(kCells, kCells, kCells, kWorld);
  for (size_t i = 0; i < points.size(); ++i) grid.TryAddAtLocation(static_cast<int>(i), points[i]);
  for (auto _ : state) {
    long total = 0;
    for (const Vec3& q : queries) total += CountInGrid(grid, points, q);
    benchmark::DoNotOptimize(total);
  }
  state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_SpatialGridRadiusQueries)->Unit(benchmark::kMillisecond);

void BM_BruteForceRadiusQueries(benchmark::State& state) {
  const std::vector<Vec3> points = RandomPoints(100000, false);
  const std::vector<Vec3> queries = RandomPoints(10000, false, 99);
  for (auto _ : state) {
    long total = 0;
    for (const Vec3& q : queries) {
      // This is 10 000 queries times 100 000 points, a thousand million distance tests per
      // iteration.
      for (const Vec3& p : points) total += (p - q).SqrMagnitude() <= kRadius * kRadius ? 1 : 0;
    }
    benchmark::DoNotOptimize(total);
  }
  state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_BruteForceRadiusQueries)->Unit(benchmark::kMillisecond);

std::vector<Vec3> SplinePoints(size_t count) {
  std::vector<Vec3> points(count);
  for (size_t i = 0; i < count; ++i) {
    const float a = static_cast<float>(i) * 0.3f;
    // The points form a helix along x: one unit forward and 0.3 radians round a circle of radius 5
    // per step.
    points[i] = {static_cast<float>(i), std::sin(a) * 5.0f, std::cos(a) * 5.0f};
  }
  return points;
}

void BM_CatmullRomSampleMillion(benchmark::State& state) {
  const std::vector<Vec3> points = SplinePoints(1000);
  constexpr int kSamples = 1000000;
  for (auto _ : state) {
    Vec3 sum;
    for (int i = 0; i < kSamples; ++i) {
      // Dividing by kSamples - 1 makes the parameter run from 0 to exactly 1, both ends included.
      // Whole numbers up to a million are exact in a float, so the index loses nothing in the
      // cast.
      sum += Kovra::Pemdra::CatmulRomSpline::Interp(points, static_cast<float>(i) / (kSamples - 1));
    }
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * kSamples);
}
BENCHMARK(BM_CatmullRomSampleMillion)->Unit(benchmark::kMillisecond);

void BM_TensionSplineStripMillion(benchmark::State& state) {
  // 1001 points sampled 1000 times per span: 1 000 001 strip points.
  Kovra::Pemdra::MMSpline3D spline(SplinePoints(1001));
  size_t count = 0;
  for (auto _ : state) {
    count = spline.ToLineStrip3D(1000).size();
    benchmark::DoNotOptimize(count);
  }
  state.counters["points"] = static_cast<double>(count);
  // The rate uses the size actually returned, so it still holds if the sampling per span changes.
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(count));
}
BENCHMARK(BM_TensionSplineStripMillion)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
