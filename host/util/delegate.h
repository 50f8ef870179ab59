#pragma once

#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "host/scene/life.h"

namespace host {

template <class Signature>
class Delegate;

// A callable with an identity. Two delegates are equal when they call the same method
// on the same object (or the same free function), which is what every "remove the
// listener I added" rule in the game relies on. A delegate bound to a Tracked object
// knows when that object has died, so a dead owner is never called.
template <class R, class... A>
class Delegate<R(A...)> {
 public:
  Delegate() = default;

  template <auto Method, class C>
  static Delegate Bind(C* object) {
    Delegate d;
    d.object_ = const_cast<void*>(static_cast<const void*>(object));
    d.tag_ = &TagOf<Method>::tag;
    d.stub_ = [](void* target, A... args) -> R {
      return (static_cast<C*>(target)->*Method)(std::forward<A>(args)...);
    };
    if constexpr (std::is_base_of_v<Tracked, std::remove_const_t<C>>) {
      d.owner_ = OwnerLife(object->Life());
    }
    return d;
  }

  template <auto Function>
  static Delegate Bind() {
    Delegate d;
    d.tag_ = &TagOf<Function>::tag;
    d.stub_ = [](void*, A... args) -> R { return Function(std::forward<A>(args)...); };
    return d;
  }

  // Any callable. Equal to another delegate only when both were made with the same
  // identity pair; pass the owning object and a tag unique to the call site so that
  // removal can rebuild an equal delegate. An owner that is Tracked is checked for life.
  template <class F>
  static Delegate FromCallable(const void* identity, const void* tag, F&& callable,
                               LifeHandle owner = {}) {
    Delegate d;
    auto shared = std::make_shared<std::function<R(A...)>>(std::forward<F>(callable));
    d.state_ = shared;
    d.object_ = shared.get();
    d.identity_ = identity;
    d.tag_ = tag;
    d.owner_ = OwnerLife(owner);
    d.stub_ = [](void* target, A... args) -> R {
      return (*static_cast<std::function<R(A...)>*>(target))(std::forward<A>(args)...);
    };
    return d;
  }

  R operator()(A... args) const { return stub_(object_, std::forward<A>(args)...); }

  explicit operator bool() const { return stub_ != nullptr; }
  // False once the owning object has been destroyed; always true for unowned delegates.
  bool IsAlive() const { return stub_ != nullptr && OwnerAlive(); }
  // IsAlive for a delegate known to be bound, such as one kept by a listener list that
  // takes no empty delegates: only the owner is asked.
  bool OwnerAlive() const { return owner_.Alive(); }
  // True for a delegate made from a callable: it holds that callable, so the callable
  // lives only as long as some copy of the delegate does.
  bool OwnsCallable() const { return state_ != nullptr; }
  const void* Target() const { return state_ ? identity_ : object_; }

  friend bool operator==(const Delegate& a, const Delegate& b) {
    return a.tag_ == b.tag_ && a.Target() == b.Target();
  }

 private:
  template <auto>
  struct TagOf {
    static constexpr char tag = 0;
  };

  // What a delivery reads comes first, so that it mostly lies in one cache line.
  void* object_ = nullptr;
  R (*stub_)(void*, A...) = nullptr;
  OwnerLife owner_;
  const void* identity_ = nullptr;
  const void* tag_ = nullptr;
  std::shared_ptr<void> state_;
};

}  // namespace host
