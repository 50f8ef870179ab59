/*
 * Turns one JSON resource into scene objects below a paths holder. The loader checks the
 * document's outer shape first, then reads each piece's points through the waypoint reader and
 * creates an object only once the whole piece has passed. A bad entry therefore costs that piece
 * alone and leaves no half-built object behind, while a bad document yields zero.
 */
#include "app/scene/path_pieces.h"

#include <string>
#include <vector>

#include "gameplay/path/path_piece.h"
#include "host/log/log.h"
#include "host/resources/resources.h"

namespace app::scene {
namespace {

// [x, y] or [x, y, z]; nothing when the entry is not two or three numbers.
std::optional<host::Vec3> ReadWaypoint(const nlohmann::json& entry) {
  if (!entry.is_array() || entry.size() < 2 || entry.size() > 3) return std::nullopt;
  for (const auto& coordinate : entry) {
    if (!coordinate.is_number()) return std::nullopt;
  }
  // A point without a third number lies at z = 0, so [3, 5] becomes (3, 5, 0).
  return host::Vec3(entry[0].get<float>(), entry[1].get<float>(), entry.size() == 3 ? entry[2].get<float>() : 0.0f);
}

}  // namespace

int LoadPathPieces(host::Scene& scene, PathsHolder& holder, std::string_view set) {
  const std::string resource = "paths/" + std::string(set);
  const std::optional<nlohmann::json> data = host::Resources::LoadJson(resource);
  // The order of these tests matters: the lookup by key on constant JSON needs the key to exist,
  // so contains comes before it.
  if (!data || !data->is_object() || !data->contains("pieces") || !(*data)["pieces"].is_array()) {
    host::Log::Error("Path set '" + resource + "' is missing or has no piece list");
    return 0;
  }
  int placed = 0;
  for (const auto& entry : (*data)["pieces"]) {
    // An unnamed piece is numbered by the pieces placed so far, not by its position in the list:
    // with set "a" and two pieces placed it becomes "a_2". A rejected entry does not advance the
    // number.
    const std::string name = entry.is_object() && entry.contains("name") && entry["name"].is_string()
                                 ? entry["name"].get<std::string>()
                                 : std::string(set) + "_" + std::to_string(placed);
    std::vector<host::Vec3> waypoints;
    bool valid = entry.is_object() && entry.contains("waypoints") && entry["waypoints"].is_array();
    if (valid) {
      for (const auto& point : entry["waypoints"]) {
        const std::optional<host::Vec3> waypoint = ReadWaypoint(point);
        // One bad point rejects the whole piece, since skipping it would silently change the shape
        // of the curve.
        if (!waypoint) {
          valid = false;
          break;
        }
        waypoints.push_back(*waypoint);
      }
    }
    if (!valid || waypoints.size() < 2) {
      host::Log::Warning("Path piece '" + name + "' in '" + resource + "' has no usable waypoints; left out");
      continue;
    }
    host::SceneObject& object = scene.CreateObject(name, &holder.Object());
    object.AddComponent<PathPiece>().SetWaypoints(std::move(waypoints));
    ++placed;
  }
  return placed;
}

}  // namespace app::scene
