/*
 * Turns runtime type information into readable names. ComponentText applies typeid to a reference,
 * so it reports the component's derived type, not the base class.
 */
#include "lib/utility/runtime/components/type_names.h"

#include "host/scene/component.h"
#include "host/util/type_name.h"

namespace Kovra::Utils::G7782 {

std::string FullTypeName(const std::type_info& type) { return host::DemangledName(type); }

std::string SimpleTypeName(const std::type_info& type) { return host::SimpleName(host::DemangledName(type)); }

std::string ComponentText(const host::Component& component) {
  return component.Object().Name() + " (" + FullTypeName(typeid(component)) + ")";
}

}  // namespace Kovra::Utils::G7782
