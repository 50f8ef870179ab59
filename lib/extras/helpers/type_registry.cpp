/*
 * Keeps the process-wide table of registered types and answers lookups by type, module, name,
 * parent and mark. TypeRegistry::Add stores an entry, indexes it by type and lists it under its
 * module. TypeInfo walks its ancestors by looking up each base in that same table, so its answers
 * can grow as more types are registered. The AssemblyHelper queries scan a module's list in
 * registration order and return pointers into the table.
 */
#include "lib/extras/helpers/type_registry.h"

#include <algorithm>
#include <cctype>
#include <deque>
#include <map>

namespace Framework::Helpers {
namespace {

// types owns the entries; byType and the assemblies only point at them. Each entry has its own
// allocation, so those pointers hold while the vector grows.
struct Table {
  std::vector<std::unique_ptr<TypeInfo>> types;
  std::deque<Assembly> assemblies;  // stable addresses
  std::map<std::type_index, TypeInfo*> byType;
};

// Built on first use, so a registration that runs during another source file's static
// initialization still finds a ready table.
Table& TheTable() {
  static Table table;
  return table;
}

bool SameIgnoringCase(const std::string& a, const std::string& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

// The last part of the dotted name; template arguments, dotted or not, stay whole.
std::string SimpleName(const std::string& fullName) {
  // The search runs backwards from the first '<', or from the end without one:
  // "Framework.Core.Box<System.Int>" has '<' at 18, finds the dot at 14 and gives
  // "Box<System.Int>".
  const size_t dot = fullName.rfind('.', fullName.find('<'));
  return dot == std::string::npos ? fullName : fullName.substr(dot + 1);
}

// Compares the mark's run-time type for equality, so a mark of a class derived from the attribute
// does not match. Inherited marks count.
bool Carries(const TypeInfo& type, std::type_index attribute) {
  for (const auto& mark : type.Attributes(true)) {
    const Attribute& exact = *mark;
    if (std::type_index(typeid(exact)) == attribute) return true;
  }
  return false;
}

}  // namespace

std::vector<std::shared_ptr<const Attribute>> MemberInfo::Attributes(bool) const { return attributes_; }

// The base class is initialised before the members, so the simple name is cut while fullName is
// still intact.
TypeInfo::TypeInfo(std::type_index type, std::string fullName, std::vector<std::type_index> bases, TypeFlags flags,
                   std::vector<std::shared_ptr<const Attribute>> attributes)
    : MemberInfo(SimpleName(fullName), std::move(attributes)),
      type_(type),
      fullName_(std::move(fullName)),
      bases_(std::move(bases)),
      flags_(flags) {}

// Depth-first over the bases. An unregistered base can match by itself, but the search cannot go
// past it, because its own bases are unknown.
bool TypeInfo::IsAssignableTo(std::type_index parent) const {
  if (type_ == parent) return true;
  for (std::type_index base : bases_) {
    if (base == parent) return true;
    const TypeInfo* known = TypeRegistry::Find(base);
    if (known != nullptr && known->IsAssignableTo(parent)) return true;
  }
  return false;
}

// Own marks come first, then those of each registered base in declaration order. Nothing is
// merged: a base reached by two paths contributes its marks twice.
std::vector<std::shared_ptr<const Attribute>> TypeInfo::Attributes(bool inherit) const {
  std::vector<std::shared_ptr<const Attribute>> all = MemberInfo::Attributes(false);
  if (!inherit) return all;
  for (std::type_index base : bases_) {
    if (const TypeInfo* known = TypeRegistry::Find(base)) {
      for (auto& mark : known->Attributes(true)) all.push_back(std::move(mark));
    }
  }
  return all;
}

// For a type already known, the new entry and the module name are both discarded, so the type
// stays under its first module.
TypeInfo& TypeRegistry::Add(const std::string& module, std::unique_ptr<TypeInfo> info) {
  Table& table = TheTable();
  const auto known = table.byType.find(info->Type());
  if (known != table.byType.end()) return *known->second;
  table.types.push_back(std::move(info));
  TypeInfo& stored = *table.types.back();
  table.byType.emplace(stored.Type(), &stored);
  auto assembly = std::find_if(table.assemblies.begin(), table.assemblies.end(),
                               [&](const Assembly& a) { return a.Name() == module; });
  if (assembly == table.assemblies.end()) {
    table.assemblies.emplace_back(module);
    assembly = std::prev(table.assemblies.end());
  }
  assembly->types_.push_back(&stored);
  return stored;
}

const TypeInfo* TypeRegistry::Find(std::type_index type) {
  const auto& byType = TheTable().byType;
  const auto found = byType.find(type);
  return found == byType.end() ? nullptr : found->second;
}

std::vector<const Assembly*> TypeRegistry::Assemblies() {
  std::vector<const Assembly*> all;
  for (const Assembly& assembly : TheTable().assemblies) all.push_back(&assembly);
  return all;
}

const Assembly* TypeRegistry::FindAssembly(const std::string& name) {
  for (const Assembly& assembly : TheTable().assemblies) {
    if (assembly.Name() == name) return &assembly;
  }
  return nullptr;
}

const TypeInfo* AssemblyHelper::GetTypeWithPartialName(const Assembly* assembly, const std::string& name) {
  if (assembly == nullptr) return nullptr;
  for (const TypeInfo* type : assembly->Types()) {
    if (SameIgnoringCase(type->Name(), name)) return type;
  }
  return nullptr;
}

// The parent counts as assignable to itself, so it is in the result when it belongs to this module
// and passes the concreteness filter.
std::vector<const TypeInfo*> AssemblyHelper::ByParent(const Assembly& assembly, std::type_index parent,
                                                      bool excludeNonConcrete) {
  std::vector<const TypeInfo*> found;
  for (const TypeInfo* type : assembly.Types()) {
    if (!type->IsAssignableTo(parent)) continue;
    const TypeFlags& flags = type->Flags();
    if (excludeNonConcrete && (flags.isAbstract || flags.isInterface || flags.isGeneric)) continue;
    found.push_back(type);
  }
  return found;
}

std::vector<const TypeInfo*> AssemblyHelper::GetTypeByAttribute(const Assembly& assembly, std::type_index attribute,
                                                                const std::type_index* parent) {
  std::vector<const TypeInfo*> found;
  for (const TypeInfo* type : assembly.Types()) {
    if (Carries(*type, attribute) && (parent == nullptr || type->IsAssignableTo(*parent))) found.push_back(type);
  }
  return found;
}

// Results are grouped by module, in the order the modules first appeared.
std::vector<const TypeInfo*> AssemblyHelper::GetTypeByAttribute(std::type_index attribute,
                                                                const std::type_index* parent) {
  std::vector<const TypeInfo*> found;
  for (const Assembly* assembly : TypeRegistry::Assemblies()) {
    for (const TypeInfo* type : GetTypeByAttribute(*assembly, attribute, parent)) found.push_back(type);
  }
  return found;
}

}  // namespace Framework::Helpers
