#pragma once

#include <functional>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include <asio/executor_work_guard.hpp>
#include <asio/io_context.hpp>

namespace Kovra::Pemdra {

// The worker threads that run every socket's completions: one shared I/O context with a
// few threads, kept running until the process ends.
class IoWorkers {
 public:
  static asio::io_context& Context();

 private:
  IoWorkers();
  ~IoWorkers();
  static IoWorkers& Shared();

  asio::io_context context_;
  asio::executor_work_guard<asio::io_context::executor_type> work_;
  std::vector<std::thread> threads_;
};

// A callback slot that the owner's thread sets and worker threads call. Setting one
// replaces the previous handler; an empty slot is skipped. The handler runs outside the
// lock, on a copy, so it may set the slot again.
template <class Signature>
class CallbackSlot;

template <class R, class... A>
class CallbackSlot<R(A...)> {
 public:
  using Function = std::function<R(A...)>;

  CallbackSlot& operator=(Function function) {
    std::lock_guard lock(mutex_);
    function_ = std::move(function);
    return *this;
  }
  explicit operator bool() const {
    std::lock_guard lock(mutex_);
    return static_cast<bool>(function_);
  }
  Function Get() const {
    std::lock_guard lock(mutex_);
    return function_;
  }
  // True when a handler was set and called.
  template <class... Args>
  bool operator()(Args&&... args) const {
    const Function function = Get();
    if (!function) return false;
    function(std::forward<Args>(args)...);
    return true;
  }

 private:
  mutable std::mutex mutex_;
  Function function_;
};

}  // namespace Kovra::Pemdra
