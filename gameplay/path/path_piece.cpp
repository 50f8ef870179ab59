/*
 * Keeps the waypoints as given and builds a fresh curve from a copy with z set to 0.
 */
#include "gameplay/path/path_piece.h"

void PathPiece::SetWaypoints(std::vector<host::Vec3> waypoints) {
  waypoints_ = std::move(waypoints);
  std::vector<host::Vec3> flat;
  flat.reserve(waypoints_.size());
  for (const host::Vec3& p : waypoints_) flat.emplace_back(p.x, p.y, 0.0f);
  curve_ = std::make_shared<const host::CatmullRomPath>(flat);
}
