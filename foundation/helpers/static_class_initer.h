#pragma once

namespace Morvane::Library::Zidovaz {

// Runs the one-time set-up of static registries in a fixed order. C++ cannot list a
// class's nested types, so each registry's StaticInit() sets up its nested groups itself,
// depth first and in declaration order, and must be safe to call more than once.
class StaticClassIniter {
 public:
  template <class... Registries>
  static void Init() {
    (Registries::StaticInit(), ...);
  }
};

}  // namespace Morvane::Library::Zidovaz
