#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <tuple>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/util/type_name.h"
#include "host/util/type_name.h"
#include "lib/extras/helpers/type_registry.h"

namespace Morvane::Library::Reflection {

// Marker and message attributes are plain types with a single `Base` (void at a root),
// so a registered attribute knows every type it derives from.
template <class A>
std::vector<std::type_index> AttributeChain() {
  std::vector<std::type_index> chain{typeid(A)};
  if constexpr (!std::is_void_v<typename A::Base>) {
    auto rest = AttributeChain<typename A::Base>();
    chain.insert(chain.end(), rest.begin(), rest.end());
  }
  return chain;
}

struct AttributeSet {
  // Each attribute with the types it derives from.
  std::vector<std::vector<std::type_index>> chains;

  // Whether an attribute of type `a`, or of a type derived from it, is present.
  bool Has(std::type_index a) const {
    for (const auto& chain : chains) {
      for (std::type_index t : chain) {
        if (t == a) return true;
      }
    }
    return false;
  }
};

template <class... A>
AttributeSet Attributes() {
  return AttributeSet{{AttributeChain<A>()...}};
}

// A call whose arguments do not fit the method (count or types).
class ArgumentsMismatch : public std::runtime_error {
 public:
  ArgumentsMismatch() : std::runtime_error("arguments do not fit") {}
};

struct FieldRecord {
  std::string name;
  std::type_index declaredType;
  AttributeSet attributes;
  // Stores a shared instance of the declared type into the field of an object of the
  // declaring class.
  std::function<void(void* self, const std::shared_ptr<void>& value)> set;
};

struct MethodRecord {
  std::string name;
  AttributeSet attributes;
  std::function<void(void* self, const std::vector<std::any>& arguments)> invoke;
};

// A type as the injector and the messages know it: its entry in the process's table of
// types, with how to make and dispose of an instance, how to reach each base, and the
// fields and public methods the class declares.
class TypeRecord : public Framework::Helpers::TypeInfo {
 public:
  TypeRecord(std::type_index type, std::string fullName, Framework::Helpers::TypeFlags flags)
      : TypeInfo(type, std::move(fullName), {}, flags, {}) {}

  // The record of the first base; none at a root or when that base is not registered here.
  const TypeRecord* FirstBase() const;

  std::function<std::shared_ptr<void>()> create;  // none without a public parameterless constructor
  std::function<void(void*)> dispose;             // none when the type is not disposable
  std::vector<std::function<void*(void*)>> upcasts;  // a pointer conversion for each of Bases()
  std::vector<FieldRecord> fields;    // declared by this class, in declaration order
  std::vector<MethodRecord> methods;  // public methods declared by this class

 private:
  template <class T>
  friend class TypeRegistryBuilder;
  void AddBase(std::type_index base, std::function<void*(void*)> upcast) {
    for (std::type_index known : Bases()) {
      if (known == base) return;
    }
    TypeInfo::AddBase(base);
    upcasts.push_back(std::move(upcast));
    Changed();
  }
  // Registration may run more than once (every caller that needs the type may declare
  // it): a member of a name already known is replaced, never listed twice.
  template <class Member>
  static void Put(std::vector<Member>& members, Member member) {
    for (Member& known : members) {
      if (known.name == member.name) {
        known = std::move(member);
        Changed();
        return;
      }
    }
    members.push_back(std::move(member));
    Changed();
  }
  static void Changed();
};

class IDisposable {
 public:
  virtual ~IDisposable() = default;
  virtual void Dispose() = 0;
};

template <class T>
class TypeRegistryBuilder;

// What the injector and the messages know of each type: each class lists its bases, its
// fields and its public methods with their attributes, next to its own definition.
// Nothing is found by inspecting the program at run time. The records are entries of the
// process's one table of types, under the module "Reflection".
class TypeRegistry {
 public:
  static constexpr const char* kModule = "Reflection";

  template <class T>
  using Builder = TypeRegistryBuilder<T>;

  // Registers T (once) and returns its builder for bases, fields and methods.
  template <class T>
  static Builder<T> Register() {
    static TypeRecord& record = Add<T>();
    return Builder<T>(record);
  }

  static const TypeRecord* Find(std::type_index type);
  // Counts the changes to any record, so a cache built from the records knows when to
  // build again.
  static uint64_t Generation() { return generation_; }

 private:
  friend class TypeRecord;
  static inline uint64_t generation_ = 0;

  template <class T>
  static TypeRecord& Add() {
    Framework::Helpers::TypeFlags flags;
    flags.isAbstract = std::is_abstract_v<T>;
    auto made = std::make_unique<TypeRecord>(typeid(T), host::DottedName(FullTypeName<T>()), flags);
    if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
      made->create = [] { return std::static_pointer_cast<void>(std::make_shared<T>()); };
    }
    if constexpr (std::is_base_of_v<IDisposable, T>) {
      made->dispose = [](void* self) { static_cast<T*>(self)->Dispose(); };
    }
    return Stored(Framework::Helpers::TypeRegistry::Add(kModule, std::move(made)));
  }
  // The entry as a record; throws when the type was registered as a plain type first.
  static TypeRecord& Stored(Framework::Helpers::TypeInfo& entry);
};

template <class T>
class TypeRegistryBuilder {
 public:
  using Builder = TypeRegistryBuilder;
  explicit TypeRegistryBuilder(TypeRecord& record) : record_(record) {}

  template <class B>
  Builder& Base() {
    static_assert(std::is_base_of_v<B, T>);
    record_.AddBase(typeid(B), [](void* self) -> void* { return static_cast<B*>(static_cast<T*>(self)); });
    return *this;
  }

  // A field holding a shared instance of F.
  template <class F, class... A>
  Builder& Field(const std::string& name, std::shared_ptr<F> T::*member) {
    TypeRegistry::Register<F>();
    TypeRecord::Put(record_.fields,
                    FieldRecord{name, typeid(F), Attributes<A...>(),
                                [member](void* self, const std::shared_ptr<void>& value) {
                                  static_cast<T*>(self)->*member = std::static_pointer_cast<F>(value);
                                }});
    return *this;
  }

  template <class... A, class R, class... Args>
  Builder& Method(const std::string& name, R (T::*method)(Args...)) {
    TypeRecord::Put(record_.methods, MethodRecord{name, Attributes<A...>(),
                                                  [method](void* self, const std::vector<std::any>& arguments) {
                                                    Call(static_cast<T*>(self), method, arguments,
                                                         std::index_sequence_for<Args...>{});
                                                  }});
    return *this;
  }

 private:
  template <class R, class... Args, size_t... I>
  static void Call(T* self, R (T::*method)(Args...), const std::vector<std::any>& arguments,
                   std::index_sequence<I...>) {
    if (arguments.size() != sizeof...(Args)) throw ArgumentsMismatch();
    std::tuple<const std::decay_t<Args>*...> values{std::any_cast<std::decay_t<Args>>(&arguments[I])...};
    if (((std::get<I>(values) == nullptr) || ...)) throw ArgumentsMismatch();
    (self->*method)(*std::get<I>(values)...);
  }

  TypeRecord& record_;
};

}  // namespace Morvane::Library::Reflection
