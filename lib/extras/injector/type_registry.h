#pragma once

#include <any>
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

struct TypeRecord {
  std::type_index type{typeid(void)};
  std::string fullName;
  std::string simpleName;
  std::function<std::shared_ptr<void>()> create;  // none without a public parameterless constructor
  std::function<void(void*)> dispose;             // none when the type is not disposable
  std::vector<std::pair<std::type_index, std::function<void*(void*)>>> bases;  // with the pointer conversion
  std::vector<FieldRecord> fields;    // declared by this class, in declaration order
  std::vector<MethodRecord> methods;  // public methods declared by this class
};

class IDisposable {
 public:
  virtual ~IDisposable() = default;
  virtual void Dispose() = 0;
};

// The one table of types the injector and the messages know: each class lists its
// bases, its fields and its public methods with their attributes, next to its own
// definition. Nothing is found by inspecting the program at run time.
class TypeRegistry {
 public:
  template <class T>
  class Builder {
   public:
    explicit Builder(TypeRecord& record) : record_(record) {}

    template <class B>
    Builder& Base() {
      static_assert(std::is_base_of_v<B, T>);
      record_.bases.emplace_back(typeid(B), [](void* self) -> void* { return static_cast<B*>(static_cast<T*>(self)); });
      return *this;
    }

    // A field holding a shared instance of F.
    template <class F, class... A>
    Builder& Field(const std::string& name, std::shared_ptr<F> T::*member) {
      Register<F>();
      record_.fields.push_back(FieldRecord{name, typeid(F), Attributes<A...>(),
                                           [member](void* self, const std::shared_ptr<void>& value) {
                                             static_cast<T*>(self)->*member = std::static_pointer_cast<F>(value);
                                           }});
      return *this;
    }

    template <class... A, class R, class... Args>
    Builder& Method(const std::string& name, R (T::*method)(Args...)) {
      record_.methods.push_back(MethodRecord{name, Attributes<A...>(),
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

  // Registers T (once) and returns its builder for bases, fields and methods.
  template <class T>
  static Builder<T> Register() {
    auto& types = Table();
    auto [it, added] = types.try_emplace(typeid(T));
    TypeRecord& record = it->second;
    if (added) {
      record.type = typeid(T);
      record.fullName = DottedName(FullTypeName<T>());
      record.simpleName = SimpleTypeName<T>();
      if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
        record.create = [] { return std::static_pointer_cast<void>(std::make_shared<T>()); };
      }
      if constexpr (std::is_base_of_v<IDisposable, T>) {
        record.dispose = [](void* self) { static_cast<T*>(self)->Dispose(); };
      }
    }
    return Builder<T>(record);
  }

  static const TypeRecord* Find(std::type_index type) {
    auto it = Table().find(type);
    return it == Table().end() ? nullptr : &it->second;
  }

  // "A::B::C" as "A.B.C".
  static std::string DottedName(const std::string& name);

 private:
  static std::unordered_map<std::type_index, TypeRecord>& Table();
};

}  // namespace Morvane::Library::Reflection
