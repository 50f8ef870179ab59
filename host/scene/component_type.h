#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <type_traits>
#include <vector>

namespace host {

class Component;

namespace component_type_detail {
uint32_t NextTypeNumber();
}  // namespace component_type_detail

// A small number of its own for every type it is asked about, issued on the first ask:
// an index into the per-type tables below and in the scene.
template <class T>
uint32_t TypeNumber() {
  static const uint32_t number = component_type_detail::NextTypeNumber();
  return number;
}

// One concrete component class, as the scene's type look-ups see it. The frame asks "is
// this component a T?" of every component its walks pass (colliders, renderers, canvases,
// masks, receivers), and the language's run-time check answers that by comparing type
// names. Here each class learns the answer for a T once, with that same check, and keeps
// it with where the T part sits in the object; later asks are an array read.
class ComponentType {
 public:
  template <class C>
  static ComponentType& Of() {
    static ComponentType type(RollNumberOf<C>());
    return type;
  }

  static constexpr uint32_t kNoRoll = std::numeric_limits<uint32_t>::max();
  // The type number of the roll this class's components are kept on while live, or kNoRoll.
  uint32_t RollNumber() const { return rollNumber_; }

  // What dynamic_cast<T*>(&component) gives, for a component of this class.
  template <class T>
  T* Cast(Component& component) {
    const uint32_t id = TypeNumber<std::remove_cv_t<T>>();
    if (id < offsets_.size()) {
      const std::ptrdiff_t offset = offsets_[id];
      if (offset == kNotOne) return nullptr;
      if (offset != kUnknown) return reinterpret_cast<T*>(reinterpret_cast<char*>(&component) + offset);
    }
    T* typed = dynamic_cast<T*>(&component);
    Learn(id, typed != nullptr ? reinterpret_cast<const char*>(typed) - reinterpret_cast<const char*>(&component)
                               : kNotOne);
    return typed;
  }

 private:
  explicit ComponentType(uint32_t rollNumber) : rollNumber_(rollNumber) {}

  // A class names the kind whose roll it belongs on with `using RollKind = Kind;`, and
  // its subclasses inherit that.
  template <class C>
  static uint32_t RollNumberOf() {
    if constexpr (requires { typename C::RollKind; }) {
      static_assert(std::is_base_of_v<typename C::RollKind, C>, "a roll holds its kind and kinds derived from it");
      return TypeNumber<typename C::RollKind>();
    } else {
      return kNoRoll;
    }
  }

  static constexpr std::ptrdiff_t kUnknown = std::numeric_limits<std::ptrdiff_t>::min();
  static constexpr std::ptrdiff_t kNotOne = kUnknown + 1;

  void Learn(uint32_t id, std::ptrdiff_t offset);

  std::vector<std::ptrdiff_t> offsets_;  // by the type number of the T asked about
  uint32_t rollNumber_;
};

}  // namespace host
