#pragma once

#include <any>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeindex>
#include <type_traits>
#include <typeinfo>
#include <utility>

namespace Morvane::Library::Reflection {

// Reads a field of an object by its name. C++ keeps no field names at run time, so a
// class makes the fields it lets be read this way known first, from inside itself (or a
// friend) when they are not public; instance and static fields alike. The lookup goes by
// the object's run-time class, then by the class the caller holds it as. Registration happens while the game is set up, on the
// main thread.
class ReflectionUtils {
 public:
  ReflectionUtils() = delete;

  template <class Owner, class Field>
  static void RegisterField(std::string fieldName, Field Owner::*member) {
    Fields()[Key{std::type_index(typeid(Owner)), std::move(fieldName)}] = [member](const void* instance) {
      return std::any(static_cast<const Owner*>(instance)->*member);
    };
  }

  template <class Owner, class Field>
  static void RegisterStaticField(std::string fieldName, const Field* field) {
    Fields()[Key{std::type_index(typeid(Owner)), std::move(fieldName)}] = [field](const void*) { return std::any(*field); };
  }

  // The field's value as a T. Fails with std::invalid_argument when the object's class
  // has no field of that name known, and with std::bad_any_cast when the field is not a T.
  template <class T, class Instance>
  static T GetInstanceField(const Instance& instance, std::string_view fieldName) {
    const std::type_index runtimeClass(typeid(instance));
    if (const auto found = Fields().find(Key{runtimeClass, std::string(fieldName)}); found != Fields().end()) {
      return std::any_cast<T>(found->second(MostDerived(instance)));
    }
    // A field the class inherits from the one the caller holds it as.
    if (const auto found = Fields().find(Key{std::type_index(typeid(Instance)), std::string(fieldName)});
        found != Fields().end()) {
      return std::any_cast<T>(found->second(&instance));
    }
    throw std::invalid_argument("ReflectionUtils: " + std::string(runtimeClass.name()) + " has no field '" +
                                std::string(fieldName) + "' to read");
  }

 private:
  using Key = std::pair<std::type_index, std::string>;
  using Reader = std::function<std::any(const void*)>;

  static std::map<Key, Reader, std::less<>>& Fields() {
    static std::map<Key, Reader, std::less<>> fields;
    return fields;
  }

  // The registered reader casts back to the class it was registered for, which is the
  // run-time class: hand it the whole object, not a base sub-object.
  template <class Instance>
  static const void* MostDerived(const Instance& instance) {
    if constexpr (std::is_polymorphic_v<Instance>) {
      return dynamic_cast<const void*>(&instance);
    } else {
      return &instance;
    }
  }
};

}  // namespace Morvane::Library::Reflection
