#pragma once

#include <string>
#include <string_view>
#include <typeinfo>

namespace host {

// The readable form of a mangled name, a type's or a symbol's ("A::B::Name"); the name
// as given when it does not demangle.
std::string Demangle(const char* mangled);
// The readable, namespace-qualified name of a type ("A::B::Name").
std::string DemangledName(const std::type_info& type);
// The name without its namespaces and enclosing classes ("Name"); template arguments,
// which may hold qualifiers of their own, are kept whole.
std::string SimpleName(std::string_view fullName);
// Every "::" as "." ("A::B::Name" as "A.B.Name").
std::string DottedName(std::string_view name);

}  // namespace host
