#pragma once

#include <vector>

#include "host/math/vec3.h"
#include "lib/utility/geometry/shapes/triangle.h"

namespace Kovra::Pemdra::Triangulate {

// Delaunay triangles of the points in the XY plane by the sweeping Bowyer–Watson method;
// z is carried into the corners. Sorts the caller's points by x (stably), after moving
// those whose x or y is not a finite number to the end, where they are left out. The
// triangles cover the points' convex hull; fewer than three points, or points all on one
// line, give none. Points with equal x and y count as one (the later one's z is kept).
std::vector<MMTriangle3D> triangulate(std::vector<host::Vec3>& pxyz);

// Whether p lies in or on the XY circumcircle of t. circle receives (centre x, centre y,
// radius) when the circle exists. Corners on one horizontal line are reported (logged)
// and count as outside; corners on any other line have an infinite circle and count as
// inside, without a circle being written.
bool circumCircle(host::Vec3 p, const MMTriangle3D& t, host::Vec3& circle);

}  // namespace Kovra::Pemdra::Triangulate
