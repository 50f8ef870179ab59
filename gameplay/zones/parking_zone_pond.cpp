#include "gameplay/zones/parking_zone_pond.h"

#include "host/scene/scene.h"

namespace {
// Marks a pooled copy, so the pool can hold it weakly and find its name.
class PondCopy : public host::Component {
 public:
  std::string templateName;
  bool idle = false;
};
}  // namespace

host::SceneObject& ParkingZonePond::Build(const std::string& name) {
  const auto found = templates_.find(name);
  host::SceneObject& copy = found != templates_.end() ? found->second(GetScene()) : GetScene().CreateObject(name);
  copy.AddComponent<PondCopy>().templateName = name;
  return copy;
}

host::SceneObject& ParkingZonePond::Spawn(const std::string& name, host::SceneObject& parent) {
  std::vector<host::Ref<host::Component>>& idle = idle_[name];
  host::SceneObject* copy = nullptr;
  while (!idle.empty() && copy == nullptr) {
    if (host::Component* marker = idle.back().Get()) {
      static_cast<PondCopy*>(marker)->idle = false;
      copy = &marker->Object();
    }
    idle.pop_back();
  }
  if (copy == nullptr) copy = &Build(name);
  // Moving it under an active parent already switches it on, and what that reaches may
  // destroy it at once.
  const host::Scene::WalkScope walk(GetScene());
  const host::Ref<host::SceneObject> alive(copy);
  copy->SetParent(&parent);
  if (alive) copy->SetActive(true);
  return *copy;
}

void ParkingZonePond::Preload(const std::string& name, size_t count) {
  std::vector<host::Ref<host::Component>>& idle = idle_[name];
  // Copies destroyed while idle no longer count.
  std::erase_if(idle, [](const host::Ref<host::Component>& marker) { return marker.Get() == nullptr; });
  idle.reserve(count);
  const host::Scene::WalkScope walk(GetScene());
  const host::Ref<host::Component> self(this);
  for (size_t missing = count > idle.size() ? count - idle.size() : 0; missing > 0 && self; --missing) Despawn(Build(name));
}

void ParkingZonePond::Despawn(host::SceneObject& copy) {
  PondCopy* marker = copy.GetComponent<PondCopy>();
  if (marker == nullptr || marker->idle) return;
  marker->idle = true;
  // The copy's switch-off may destroy the copy or this pond at once: neither is read
  // through a plain pointer afterwards, and a copy gone is not queued.
  const host::Scene::WalkScope walk(GetScene());
  const host::Ref<host::Component> self(this);
  const host::Ref<host::Component> held(marker);
  copy.SetParent(&Object());
  if (held) copy.SetActive(false);
  if (!held || !self) return;
  idle_[static_cast<PondCopy*>(held.Get())->templateName].emplace_back(held);
}

size_t ParkingZonePond::IdleCount(const std::string& name) const {
  const auto found = idle_.find(name);
  return found != idle_.end() ? found->second.size() : 0;
}
