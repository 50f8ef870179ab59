#pragma once

#include <atomic>

namespace Framework::Helpers {

// A lock token made on first request; concurrent first requests agree on one token
// through a compare-and-set.
class SyncRoot {
 public:
  SyncRoot() = default;
  ~SyncRoot() { delete token_.load(); }
  SyncRoot(const SyncRoot&) = delete;
  SyncRoot& operator=(const SyncRoot&) = delete;

  const void* Get() {
    if (token_.load() == nullptr) {
      auto* made = new char;
      char* expected = nullptr;
      if (!token_.compare_exchange_strong(expected, made)) delete made;
    }
    return token_.load();
  }

 private:
  std::atomic<char*> token_{nullptr};
};

}  // namespace Framework::Helpers
