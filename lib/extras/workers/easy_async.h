#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "host/scene/component.h"

namespace Morvane::Library::EasyAsync {

using Action = std::function<void()>;

// Operations started together; the final callback runs on the main thread once every
// operation has completed, after their completion callbacks. An operation that failed
// is not completed: its error is raised on the main thread and the set never reaches
// its final callback.
class IAsyncOperationSet {
 public:
  virtual ~IAsyncOperationSet() = default;
  virtual IAsyncOperationSet& AddAsyncOperation(Action asyncOperation, Action onCompleteSyncCallback = {}) = 0;
  virtual void StartAllOperations(Action allOperationCompletedSyncCallback = {}) = 0;
};

// Runs work off the main thread and brings callbacks back to it. Every operation gets a
// thread of its own, so operations that wait for each other always all run. The main
// thread is the one that first uses EasyAsync; it makes the dispatcher.
class EasyAsync {
 public:
  static constexpr const char* EASY_ASYNC_GO_NAME = "[EasyAsync]";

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
  // On the main thread (the first thread to get here claims the role): makes
  // "[EasyAsync]" in the running engine when there is none. Elsewhere it does nothing.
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
