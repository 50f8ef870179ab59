#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace host {

class SceneObject;

// The one way code here finds methods and types by name: each class lists what may be
// reached by name in an explicit table, instead of the program inspecting itself. A
// class that wants its parameterless methods reachable derives from NamedMethods and
// registers them (typically in its constructor); a name registered twice stands for an
// overload set, which a caller asking for exactly one method must refuse.
class NamedMethods {
 public:
  virtual ~NamedMethods() = default;

  // How many methods are registered under the name (0: none, 2 or more: ambiguous).
  size_t MethodCount(std::string_view name) const;
  // The single method of that name; empty when there is none or more than one.
  std::function<void()> FindMethod(std::string_view name) const;
  // Runs every method of that name in registration order; false when there is none.
  bool InvokeMethod(std::string_view name) const;

 protected:
  template <auto Method, class C>
  void RegisterMethod(std::string name, C* self) {
    methods_.push_back({std::move(name), [self] { (self->*Method)(); }});
  }
  void RegisterMethod(std::string name, std::function<void()> method) {
    methods_.push_back({std::move(name), std::move(method)});
  }

 private:
  struct Entry {
    std::string name;
    std::function<void()> method;
  };
  std::vector<Entry> methods_;
};

// Runs the method of that name on every component of the object that has one, in
// component order; a component without it is skipped, and no receiver at all is fine.
// Returns how many components ran it.
size_t SendMessage(const SceneObject& object, std::string_view methodName);

// What is known about a type by name: its full dotted name and the names of its
// methods and properties, as the type registered them.
struct TypeRecord {
  std::string fullName;
  std::vector<std::string> methods;
  std::vector<std::string> properties;
};

// The process-wide catalogue of registered types, in registration order. Registration
// may happen from static initialisers of any module, so it is locked.
class TypeRegistry {
 public:
  static void Register(TypeRecord record);
  static std::vector<TypeRecord> Types();

  // Registers a record when constructed; one static instance next to a class does it.
  struct Registrar {
    explicit Registrar(TypeRecord record) { Register(std::move(record)); }
  };
};

}  // namespace host
