#pragma once

#include <atomic>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "host/scene/component.h"

namespace Morvane::Library::EasyAsync {

using Action = std::function<void()>;

// Operations started together; the final callback runs on the main thread once every
// operation has completed. An operation that failed counts as completed, so a set with
// a failure still reaches its final callback, which can read the failures in Errors().
class IAsyncOperationSet {
 public:
  virtual ~IAsyncOperationSet() = default;
  virtual IAsyncOperationSet& AddAsyncOperation(Action asyncOperation, Action onCompleteSyncCallback = {}) = 0;
  virtual void StartAllOperations(Action allOperationCompletedSyncCallback = {}) = 0;
  // The failures of the set's operations, in the order they happened. Main thread.
  virtual const std::vector<std::exception_ptr>& Errors() const = 0;
};

// Runs work off the main thread and brings callbacks back to it. Operations run on a
// pool of worker threads rather than on a new thread each: a burst of thousands of
// operations would otherwise spend its time creating threads, and more runnable threads
// than a few only fight over the queue. The pool keeps up to four threads running;
// an operation that blocks in Wait or WaitForSyncOperation does not count, so a thread is
// added for the work behind it, up to kMaxWorkerThreads in all.
class EasyAsync {
 public:
  static constexpr const char* EASY_ASYNC_GO_NAME = "[EasyAsync]";
  static constexpr size_t kMaxWorkerThreads = 64;

  EasyAsync() = delete;

  static void StartAsyncOperation(Action asyncOperation, Action onCompleteSyncCallback = {});
  static std::shared_ptr<IAsyncOperationSet> AsyncOperationSet();
  // Queues the action for the main thread and waits until it has run. On the main thread
  // itself the action runs at once: waiting there for the dispatcher would never end.
  static void WaitForSyncOperation(const Action& syncOperation);
  static void SyncOperation(Action syncOperation);
  static void Wait(float seconds);

  // Operations started and not yet ended (completion callbacks included).
  static size_t RunningOperations();

 private:
  friend class AsyncOperationSetImpl;
  // Makes "[EasyAsync]" when called on the main thread of a running engine without one.
  static void EnsureDispatcher();
};

// The main thread's end of the queue: drains everything queued, once a frame.
class SyncDispatcher : public host::Component {
 public:
  ~SyncDispatcher() override;

  static void Dispatch(Action action);
  static void DispatchAndWaitCompletion(const Action& action);
  // Runs queued actions in order until the queue is empty. An action's failure is
  // reported to the log and ends this call; the actions behind it run at the next call.
  // Returns the number of actions run.
  static size_t DispatchQueued();
  static bool IsMainThread();

 protected:
  void OnCreate() override;
  void OnUpdate() override;
  void OnDestroy() override;
};

}  // namespace Morvane::Library::EasyAsync
