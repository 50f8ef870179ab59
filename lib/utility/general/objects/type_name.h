#pragma once

#include <string>
#include <typeinfo>

namespace Kovra::Extensions::detail {

// The unqualified name of a type, as messages show it ("BoxCollider").
std::string ShortTypeName(const std::type_info& type);

}  // namespace Kovra::Extensions::detail
