#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>

namespace host::inject {

// Raised for the container's own errors: a request for an unbound type, a type bound
// twice, or instances that need each other to be made.
class BindingError : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

// A class takes part in injection by declaring
//   void Inject(host::inject::InjectionBinder& binder)   // fills its injected members
//   void Postor()                                        // runs once they are filled
// either of which may be missing.
class InjectionBinder;
template <class T>
concept Injectable = requires(T& t, InjectionBinder& b) { t.Inject(b); };
template <class T>
concept PostConstructed = requires(T& t) { t.Postor(); };

// Maps types to single instances. A binding made cross-context lives in the binder
// shared by every context, so all contexts see the same instance. Instances are made at
// their first request, injected and then post-constructed.
class InjectionBinder {
 public:
  enum class Scope { Local, CrossContext };

  // `crossContext` is the shared binder; null when this binder is the shared one.
  explicit InjectionBinder(InjectionBinder* crossContext = nullptr) : crossContext_(crossContext) {}
  InjectionBinder(const InjectionBinder&) = delete;
  InjectionBinder& operator=(const InjectionBinder&) = delete;

  template <class I, class C = I>
  void BindSingleton(Scope scope = Scope::Local) {
    static_assert(std::is_base_of_v<I, C>, "the class must implement the interface");
    Target(scope).Add(typeid(I), [](InjectionBinder& binder) {
      auto made = std::make_shared<C>();
      binder.Inject(*made);
      std::shared_ptr<I> asInterface = made;
      return std::shared_ptr<void>(asInterface, asInterface.get());
    });
  }

  // Binds an instance made elsewhere; it is not injected again.
  template <class T>
  void BindValue(std::shared_ptr<T> value, Scope scope = Scope::Local) {
    Target(scope).Add(typeid(T), {}, std::shared_ptr<void>(value, value.get()));
  }

  template <class T>
  bool Unbind() {
    return bindings_.erase(typeid(T)) > 0;
  }

  template <class T>
  bool HasBinding() const {
    return Find(typeid(T)) != nullptr;
  }
  // Bound in this binder itself, not only in the shared one.
  template <class T>
  bool HasLocalBinding() const {
    return bindings_.contains(typeid(T));
  }

  template <class T>
  T* GetInstance() {
    return static_cast<T*>(Resolve(typeid(T)));
  }

  template <class T>
  void Inject(T& target) {
    if constexpr (Injectable<T>) target.Inject(*this);
    if constexpr (PostConstructed<T>) target.Postor();
  }

 private:
  using Factory = std::function<std::shared_ptr<void>(InjectionBinder&)>;
  struct Binding {
    Factory make;
    std::shared_ptr<void> instance;
    bool making = false;
  };

  InjectionBinder& Target(Scope scope) {
    return scope == Scope::CrossContext && crossContext_ != nullptr ? *crossContext_ : *this;
  }
  void Add(std::type_index type, Factory make, std::shared_ptr<void> instance = {});
  const Binding* Find(std::type_index type) const;
  void* Resolve(std::type_index type);

  InjectionBinder* crossContext_;
  std::unordered_map<std::type_index, Binding> bindings_;
};

}  // namespace host::inject
