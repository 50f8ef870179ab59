#pragma once

#include <string>
#include <typeinfo>

namespace host {
class Component;
}

namespace Kovra::Utils::G7782 {

// The readable names of a type: the full one with its namespaces ("A::B::Name") and the
// simple one without them ("Name").
std::string FullTypeName(const std::type_info& type);
std::string SimpleTypeName(const std::type_info& type);

// A component's textual form: its object's name and its type, "Name (A::B::Type)".
std::string ComponentText(const host::Component& component);

}  // namespace Kovra::Utils::G7782
