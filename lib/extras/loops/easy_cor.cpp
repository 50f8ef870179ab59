/*
 * Runs for and while loops as host routines, spread over frames. For and While each add a loop
 * component to one shared manager object, and that component starts RunLoop, which calls the
 * bodies, invokes the completion callback and then destroys the component. A delay is passed as a
 * body too: RunLoop looks up its identity in the waiting times of the loop's group and waits
 * instead of calling it.
 */
#include "lib/extras/loops/easy_cor.h"

#include <exception>

#include "host/engine/engine.h"
#include "host/errors/exceptions.h"
#include "host/schedule/routine.h"
#include "host/schedule/routine_runner.h"

namespace Morvane::Library::EasyCor {
namespace {

// Gives a delay body an address to be known by. Its action throws, because a delay is meant to be
// waited for and not called.
class ActionContainer {
 public:
  void Action() const { throw System::InvalidOperationException(WaitingTimeManager::WAITING_TIME_ERROR); }
};

class ActionIntContainer {
 public:
  void Action(int) const { throw System::InvalidOperationException(WaitingTimeManager::WAITING_TIME_ERROR); }
};

// Has to be the last use of the loop. The waiting times go first, because their group is read from
// the component that is then destroyed.
void Release(LoopRoutine& loop) {
  if (loop.hasAnyWaitingTime) WaitingTimeManager::RemoveAllWaitingTimes(loop.groupId);
  if (!loop.IsBeingDestroyed()) loop.GetScene().Destroy(loop);
}

// Bodies one per frame, delays for their own time, one frame before the completion.
host::Routine RunLoop(LoopRoutine* loop, std::function<int(int)> initValue, std::function<bool(int)> cond,
                      std::function<int(int)> incr, std::vector<ForBody> bodies) {
  // The functions and bodies are parameters by value, so they live in the coroutine's frame;
  // references would dangle once the starting call has returned.
  int i = initValue(0);
  while (cond(i)) {
    for (const ForBody& body : bodies) {
      if (loop->hasAnyWaitingTime && WaitingTimeManager::IsWaitingAction(loop->groupId, body.identity.get())) {
        co_await host::WaitSeconds(
            static_cast<float>(WaitingTimeManager::GetWaitingTime(loop->groupId, body.identity.get()).TotalSeconds()));
        continue;
      }
      // A coroutine may not co_await inside a catch handler, so the handlers just note the outcome
      // and the code after them acts on it.
      std::exception_ptr failure;
      try {
        body(i);
      } catch (const ManageFlowBreakException&) {
        loop->cycleBreak = true;
      } catch (const ManageFlowContinueException&) {
        loop->cycleContinue = true;
      } catch (...) {
        failure = std::current_exception();
      }
      if (failure) {
        // A failed loop ends here, without invoking its completion callback.
        Release(*loop);
        std::rethrow_exception(failure);
      }
      co_await host::NextFrame{};
      // Either flag skips the remaining bodies of this round. If the second of three bodies asks
      // to continue at i = 2, the third is skipped and incr(2) still runs. The break flag stays
      // set, so the check after the bodies leaves the loop without calling incr.
      if (loop->cycleBreak || loop->cycleContinue) {
        loop->cycleContinue = false;
        break;
      }
    }
    if (loop->cycleBreak) break;
    i = incr(i);
  }
  // Reached even when the condition is false from the start, so the caller of For or While has its
  // callback object before it is invoked.
  co_await host::NextFrame{};
  loop->onCompleteCallback->Invoke();
  Release(*loop);
}

host::RoutineRunner& Runner() {
  host::RoutineRunner* runner = host::RoutineRunner::TryOf(host::Engine::Current());
  if (runner == nullptr) throw System::InvalidOperationException("EasyCor: the engine runs no routines");
  return *runner;
}

}  // namespace

WaitingTimeManager::RawBagMap& WaitingTimeManager::RawBag() {
  static RawBagMap bag;
  return bag;
}

std::map<const void*, std::map<const void*, System::TimeSpan>>& WaitingTimeManager::AllWaitingTimes() {
  static std::map<const void*, std::map<const void*, System::TimeSpan>> all;
  return all;
}

ForBody WaitingTimeManager::CreateWaitingTimeInt(System::TimeSpan span) {
  auto container = std::make_shared<const ActionIntContainer>();
  // The container is both captured by the call and used as the identity, so two delays of equal
  // length still have different addresses.
  ForBody body([container](int i) { container->Action(i); }, container);
  RawBag().emplace(body.identity, span);
  return body;
}

WhileBody WaitingTimeManager::CreateWaitingTime(System::TimeSpan span) {
  auto container = std::make_shared<const ActionContainer>();
  WhileBody body([container] { container->Action(); }, container);
  RawBag().emplace(body.identity, span);
  return body;
}

bool WaitingTimeManager::HasAnyWaitingTime(const GroupId& group) { return AllWaitingTimes().contains(group.get()); }

bool WaitingTimeManager::IsWaitingAction(const GroupId& group, const void* action) {
  auto it = AllWaitingTimes().find(group.get());
  // A body without an identity is never taken for a delay.
  return action != nullptr && it != AllWaitingTimes().end() && it->second.contains(action);
}

// Throws for an unknown group or action, so ask IsWaitingAction first, as RunLoop does.
System::TimeSpan WaitingTimeManager::GetWaitingTime(const GroupId& group, const void* action) {
  return AllWaitingTimes().at(group.get()).at(action);
}

// The keys are bare addresses. An entry left behind could be matched by a later group that happens
// to get the same memory.
void WaitingTimeManager::RemoveAllWaitingTimes(const GroupId& group) { AllWaitingTimes().erase(group.get()); }

void ForRoutine::StartForRoutine(std::function<int(int)> initValue, std::function<bool(int)> cond,
                                 std::function<int(int)> incr, std::vector<ForBody> forBodies,
                                 std::shared_ptr<OnCompleteCallback> onComplete) {
  // Must come before the bodies are moved into RunLoop below, which also reads the three members
  // set here.
  groupId = WaitingTimeManager::InitializeWaitingTimes(forBodies);
  hasAnyWaitingTime = WaitingTimeManager::HasAnyWaitingTime(groupId);
  onCompleteCallback = std::move(onComplete);
  Runner().StartRoutine(this, RunLoop(this, std::move(initValue), std::move(cond), std::move(incr), std::move(forBodies)));
}

void WhileRoutine::StartWhileRoutine(std::function<bool()> cond, std::vector<WhileBody> whileBodies,
                                     std::shared_ptr<OnCompleteCallback> onComplete) {
  groupId = WaitingTimeManager::InitializeWaitingTimes(whileBodies);
  hasAnyWaitingTime = WaitingTimeManager::HasAnyWaitingTime(groupId);
  onCompleteCallback = std::move(onComplete);
  // The same runner as the for-loop, with no loop variable to speak of.
  std::vector<ForBody> bodies;
  bodies.reserve(whileBodies.size());
  for (WhileBody& body : whileBodies) {
    // The identity moves along with the call. Without it RunLoop would not recognise a delay and
    // would call its throwing action.
    bodies.emplace_back([call = std::move(body.call)](int) { call(); }, std::move(body.identity));
  }
  Runner().StartRoutine(this, RunLoop(
                                  this, [](int) { return 0; }, [cond = std::move(cond)](int) { return cond(); },
                                  [](int i) { return i; }, std::move(bodies)));
}

void ParallelSceneManager::OnCreate() { Object().MarkPersistent(); }

void ParallelSceneManager::OnDestroy() {
  EasyCor::isManagerInScene = false;
  // The whole scene going away is the end of the run, not an accident in it.
  if (!GetScene().IsClearing()) EasyCor::ManagerWasDestroyed();
}

host::SceneObject& EasyCor::Manager() {
  // Checked first, so once this flag is set no new manager is created in place of the lost one.
  if (managerWasDestroyed) throw System::InvalidOperationException(MANAGER_WAS_DESTROYED_ERR_MSG);
  if (host::SceneObject* go = managerGo.Get(); go != nullptr && isManagerInScene) return *go;
  host::SceneObject& go = host::Engine::Current().GetScene().CreateObject(ROUTINE_MANAGER_GO_NAME);
  go.AddComponent<ParallelSceneManager>();
  managerGo = &go;
  isManagerInScene = true;
  return go;
}

std::shared_ptr<IOnCompleteCallback> EasyCor::For(std::function<int(int)> initialization,
                                                  std::function<bool(int)> condition, std::function<int(int)> increment,
                                                  std::vector<ForBody> body) {
  host::SceneObject& manager = Manager();
  auto callback = std::make_shared<OnCompleteCallback>();
  // Each call adds a component of its own, so several loops can run side by side on the one
  // manager.
  manager.AddComponent<ForRoutine>().StartForRoutine(std::move(initialization), std::move(condition),
                                                     std::move(increment), std::move(body), callback);
  return callback;
}

std::shared_ptr<IOnCompleteCallback> EasyCor::While(std::function<bool()> conditon, std::vector<WhileBody> body) {
  host::SceneObject& manager = Manager();
  auto callback = std::make_shared<OnCompleteCallback>();
  manager.AddComponent<WhileRoutine>().StartWhileRoutine(std::move(conditon), std::move(body), callback);
  return callback;
}

}  // namespace Morvane::Library::EasyCor
