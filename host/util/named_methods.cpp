#include "host/util/named_methods.h"

#include <optional>

#include "host/scene/ref.h"
#include "host/scene/scene.h"
#include "host/scene/scene_object.h"

namespace host {

size_t NamedMethods::MethodCount(std::string_view name) const {
  size_t count = 0;
  for (const Entry& entry : methods_) {
    if (entry.name == name) ++count;
  }
  return count;
}

std::function<void()> NamedMethods::FindMethod(std::string_view name) const {
  const Entry* found = nullptr;
  for (const Entry& entry : methods_) {
    if (entry.name != name) continue;
    if (found != nullptr) return {};
    found = &entry;
  }
  return found != nullptr ? found->method : std::function<void()>{};
}

bool NamedMethods::InvokeMethod(std::string_view name) const {
  // A method may destroy its own component at once, and this table with it: the walk
  // keeps the memory for as long as it runs and stops once the component is gone.
  const auto* component = dynamic_cast<const Component*>(this);
  std::optional<Scene::WalkScope> walk;
  if (component != nullptr) walk.emplace(component->GetScene());
  const LifeHandle life = component != nullptr ? component->Life() : LifeHandle{};
  bool ran = false;
  // By index: a method may register more, which moves the table.
  for (size_t i = 0; i < methods_.size(); ++i) {
    if (methods_[i].name != name) continue;
    methods_[i].method();
    ran = true;
    if (component != nullptr && !life.Alive()) break;
  }
  return ran;
}

size_t SendMessage(const SceneObject& object, std::string_view methodName) {
  size_t ran = 0;
  // A receiver may add components, which wait for the next message, or destroy some (this
  // object among them), which are then skipped: the walk holds handles, not pointers.
  Scene::WalkScope walk(object.GetScene());
  std::vector<Ref<Component>> receivers;
  object.ForEachComponent<Component>([&](Component& component) { receivers.emplace_back(&component); });
  for (const Ref<Component>& receiver : receivers) {
    Component* component = receiver.Get();
    if (component == nullptr) continue;
    if (const auto* named = dynamic_cast<const NamedMethods*>(component)) {
      if (named->InvokeMethod(methodName)) ++ran;
    }
  }
  return ran;
}

namespace {

struct Catalogue {
  std::mutex lock;
  std::vector<TypeRecord> types;
};

Catalogue& TheCatalogue() {
  static Catalogue catalogue;
  return catalogue;
}

}  // namespace

void TypeRegistry::Register(TypeRecord record) {
  Catalogue& catalogue = TheCatalogue();
  std::lock_guard guard(catalogue.lock);
  catalogue.types.push_back(std::move(record));
}

std::vector<TypeRecord> TypeRegistry::Types() {
  Catalogue& catalogue = TheCatalogue();
  std::lock_guard guard(catalogue.lock);
  return catalogue.types;
}

}  // namespace host
