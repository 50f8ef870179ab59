/*
 * Declares For and While loops that hand their bodies to a routine component and report the end
 * through a completion callback. Callables and delays become LoopBody entries in call order; a
 * delay also carries an identity that links it to its time span. WaitingTimeManager keeps such
 * spans in a raw bag until InitializeWaitingTimes moves the ones a loop uses into a group of their
 * own. Bodies steer the loop by throwing the two ManageFlow exceptions, so code inside a body must
 * let them pass.
 */
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

#include "foundation/time/date_time.h"
#include "host/scene/component.h"
#include "host/scene/ref.h"

namespace Morvane::Library::EasyCor {

// Shares only std::runtime_error with the continue exception, so a handler can tell the two apart
// by type. A body that catches std::exception swallows either one and loses the request.
class ManageFlowBreakException : public std::runtime_error {
 public:
  ManageFlowBreakException() : std::runtime_error("ManageFlow.Break") {}
};
class ManageFlowContinueException : public std::runtime_error {
 public:
  ManageFlowContinueException() : std::runtime_error("ManageFlow.Continue") {}
};

// Called from a loop body: Break ends the loop after this body, Continue skips the rest
// of this iteration. Outside a body they fail like any error.
class ManageFlow {
 public:
  [[noreturn]] static void Break() { throw ManageFlowBreakException(); }
  [[noreturn]] static void Continue() { throw ManageFlowContinueException(); }
};

class IOnCompleteCallback {
 public:
  virtual ~IOnCompleteCallback() = default;
  virtual void OnComplete(std::function<void()> callback) = 0;
};

class OnCompleteCallback : public IOnCompleteCallback {
 public:
  // Replaces the earlier callback, so only the last one registered runs; an empty function makes
  // Invoke do nothing.
  void OnComplete(std::function<void()> callback) override { onCompleteCallback = std::move(callback); }
  void Invoke() const {
    if (onCompleteCallback) onCompleteCallback();
  }

 private:
  std::function<void()> onCompleteCallback = [] {};
};

// One entry of a loop's body list. Entries made by Delay_For / Delay_While carry an
// identity by which the first loop they are given to recognises them as delays.
template <class... A>
struct LoopBody {
  LoopBody() = default;
  // Takes any callable that fits A. LoopBody itself is excluded because a non-const LoopBody would
  // otherwise match F&& better than the copy constructor, be wrapped as a plain callable and lose
  // its identity.
  template <class F, class = std::enable_if_t<std::is_invocable_v<F&, A...> && !std::is_same_v<std::decay_t<F>, LoopBody>>>
  LoopBody(F&& f) : call(std::forward<F>(f)) {}
  LoopBody(std::function<void(A...)> f, std::shared_ptr<const void> id) : call(std::move(f)), identity(std::move(id)) {}

  void operator()(A... args) const { call(args...); }

  std::function<void(A...)> call;
  std::shared_ptr<const void> identity;
};

using ForBody = LoopBody<int>;
using WhileBody = LoopBody<>;

struct WaitingTimesGroupId {};

class WaitingTimeManager {
 public:
  static constexpr const char* WAITING_TIME_ERROR = "Is not possible run a waiting time Action.";
  using GroupId = std::shared_ptr<const WaitingTimesGroupId>;

  static ForBody CreateWaitingTimeInt(System::TimeSpan span);
  static WhileBody CreateWaitingTime(System::TimeSpan span);
  // Moves every body found in the raw bag into a new group; a group without delays is
  // not entered.
  template <class... A>
  static GroupId InitializeWaitingTimes(const std::vector<LoopBody<A...>>& bodies) {
    GroupId group = std::make_shared<const WaitingTimesGroupId>();
    std::map<const void*, System::TimeSpan> found;
    for (const LoopBody<A...>& body : bodies) {
      if (!body.identity) continue;
      auto it = RawBag().find(body.identity);
      // A delay already claimed is gone from the bag. With bodies {d, work, d} the first d moves
      // the span to found and the second stops here, yet both match that one entry because they
      // share an identity.
      if (it == RawBag().end()) continue;
      // The span is copied before the erase below, which destroys the bag's entry and invalidates
      // the iterator.
      found.emplace(body.identity.get(), it->second);
      RawBag().erase(it);
    }
    // The key is a bare address and does not keep the group alive, so the returned id has to be
    // held for as long as the entries are in use.
    if (!found.empty()) AllWaitingTimes().emplace(group.get(), std::move(found));
    return group;
  }
  static bool HasAnyWaitingTime(const GroupId& group);
  static bool IsWaitingAction(const GroupId& group, const void* action);
  static System::TimeSpan GetWaitingTime(const GroupId& group, const void* action);
  static void RemoveAllWaitingTimes(const GroupId& group);

 private:
  using RawBagMap = std::map<std::shared_ptr<const void>, System::TimeSpan, std::owner_less<>>;
  static RawBagMap& RawBag();
  // The outer key is the group's address, the inner key the address of a body's identity; neither
  // map owns what its keys point to.
  static std::map<const void*, std::map<const void*, System::TimeSpan>>& AllWaitingTimes();
};

// The state every loop component shares.
class LoopRoutine : public host::Component {
 public:
  // Holding the id keeps the group's address from being reused by another group while spans are
  // stored under it.
  WaitingTimeManager::GroupId groupId;
  bool hasAnyWaitingTime = false;
  bool cycleBreak = false;
  bool cycleContinue = false;
  std::shared_ptr<OnCompleteCallback> onCompleteCallback;
};

class ForRoutine : public LoopRoutine {
 public:
  void StartForRoutine(std::function<int(int)> initValue, std::function<bool(int)> cond, std::function<int(int)> incr,
                       std::vector<ForBody> forBodies, std::shared_ptr<OnCompleteCallback> onComplete);
};

class WhileRoutine : public LoopRoutine {
 public:
  void StartWhileRoutine(std::function<bool()> cond, std::vector<WhileBody> whileBodies,
                         std::shared_ptr<OnCompleteCallback> onComplete);
};

// The component of "[EasyCor]": once it has been destroyed during play, loops can no
// longer start.
class ParallelSceneManager : public host::Component {
 protected:
  void OnCreate() override;
  void OnDestroy() override;
};

// For and while loops whose bodies run one per frame on the main thread.
class EasyCor {
 public:
  static constexpr const char* ROUTINE_MANAGER_GO_NAME = "[EasyCor]";
  static constexpr const char* MANAGER_WAS_DESTROYED_ERR_MSG =
      "EasyCor: '[EasyCor]' scene object could not be found in scene, maybe it was accidentally destroyed.";

  EasyCor() = delete;

  static std::shared_ptr<IOnCompleteCallback> For(std::function<int(int)> initialization, std::function<bool(int)> condition,
                                                  std::function<int(int)> increment, std::vector<ForBody> body);
  template <class... B>
  static std::shared_ptr<IOnCompleteCallback> For(std::function<int(int)> initialization, std::function<bool(int)> condition,
                                                  std::function<int(int)> increment, B&&... body) {
    // The vector fits the non-template overload exactly, and that one is preferred over this
    // template, so the call does not recurse. With no bodies the vector is empty.
    return For(std::move(initialization), std::move(condition), std::move(increment),
               std::vector<ForBody>{ForBody(std::forward<B>(body))...});
  }
  static std::shared_ptr<IOnCompleteCallback> While(std::function<bool()> conditon, std::vector<WhileBody> body);
  template <class... B>
  static std::shared_ptr<IOnCompleteCallback> While(std::function<bool()> conditon, B&&... body) {
    return While(std::move(conditon), std::vector<WhileBody>{WhileBody(std::forward<B>(body))...});
  }

  static ForBody Delay_For(System::TimeSpan span) { return WaitingTimeManager::CreateWaitingTimeInt(span); }
  static ForBody Delay_For(float seconds) { return Delay_For(System::TimeSpan::FromSeconds(seconds)); }
  static WhileBody Delay_While(System::TimeSpan span) { return WaitingTimeManager::CreateWaitingTime(span); }
  static WhileBody Delay_While(float seconds) { return Delay_While(System::TimeSpan::FromSeconds(seconds)); }

  static void ManagerWasDestroyed() { managerWasDestroyed = true; }

 private:
  friend class ParallelSceneManager;
  static host::SceneObject& Manager();

  static inline bool isManagerInScene = false;
  static inline bool managerWasDestroyed = false;
  static inline host::Ref<host::SceneObject> managerGo;
};

}  // namespace Morvane::Library::EasyCor
