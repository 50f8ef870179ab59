/*
 * Maps names to builder functions and creates scene objects from them. Instantiate finds the
 * builder, creates an object under the requested parent, then lets the builder fill it in.
 */
#include "lib/utility/runtime/components/object_templates.h"

#include <map>

#include "host/errors/exceptions.h"

namespace Kovra::Utils::G7782 {
namespace {

std::map<std::string, ObjectTemplates::Builder, std::less<>>& Table() {
  // The table is created on first use, so templates can be registered even during static
  // initialisation.
  static std::map<std::string, ObjectTemplates::Builder, std::less<>> table;
  return table;
}

}  // namespace

// Registering a name again replaces its builder.
void ObjectTemplates::Register(std::string name, Builder builder) { Table()[std::move(name)] = std::move(builder); }

void ObjectTemplates::Unregister(const std::string& name) { Table().erase(name); }

bool ObjectTemplates::Has(const std::string& name) { return Table().contains(name); }

host::SceneObject& ObjectTemplates::Instantiate(const std::string& name, host::Scene& scene,
                                                host::SceneObject* parent) {
  auto it = Table().find(name);
  // Checking before CreateObject means an unknown name adds nothing to the scene.
  if (it == Table().end()) throw System::ArgumentException("The Object you want to instantiate is null.", "original");
  const size_t slash = name.rfind('/');
  // "props/crate" becomes "crate"; a name without a slash is used whole.
  host::SceneObject& copy = scene.CreateObject(slash == std::string::npos ? name : name.substr(slash + 1), parent);
  // A copy of the builder: a builder may register or drop templates while it runs.
  const Builder builder = it->second;
  builder(copy);
  return copy;
}

}  // namespace Kovra::Utils::G7782
