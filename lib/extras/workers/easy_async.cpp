#include "lib/extras/workers/easy_async.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <limits>
#include <optional>
#include <thread>
#include <unordered_map>
#include <utility>
#include <vector>

#include "host/engine/engine.h"
#include "host/errors/exceptions.h"
#include "host/log/log.h"
#include "host/scene/ref.h"

namespace Morvane::Library::EasyAsync {
namespace {

struct ActionToDispacth {
  Action action;
  int64_t DispatchId;
  bool waited = false;
};

// Shared by every thread: one lock over the queue and the wait map, never held while an
// action runs or while a caller waits.
struct DispatchState {
  std::mutex mutex;
  std::condition_variable dispatched;
  std::deque<ActionToDispacth> actionsToDispatch;
  std::unordered_map<int64_t, bool> dispatchStates;
  // Set while no dispatcher serves the queue (none made yet, or the last one destroyed):
  // waits end at once.
  bool closed = true;
  std::atomic<int64_t> Ids{std::numeric_limits<int64_t>::min()};
  std::atomic<std::thread::id> mainThread{};
  host::Ref<SyncDispatcher> dispatcher;
};

DispatchState& State() {
  static DispatchState state;
  return state;
}

void MarkDone(DispatchState& state, int64_t id) {
  std::lock_guard lock(state.mutex);
  auto it = state.dispatchStates.find(id);
  if (it == state.dispatchStates.end()) return;
  it->second = true;
  state.dispatched.notify_all();
}

// The threads of the operations, one each. A thread that has ended is joined by the next
// start, so the registry holds only the ones still running and a few just finished.
// Joins happen outside the lock: a thread may itself be starting another operation while
// it ends, and must not wait on a lock held by the one that waits for it.
class WorkerThreads {
 public:
  static WorkerThreads& Shared() {
    static WorkerThreads threads;
    return threads;
  }

  void Start(Action body) {
    std::vector<std::thread> ended;
    {
      std::lock_guard lock(mutex_);
      ended = TakeFinished();
      const uint64_t id = nextId_++;
      running_.emplace(id, std::thread([this, id, body = std::move(body)]() mutable {
        body();
        // What the work captured goes now, while the thread is still counted as running:
        // its destructors may start operations of their own.
        body = nullptr;
        std::lock_guard lock(mutex_);
        finished_.push_back(id);
      }));
    }
    for (std::thread& thread : ended) thread.join();
  }

  ~WorkerThreads() {
    {
      // Waiters on a main thread that is gone would keep their threads forever.
      DispatchState& state = State();
      std::lock_guard lock(state.mutex);
      state.closed = true;
      state.dispatched.notify_all();
    }
    // An operation may start another while the last ones end: join until none is left.
    for (;;) {
      std::unordered_map<uint64_t, std::thread> running;
      {
        std::lock_guard lock(mutex_);
        running.swap(running_);
        finished_.clear();
      }
      if (running.empty()) return;
      for (auto& [id, thread] : running) thread.join();
    }
  }

 private:
  // The dispatch state outlives the threads: it is made first, so it is destroyed last.
  WorkerThreads() { State(); }

  // Under the lock: the threads that have ended, out of the registry, for joining once
  // the lock is free. A finished thread has only its last unlock left to do.
  std::vector<std::thread> TakeFinished() {
    std::vector<std::thread> ended;
    for (uint64_t id : finished_) {
      // Threads the destructor has taken over are joined there.
      if (auto it = running_.find(id); it != running_.end()) {
        ended.push_back(std::move(it->second));
        running_.erase(it);
      }
    }
    finished_.clear();
    return ended;
  }

  std::mutex mutex_;
  uint64_t nextId_ = 0;
  std::unordered_map<uint64_t, std::thread> running_;
  std::vector<uint64_t> finished_;
};

std::atomic<size_t> runningOperations{0};

// One operation with what follows it on the main thread: its completion callback, then
// `completed` (the set's count), as two queued actions so that a failure of either is
// reported the way every main-thread action's is, and the count still runs.
struct AsyncWorker {
  Action asyncOperation;
  Action onCompleteCallback;
  Action completed;

  void Start() {
    ++runningOperations;
    WorkerThreads::Shared().Start([operation = std::move(asyncOperation), callback = std::move(onCompleteCallback),
                                   completed = std::move(completed)] {
      Run(operation, callback, completed);
    });
  }

  static void Run(const Action& operation, const Action& callback, const Action& completed) {
    try {
      operation();
    } catch (...) {
      // Not completed: raised once on the main thread, and nothing else follows.
      SyncDispatcher::Dispatch([error = std::current_exception()] {
        --runningOperations;
        std::rethrow_exception(error);
      });
      return;
    }
    if (!callback && !completed) {
      --runningOperations;
      return;
    }
    if (callback) SyncDispatcher::Dispatch(callback);
    SyncDispatcher::Dispatch([completed] {
      --runningOperations;
      if (completed) completed();
    });
  }
};

}  // namespace

class AsyncOperationSetImpl final : public IAsyncOperationSet,
                                    public std::enable_shared_from_this<AsyncOperationSetImpl> {
 public:
  struct SigleAsyncOperation {
    Action AsyncOperation;
    Action OnCompleteCallback;
  };

  IAsyncOperationSet& AddAsyncOperation(Action asyncOperation, Action onCompleteSyncCallback) override {
    operations_.push_back({std::move(asyncOperation), std::move(onCompleteSyncCallback)});
    ++pendingOperations_;
    return *this;
  }

  void StartAllOperations(Action allOperationCompletedSyncCallback) override {
    if (started_) throw System::InvalidOperationException("Operation set already started!");
    started_ = true;
    final_ = std::move(allOperationCompletedSyncCallback);
    std::shared_ptr<AsyncOperationSetImpl> self = shared_from_this();
    for (SigleAsyncOperation& operation : operations_) {
      AsyncWorker worker{std::move(operation.AsyncOperation), std::move(operation.OnCompleteCallback),
                         [self] { self->OperationCompleted(); }};
      worker.Start();
    }
  }

 private:
  // Main thread: the callbacks that count completions all run there.
  void OperationCompleted() {
    if (--pendingOperations_ == 0 && final_) final_();
  }

  std::vector<SigleAsyncOperation> operations_;
  int pendingOperations_ = 0;
  bool started_ = false;
  Action final_;
};

void EasyAsync::EnsureDispatcher() {
  DispatchState& state = State();
  std::thread::id main{};
  // The first thread here is the main thread; every other thread leaves the dispatcher,
  // a scene object, to it.
  if (!state.mainThread.compare_exchange_strong(main, std::this_thread::get_id()) &&
      main != std::this_thread::get_id()) {
    return;
  }
  if (state.dispatcher) return;
  host::Engine* engine = host::Engine::TryCurrent();
  if (engine == nullptr) return;
  engine->GetScene().CreateObject(EASY_ASYNC_GO_NAME).AddComponent<SyncDispatcher>();
}

void EasyAsync::StartAsyncOperation(Action asyncOperation, Action onCompleteSyncCallback) {
  EnsureDispatcher();
  AsyncWorker{std::move(asyncOperation), std::move(onCompleteSyncCallback), {}}.Start();
}

std::shared_ptr<IAsyncOperationSet> EasyAsync::AsyncOperationSet() {
  EnsureDispatcher();
  return std::make_shared<AsyncOperationSetImpl>();
}

void EasyAsync::WaitForSyncOperation(const Action& syncOperation) {
  EnsureDispatcher();
  SyncDispatcher::DispatchAndWaitCompletion(syncOperation);
}

void EasyAsync::SyncOperation(Action syncOperation) {
  EnsureDispatcher();
  SyncDispatcher::Dispatch(std::move(syncOperation));
}

void EasyAsync::Wait(float seconds) {
  if (seconds > 0) std::this_thread::sleep_for(std::chrono::duration<float>(seconds));
}

size_t EasyAsync::RunningOperations() { return runningOperations.load(); }

SyncDispatcher::~SyncDispatcher() = default;

void SyncDispatcher::OnCreate() {
  DispatchState& state = State();
  state.mainThread.store(std::this_thread::get_id());
  std::lock_guard lock(state.mutex);
  state.dispatcher = this;
  state.closed = false;
}

void SyncDispatcher::OnUpdate() { DispatchQueued(); }

void SyncDispatcher::OnDestroy() {
  DispatchState& state = State();
  std::lock_guard lock(state.mutex);
  if (state.dispatcher.Get() != this) return;
  // Nobody will run what is queued: drop it and let every waiting worker go.
  if (!state.actionsToDispatch.empty()) {
    host::Log::Warning("EasyAsync: " + std::to_string(state.actionsToDispatch.size()) +
                       " main-thread actions dropped with the dispatcher");
  }
  state.actionsToDispatch.clear();
  state.closed = true;
  state.dispatched.notify_all();
}

bool SyncDispatcher::IsMainThread() { return State().mainThread.load() == std::this_thread::get_id(); }

void SyncDispatcher::Dispatch(Action action) {
  DispatchState& state = State();
  const int64_t id = state.Ids.fetch_add(1);
  std::lock_guard lock(state.mutex);
  state.actionsToDispatch.push_back({std::move(action), id});
}

void SyncDispatcher::DispatchAndWaitCompletion(const Action& action) {
  if (IsMainThread()) {
    action();
    return;
  }
  DispatchState& state = State();
  const int64_t id = state.Ids.fetch_add(1);
  std::unique_lock lock(state.mutex);
  if (state.closed) {
    host::Log::Warning("EasyAsync: no dispatcher runs main-thread actions; the action was dropped");
    return;
  }
  state.dispatchStates.emplace(id, false);
  state.actionsToDispatch.push_back({action, id, true});
  state.dispatched.wait(lock, [&] { return state.dispatchStates[id] || state.closed; });
  state.dispatchStates.erase(id);
}

size_t SyncDispatcher::DispatchQueued() {
  DispatchState& state = State();
  size_t count = 0;
  // Whole batches are taken under one lock; what the actions queue meanwhile lands
  // behind the batch and is taken by the next round of this same call.
  std::deque<ActionToDispacth> batch;
  for (;;) {
    {
      std::lock_guard lock(state.mutex);
      if (state.actionsToDispatch.empty()) return count;
      batch.swap(state.actionsToDispatch);
    }
    while (!batch.empty()) {
      ActionToDispacth item = std::move(batch.front());
      batch.pop_front();
      ++count;
      // Every throw is a failure, whatever its message says (or does not).
      std::optional<std::string> failure;
      try {
        item.action();
      } catch (const std::exception& error) {
        failure = error.what();
      } catch (...) {
        failure = "unknown error";
      }
      if (item.waited) MarkDone(state, item.DispatchId);
      if (failure) {
        {
          std::lock_guard lock(state.mutex);
          state.actionsToDispatch.insert(state.actionsToDispatch.begin(), std::make_move_iterator(batch.begin()),
                                         std::make_move_iterator(batch.end()));
        }
        host::Log::Error("EasyAsync: " + (failure->empty() ? std::string("an action failed") : *failure),
                         EasyAsync::EASY_ASYNC_GO_NAME);
        return count;
      }
    }
  }
}

}  // namespace Morvane::Library::EasyAsync
