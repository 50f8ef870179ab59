#include "gameplay/zones/parking_zone_pond.h"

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
  copy->SetParent(&parent);
  copy->SetActive(true);
  return *copy;
}

void ParkingZonePond::Preload(const std::string& name, size_t count) {
  std::vector<host::Ref<host::Component>>& idle = idle_[name];
  // Copies destroyed while idle no longer count.
  std::erase_if(idle, [](const host::Ref<host::Component>& marker) { return marker.Get() == nullptr; });
  idle.reserve(count);
  for (size_t missing = count > idle.size() ? count - idle.size() : 0; missing > 0; --missing) Despawn(Build(name));
}

void ParkingZonePond::Despawn(host::SceneObject& copy) {
  PondCopy* marker = copy.GetComponent<PondCopy>();
  if (marker == nullptr || marker->idle) return;
  marker->idle = true;
  copy.SetParent(&Object());
  copy.SetActive(false);
  idle_[marker->templateName].emplace_back(marker);
}

size_t ParkingZonePond::IdleCount(const std::string& name) const {
  const auto found = idle_.find(name);
  return found != idle_.end() ? found->second.size() : 0;
}
