#pragma once

#include <string>
#include <typeinfo>

namespace Kovra::Utils::X32556 {

// The dotted full name of a type ("Kovra.Utils.X32556.PoolMgr") and its last part, as
// the singleton messages name the types they are about.
std::string FullTypeName(const std::type_info& type);
std::string ShortTypeName(const std::type_info& type);

template <class T>
std::string FullTypeName() {
  return FullTypeName(typeid(T));
}
template <class T>
std::string ShortTypeName() {
  return ShortTypeName(typeid(T));
}

}  // namespace Kovra::Utils::X32556
