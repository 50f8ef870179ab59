#pragma once

#include "host/render/mesh.h"

namespace Kovra::Pemdra {

// Gives every vertex the normal of the triangles around it, each weighted by its area and
// facing the side (second − first) × (third − first) points to; a vertex no triangle uses
// gets the zero vector. The bounds become the box around the vertices. What the engine
// does for a mesh whose vertices or triangles were just replaced.
void RecalculateNormalsAndBounds(host::Mesh& mesh);

}  // namespace Kovra::Pemdra
