#pragma once

#include <algorithm>
#include <condition_variable>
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
// lock, on a copy, so it may set the slot again. Reset empties the slot and waits for calls
// still running on other threads, so an owner can go away without a handler touching it
// afterwards.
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
  // True when a handler was set and called.
  template <class... Args>
  bool operator()(Args&&... args) const {
    Function function;
    {
      std::lock_guard lock(mutex_);
      if (!function_) return false;
      function = function_;
      ++active_;
    }
    CallsOnThisThread().push_back(this);
    struct Done {
      const CallbackSlot& slot;
      ~Done() {
        auto& calls = CallsOnThisThread();
        calls.erase(std::find(calls.rbegin(), calls.rend(), &slot).base() - 1);
        std::lock_guard lock(slot.mutex_);
        if (--slot.active_ == 0) slot.idle_.notify_all();
      }
    } done{*this};
    function(std::forward<Args>(args)...);
    return true;
  }
  void Reset() {
    const auto& calls = CallsOnThisThread();
    const auto own = static_cast<int>(std::count(calls.begin(), calls.end(), this));
    std::unique_lock lock(mutex_);
    function_ = nullptr;
    idle_.wait(lock, [&] { return active_ == own; });
  }

 private:
  static std::vector<const CallbackSlot*>& CallsOnThisThread() {
    thread_local std::vector<const CallbackSlot*> calls;
    return calls;
  }

  mutable std::mutex mutex_;
  mutable std::condition_variable idle_;
  mutable int active_ = 0;
  Function function_;
};

}  // namespace Kovra::Pemdra
