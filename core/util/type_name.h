/*
 * Gives a type's readable name, full or without qualifiers, as a text built once per type and
 * returned by reference from then on.
 */
#pragma once

#include <string>
#include <typeinfo>

#include "host/util/type_name.h"

namespace Morvane::Library {

using host::DemangledName;
using host::SimpleName;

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
