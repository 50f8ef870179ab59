#pragma once

#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

namespace Framework::Helpers {

// Base of the marks a type or member can carry.
class Attribute {
 public:
  virtual ~Attribute() = default;
};

// A named member with its marks.
class MemberInfo {
 public:
  MemberInfo(std::string name, std::vector<std::shared_ptr<const Attribute>> attributes)
      : name_(std::move(name)), attributes_(std::move(attributes)) {}
  virtual ~MemberInfo() = default;

  const std::string& Name() const { return name_; }
  // The member's own marks; a type adds those of its registered bases.
  virtual std::vector<std::shared_ptr<const Attribute>> Attributes(bool inherit) const;

 private:
  std::string name_;
  std::vector<std::shared_ptr<const Attribute>> attributes_;
};

struct TypeFlags {
  bool isAbstract = false;
  bool isInterface = false;
  bool isGeneric = false;
};

class TypeInfo : public MemberInfo {
 public:
  TypeInfo(std::type_index type, std::string fullName, std::vector<std::type_index> bases, TypeFlags flags,
           std::vector<std::shared_ptr<const Attribute>> attributes);

  std::type_index Type() const { return type_; }
  const std::string& FullName() const { return fullName_; }
  const TypeFlags& Flags() const { return flags_; }
  const std::vector<std::type_index>& Bases() const { return bases_; }
  // The type itself or one of its bases, registered or not.
  bool IsAssignableTo(std::type_index parent) const;
  std::vector<std::shared_ptr<const Attribute>> Attributes(bool inherit) const override;

 protected:
  // For a kind of entry that learns its bases after it is registered.
  void AddBase(std::type_index base) { bases_.push_back(base); }

 private:
  std::type_index type_;
  std::string fullName_;
  std::vector<std::type_index> bases_;  // direct bases
  TypeFlags flags_;
};

// A code module: the types registered under one module name, in registration order.
class Assembly {
 public:
  explicit Assembly(std::string name) : name_(std::move(name)) {}
  const std::string& Name() const { return name_; }
  const std::vector<const TypeInfo*>& Types() const { return types_; }

 private:
  friend class TypeRegistry;
  std::string name_;
  std::vector<const TypeInfo*> types_;
};

// What the program knows of its own types, the one table of them in the process: an
// explicit table filled by registrations next to the classes, not run-time inspection.
// Types register with their full dotted name ("Framework.Core.Finger"), their direct
// bases and their marks; a type registers once, and later registrations of it get the
// first entry.
class TypeRegistry {
 public:
  template <class T, class... Bases>
  static const TypeInfo& Register(const std::string& module, const std::string& fullName,
                                  std::vector<std::shared_ptr<const Attribute>> attributes = {},
                                  TypeFlags flags = {}) {
    if constexpr (std::is_abstract_v<T>) flags.isAbstract = true;
    return Add(module, std::make_unique<TypeInfo>(typeid(T), fullName, std::vector<std::type_index>{typeid(Bases)...},
                                                  flags, std::move(attributes)));
  }
  // Files an entry of a kind of its own (one that knows more of its type) under the
  // module; the entry already there when its type is registered.
  static TypeInfo& Add(const std::string& module, std::unique_ptr<TypeInfo> info);

  static const TypeInfo* Find(std::type_index type);
  // Every module, in the order the first type of each registered.
  static std::vector<const Assembly*> Assemblies();
  static const Assembly* FindAssembly(const std::string& name);
};

class AssemblyHelper {
 public:
  static std::vector<const TypeInfo*> TryGetTypes(const Assembly& assembly) { return assembly.Types(); }
  // The first type whose simple name matches ignoring case; none otherwise.
  static const TypeInfo* GetTypeWithPartialName(const Assembly* assembly, const std::string& name);
  template <class T>
  static std::vector<const TypeInfo*> GetTypeByParent(const Assembly& assembly, bool excludeNonConcrete) {
    return ByParent(assembly, typeid(T), excludeNonConcrete);
  }
  static std::vector<const TypeInfo*> GetTypeByAttribute(const Assembly& assembly, std::type_index attribute,
                                                         const std::type_index* parent = nullptr);
  static std::vector<const TypeInfo*> GetTypeByAttribute(std::type_index attribute,
                                                         const std::type_index* parent = nullptr);

 private:
  static std::vector<const TypeInfo*> ByParent(const Assembly& assembly, std::type_index parent, bool excludeNonConcrete);
};

class MemberInfoHelper {
 public:
  // The member's marks of type T, inherited ones included; none for no member.
  template <class T>
  static std::optional<std::vector<std::shared_ptr<const T>>> GetAttributes(const MemberInfo* member) {
    if (member == nullptr) return std::nullopt;
    std::vector<std::shared_ptr<const T>> found;
    for (const auto& attribute : member->Attributes(true)) {
      if (auto typed = std::dynamic_pointer_cast<const T>(attribute)) found.push_back(std::move(typed));
    }
    return found;
  }
  template <class T>
  static std::shared_ptr<const T> GetAttribute(const MemberInfo* member) {
    const auto all = GetAttributes<T>(member);
    return all && !all->empty() ? all->front() : nullptr;
  }
};

}  // namespace Framework::Helpers
