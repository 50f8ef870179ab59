#include "lib/extras/workers/easy_async.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <limits>
#include <thread>
#include <unordered_map>
#include <utility>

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
  // Set while no dispatcher serves the queue after one was destroyed: waits end at once.
  bool closed = false;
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

// Threads are made when work arrives and none is idle, up to the cap; they then stay
// for the rest of the run and take the next job in order.
class WorkerPool {
 public:
  static WorkerPool& Shared() {
    static WorkerPool pool;
    return pool;
  }

  void Submit(Action job) {
    std::lock_guard lock(mutex_);
    jobs_.push_back(std::move(job));
    MaybeGrow();
    if (idle_ > 0) wake_.notify_one();
  }

  // Marks the calling pool thread as blocked (or no longer) while it waits.
  class Blocked {
   public:
    Blocked() : active_(inPool) {
      if (active_) Shared().SetBlocked(+1);
    }
    ~Blocked() {
      if (active_) Shared().SetBlocked(-1);
    }
    Blocked(const Blocked&) = delete;
    Blocked& operator=(const Blocked&) = delete;

   private:
    bool active_;
  };

  ~WorkerPool() {
    {
      // Waiters on a main thread that is gone would keep their threads forever.
      DispatchState& state = State();
      std::lock_guard lock(state.mutex);
      state.closed = true;
      state.dispatched.notify_all();
    }
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
      wake_.notify_all();
    }
    threads_.clear();
  }

 private:
  // The dispatch state outlives the pool: it is made first, so it is destroyed last.
  WorkerPool() : runningCap_(std::clamp<size_t>(std::thread::hardware_concurrency() / 2, 2, 4)) { State(); }

  void SetBlocked(int change) {
    std::lock_guard lock(mutex_);
    blocked_ = static_cast<size_t>(static_cast<std::ptrdiff_t>(blocked_) + change);
    if (change > 0) MaybeGrow();
  }

  // Under the lock.
  void MaybeGrow() {
    if (idle_ >= jobs_.size() || threads_.size() >= EasyAsync::kMaxWorkerThreads) return;
    if (threads_.size() - blocked_ >= runningCap_) return;
    threads_.emplace_back([this] { Run(); });
  }

  void Run() {
    inPool = true;
    std::unique_lock lock(mutex_);
    for (;;) {
      ++idle_;
      wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
      --idle_;
      if (jobs_.empty()) return;
      Action job = std::move(jobs_.front());
      jobs_.pop_front();
      lock.unlock();
      job();
      lock.lock();
    }
  }

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Action> jobs_;
  static inline thread_local bool inPool = false;
  const size_t runningCap_;
  size_t idle_ = 0;
  size_t blocked_ = 0;
  bool stopping_ = false;
  std::vector<std::jthread> threads_;
};

std::atomic<size_t> runningOperations{0};

// One operation with what follows it on the main thread. `completed` runs after the
// completion callback (also when that callback failed); `failed` replaces both when the
// operation itself threw.
struct AsyncWorker {
  Action asyncOperation;
  Action onCompleteCallback;
  std::function<void()> completed;
  std::function<void(std::exception_ptr)> failed;

  void Start(std::shared_ptr<AsyncWorker> self) {
    ++runningOperations;
    WorkerPool::Shared().Submit([self = std::move(self)] { self->Run(); });
  }

  void Run() {
    try {
      asyncOperation();
    } catch (...) {
      std::exception_ptr error = std::current_exception();
      SyncDispatcher::Dispatch([error] { std::rethrow_exception(error); });
      if (failed) {
        SyncDispatcher::Dispatch([failed = std::move(failed), error] {
          --runningOperations;
          failed(error);
        });
      } else {
        --runningOperations;
      }
      return;
    }
    if (!onCompleteCallback && !completed) {
      --runningOperations;
      return;
    }
    SyncDispatcher::Dispatch([callback = std::move(onCompleteCallback), completed = std::move(completed)] {
      struct After {
        const std::function<void()>& completed;
        ~After() {
          --runningOperations;
          if (completed) completed();
        }
      } after{completed};
      if (callback) callback();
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
      auto worker = std::make_shared<AsyncWorker>();
      worker->asyncOperation = std::move(operation.AsyncOperation);
      worker->onCompleteCallback = std::move(operation.OnCompleteCallback);
      worker->completed = [self] { self->OperationCompleted(); };
      worker->failed = [self](std::exception_ptr error) {
        self->errors_.push_back(error);
        self->OperationCompleted();
      };
      worker->Start(worker);
    }
  }

  const std::vector<std::exception_ptr>& Errors() const override { return errors_; }

 private:
  // Main thread: the callbacks that count completions all run there.
  void OperationCompleted() {
    if (--pendingOperations_ == 0 && final_) final_();
  }

  std::vector<SigleAsyncOperation> operations_;
  std::atomic<int> pendingOperations_{0};
  bool started_ = false;
  Action final_;
  std::vector<std::exception_ptr> errors_;
};

void EasyAsync::EnsureDispatcher() {
  DispatchState& state = State();
  if (state.dispatcher) return;
  host::Engine* engine = host::Engine::TryCurrent();
  if (engine == nullptr) return;
  const std::thread::id main = state.mainThread.load();
  if (main != std::thread::id{} && main != std::this_thread::get_id()) return;
  engine->GetScene().CreateObject(EASY_ASYNC_GO_NAME).AddComponent<SyncDispatcher>();
}

void EasyAsync::StartAsyncOperation(Action asyncOperation, Action onCompleteSyncCallback) {
  EnsureDispatcher();
  auto worker = std::make_shared<AsyncWorker>();
  worker->asyncOperation = std::move(asyncOperation);
  worker->onCompleteCallback = std::move(onCompleteSyncCallback);
  worker->Start(worker);
}

std::shared_ptr<IAsyncOperationSet> EasyAsync::AsyncOperationSet() {
  EnsureDispatcher();
  return std::make_shared<AsyncOperationSetImpl>();
}

void EasyAsync::WaitForSyncOperation(const Action& syncOperation) { SyncDispatcher::DispatchAndWaitCompletion(syncOperation); }

void EasyAsync::SyncOperation(Action syncOperation) { SyncDispatcher::Dispatch(std::move(syncOperation)); }

void EasyAsync::Wait(float seconds) {
  WorkerPool::Blocked blocked;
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
  WorkerPool::Blocked blocked;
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
      std::string failure;
      try {
        item.action();
      } catch (const std::exception& error) {
        failure = error.what();
      } catch (...) {
        failure = "unknown error";
      }
      if (item.waited) MarkDone(state, item.DispatchId);
      if (!failure.empty()) {
        {
          std::lock_guard lock(state.mutex);
          state.actionsToDispatch.insert(state.actionsToDispatch.begin(), std::make_move_iterator(batch.begin()),
                                         std::make_move_iterator(batch.end()));
        }
        host::Log::Error("EasyAsync: " + failure, EasyAsync::EASY_ASYNC_GO_NAME);
        return count;
      }
    }
  }
}

}  // namespace Morvane::Library::EasyAsync
