#pragma once

#include <string>
#include <typeinfo>

namespace Morvane::Library {

// The readable, namespace-qualified name of a type ("A::B::Name").
std::string DemangledName(const std::type_info& type);
// The name without its namespaces and enclosing classes ("Name"); template arguments kept.
std::string SimpleName(const std::string& fullName);

template <class T>
const std::string& FullTypeName() {
  static const std::string name = DemangledName(typeid(T));
  return name;
}

template <class T>
const std::string& SimpleTypeName() {
  static const std::string name = SimpleName(FullTypeName<T>());
  return name;
}

}  // namespace Morvane::Library
