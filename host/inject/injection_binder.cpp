/*
 * Stores one binding per type and makes its instance on first request. Lookups try this binder's
 * own map, then the shared binder. Add must come before Resolve for a type, and both throw
 * BindingError on misuse.
 */
#include "host/inject/injection_binder.h"

#include <utility>

namespace host::inject {

void InjectionBinder::Add(std::type_index type, Factory make, std::shared_ptr<void> instance) {
  // On a duplicate, try_emplace leaves the existing binding untouched before the throw.
  auto [it, added] = bindings_.try_emplace(type);
  if (!added) throw BindingError(std::string("type bound twice: ") + type.name());
  it->second.make = std::move(make);
  it->second.instance = std::move(instance);
}

const InjectionBinder::Binding* InjectionBinder::Find(std::type_index type) const {
  auto it = bindings_.find(type);
  if (it != bindings_.end()) return &it->second;
  return crossContext_ != nullptr ? crossContext_->Find(type) : nullptr;
}

void* InjectionBinder::Resolve(std::type_index type) {
  auto it = bindings_.find(type);
  if (it == bindings_.end()) {
    // The shared binder passes itself to the factory, so a shared instance's dependencies are not
    // looked up in this binder.
    if (crossContext_ != nullptr) return crossContext_->Resolve(type);
    throw BindingError(std::string("no binding for ") + type.name());
  }
  Binding& binding = it->second;
  if (!binding.instance) {
    // If A needs B and B needs A, the second request for A arrives here with the flag still set.
    if (binding.making) throw BindingError(std::string("circular dependency on ") + type.name());
    binding.making = true;
    // Clears the flag even when the factory throws, so a later request can try again.
    struct Done {
      Binding& binding;
      ~Done() { binding.making = false; }
    } done{binding};
    // The factory may bind or resolve further types; `binding` stays valid because
    // unordered_map never moves its elements.
    binding.instance = binding.make(*this);
  }
  return binding.instance.get();
}

}  // namespace host::inject
