#pragma once

#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>

namespace host {

template <class Signature, std::size_t Capacity = 48>
class InplaceFunction;

// A move-only callable that keeps small callables (a captured `this` and a few values)
// inside itself, so storing a callback in a pooled tween or job costs no allocation.
// A callable too large for the buffer is moved to the heap once, when it is stored;
// calling it never allocates.
template <class R, class... A, std::size_t Capacity>
class InplaceFunction<R(A...), Capacity> {
 public:
  InplaceFunction() noexcept = default;
  InplaceFunction(std::nullptr_t) noexcept {}

  template <class F, class D = std::decay_t<F>>
  requires(!std::is_same_v<D, InplaceFunction> && std::is_invocable_r_v<R, D&, A...>)
      InplaceFunction(F&& callable) {
    Emplace<D>(std::forward<F>(callable));
  }

  InplaceFunction(InplaceFunction&& other) noexcept { TakeFrom(other); }
  InplaceFunction& operator=(InplaceFunction&& other) noexcept {
    if (this != &other) {
      Reset();
      TakeFrom(other);
    }
    return *this;
  }
  InplaceFunction& operator=(std::nullptr_t) noexcept {
    Reset();
    return *this;
  }
  InplaceFunction(const InplaceFunction&) = delete;
  InplaceFunction& operator=(const InplaceFunction&) = delete;
  ~InplaceFunction() { Reset(); }

  R operator()(A... args) const { return ops_->invoke(Storage(), std::forward<A>(args)...); }
  explicit operator bool() const noexcept { return ops_ != nullptr; }

  void Reset() noexcept {
    if (ops_ != nullptr) {
      ops_->destroy(Storage());
      ops_ = nullptr;
    }
  }

 private:
  struct Ops {
    R (*invoke)(void* storage, A&&... args);
    void (*move)(void* to, void* from) noexcept;  // leaves `from` destroyed
    void (*destroy)(void* storage) noexcept;
  };

  template <class D>
  static constexpr bool kFitsInline =
      sizeof(D) <= Capacity &&
      alignof(D) <= alignof(std::max_align_t) && std::is_nothrow_move_constructible_v<D>;

  template <class D>
  struct InlineOps {
    static D& Get(void* s) { return *std::launder(static_cast<D*>(s)); }
    static R Invoke(void* s, A&&... args) { return Get(s)(std::forward<A>(args)...); }
    static void Move(void* to, void* from) noexcept {
      ::new (to) D(std::move(Get(from)));
      Get(from).~D();
    }
    static void Destroy(void* s) noexcept { Get(s).~D(); }
    static constexpr Ops kOps{&Invoke, &Move, &Destroy};
  };

  template <class D>
  struct HeapOps {
    static D*& Get(void* s) { return *std::launder(static_cast<D**>(s)); }
    static R Invoke(void* s, A&&... args) { return (*Get(s))(std::forward<A>(args)...); }
    static void Move(void* to, void* from) noexcept { ::new (to) D*(Get(from)); }
    static void Destroy(void* s) noexcept { delete Get(s); }
    static constexpr Ops kOps{&Invoke, &Move, &Destroy};
  };

  template <class D, class F>
  void Emplace(F&& callable) {
    if constexpr (kFitsInline<D>) {
      ::new (static_cast<void*>(storage_)) D(std::forward<F>(callable));
      ops_ = &InlineOps<D>::kOps;
    } else {
      ::new (static_cast<void*>(storage_)) D*(new D(std::forward<F>(callable)));
      ops_ = &HeapOps<D>::kOps;
    }
  }

  void TakeFrom(InplaceFunction& other) noexcept {
    if (other.ops_ == nullptr) return;
    other.ops_->move(Storage(), other.Storage());
    ops_ = other.ops_;
    other.ops_ = nullptr;
  }

  // Calling through a const function still runs a stateful callable, as std::function does.
  void* Storage() const { return const_cast<unsigned char*>(storage_); }

  alignas(std::max_align_t) unsigned char storage_[Capacity];
  const Ops* ops_ = nullptr;
};

}  // namespace host
