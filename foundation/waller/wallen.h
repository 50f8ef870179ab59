#pragma once

#include <cstdint>
#include <deque>
#include <initializer_list>
#include <map>
#include <span>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "foundation/waller/callback.h"

namespace Morvane::Library {

// Holds flows until operations have ended; operations need no declaration. A wait on a
// list of operations is an anonymous wall that comes down once none of them runs; its
// callback then runs once. Walls are numbered from the smallest 32-bit value upward and
// come down in the order they were registered.
class Wallen {
 public:
  static constexpr size_t DefaultCapacity = 50;

  static void OperationStarted(int32_t idOperation);
  static void OperationEnded(int32_t idOperation);
  static bool IsOperationExecuting(int32_t idOperation);

  static void WaitOperation(const WaitCallback& callback, int32_t operation);
  static void WaitOperation(int32_t operation, const WaitCallback& callback);
  static void WaitWall(const WaitCallback& callback, std::span<const int32_t> idOperations);
  static void WaitWall(const WaitCallback& callback, std::initializer_list<int32_t> idOperations) {
    WaitWall(callback, std::span<const int32_t>(idOperations.begin(), idOperations.size()));
  }
  // Withdraws the first waiting wall that has this callback and exactly this list (same
  // ids in the same order); its callback does not run.
  static void AbortListenWall(const WaitCallback& callbackToRemove, std::span<const int32_t> idOperations);

  static std::vector<int32_t> GetActiveOperations();
  static std::vector<std::vector<int32_t>> GetListenedWalls();

 private:
  struct Wall {
    std::vector<int32_t> operations;
    WaitCallback callback;
  };
  struct Tables {
    Tables();
    std::unordered_set<int32_t> ActiveAnimations;
    std::map<int64_t, Wall> WaitingWalls;  // keyed by registration order
    std::unordered_map<int32_t, std::vector<int64_t>> AnimToWallBij;
    int64_t nextOrder = 0;
    std::vector<int64_t> idWallToCheckKeyList;
    std::deque<WaitCallback> callbackQueue;
  };

  static Tables& State();
  static bool IsWallDown(const Tables& tables, std::span<const int32_t> idOperations);
  static void Forget(Tables& tables, std::map<int64_t, Wall>::iterator wall);
  static void RunQueue(Tables& tables);
};

}  // namespace Morvane::Library
