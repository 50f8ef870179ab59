#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/singletons/singo.h"
#include "host/scene/ref.h"
#include "host/scene/scene_object.h"

// The pool "ParkingZonePond" of the zones ("ParkingZone_E") and the coins ("CoinInGp").
// Idle copies wait inactive under the pool's own object; a new copy is built from the
// template of its name when none is idle.
class ParkingZonePond : public Singo<ParkingZonePond> {
 public:
  using Template = std::function<host::SceneObject&(host::Scene& scene)>;

  void SetTemplate(const std::string& name, Template build) { templates_[name] = std::move(build); }
  // An object named `name` under `parent`, active; a name without a template makes a bare
  // object of that name.
  host::SceneObject& Spawn(const std::string& name, host::SceneObject& parent);
  // A copy already idle is not queued twice, so it can never be handed out twice.
  void Despawn(host::SceneObject& copy);
  // Builds idle copies of `name` until `count` of them wait in the pool: copies built
  // before play spare the frames of a game the building (and its heap allocations).
  void Preload(const std::string& name, size_t count);
  size_t IdleCount(const std::string& name) const;

 private:
  host::SceneObject& Build(const std::string& name);

  std::map<std::string, Template> templates_;
  std::map<std::string, std::vector<host::Ref<host::Component>>> idle_;  // by each copy's marker
};
