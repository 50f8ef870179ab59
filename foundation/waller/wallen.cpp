/*
 * Tracks running operations in one set and keeps each waiting wall under a growing order number,
 * with a reverse index from operation id to the walls that name it. Ending an operation checks
 * just those walls, takes the fallen ones out of the tables and queues their callbacks, which run
 * afterwards. A wait with nothing running calls back at once and is not stored. The state is
 * shared and unlocked, so calls must not overlap across threads.
 */
#include "foundation/waller/wallen.h"

#include <algorithm>
#include <exception>
#include <string>

#include "foundation/waller/run_callbacks.h"

namespace Morvane::Library {

Wallen::Tables::Tables() {
  // Room up front so the steady state allocates nothing.
  ActiveAnimations.reserve(DefaultCapacity);
  AnimToWallBij.reserve(DefaultCapacity);
  idWallToCheckKeyList.reserve(DefaultCapacity);
}

Wallen::Tables& Wallen::State() {
  static Tables tables;
  return tables;
}

// An empty list counts as down, so a wait on no operations calls back immediately.
bool Wallen::IsWallDown(const Tables& tables, std::span<const int32_t> idOperations) {
  return std::none_of(idOperations.begin(), idOperations.end(),
                      [&](int32_t id) { return tables.ActiveAnimations.contains(id); });
}

// Starts are not counted: after two starts of one id, a single end clears it.
void Wallen::OperationStarted(int32_t idOperation) { State().ActiveAnimations.insert(idOperation); }

bool Wallen::IsOperationExecuting(int32_t idOperation) { return State().ActiveAnimations.contains(idOperation); }

void Wallen::OperationEnded(int32_t idOperation) {
  Tables& tables = State();
  tables.ActiveAnimations.erase(idOperation);
  const auto containing = tables.AnimToWallBij.find(idOperation);
  if (containing == tables.AnimToWallBij.end()) return;

  // Works on a copy, because Forget edits the indexed list and may erase it during the loop.
  // Callbacks run only after the loop, so a nested call can't overwrite this shared buffer while
  // it is read.
  tables.idWallToCheckKeyList.assign(containing->second.begin(), containing->second.end());
  for (int64_t order : tables.idWallToCheckKeyList) {
    const auto wall = tables.WaitingWalls.find(order);
    // A wall on 1 and 2 stays when 1 ends while 2 runs; the end of 2 brings it down.
    if (wall == tables.WaitingWalls.end() || !IsWallDown(tables, wall->second.operations)) continue;
    tables.callbackQueue.push_back(wall->second.callback);
    Forget(tables, wall);
  }
  RunQueue(tables);
}

void Wallen::RunQueue(Tables& tables) {
  // The queue is shared with nested calls: a callback that ends another operation also
  // runs what this call queued, and each queued callback still runs once, in order.
  std::exception_ptr first;
  while (!tables.callbackQueue.empty()) {
    // Taken off the queue before the call, so neither a nested run nor an exception can make it
    // run twice.
    const WaitCallback callback = std::move(tables.callbackQueue.front());
    tables.callbackQueue.pop_front();
    if (!callback.IsAlive()) continue;
    try {
      callback();
    } catch (...) {
      host::Log::Error("Wallen: a wait callback failed: " + DescribeFailure(std::current_exception()));
      if (!first) first = std::current_exception();
    }
  }
  if (first) std::rethrow_exception(first);
}

// Removes a wall from both tables and leaves no empty index entries. The wall itself goes last,
// since the loop still reads its operations.
void Wallen::Forget(Tables& tables, std::map<int64_t, Wall>::iterator wall) {
  const int64_t order = wall->first;
  for (int32_t id : wall->second.operations) {
    const auto entry = tables.AnimToWallBij.find(id);
    // An id listed twice in the wall may have lost its entry on the first pass.
    if (entry == tables.AnimToWallBij.end()) continue;
    std::erase(entry->second, order);
    if (entry->second.empty()) tables.AnimToWallBij.erase(entry);
  }
  tables.WaitingWalls.erase(wall);
}

void Wallen::WaitOperation(const WaitCallback& callback, int32_t operation) {
  // The span points at the local parameter, which is enough because WaitWall copies the ids it
  // stores.
  WaitWall(callback, std::span<const int32_t>(&operation, 1));
}

void Wallen::WaitOperation(int32_t operation, const WaitCallback& callback) { WaitOperation(callback, operation); }

void Wallen::WaitWall(const WaitCallback& callback, std::span<const int32_t> idOperations) {
  Tables& tables = State();
  if (IsWallDown(tables, idOperations)) {
    // This call bypasses the queue, so an exception goes straight to the waiting caller.
    if (callback.IsAlive()) callback();
    return;
  }
  const int64_t order = tables.nextOrder++;
  tables.WaitingWalls.emplace(order, Wall{{idOperations.begin(), idOperations.end()}, callback});
  for (int32_t id : idOperations) {
    auto& walls = tables.AnimToWallBij[id];
    // New orders are the largest so far, so each list stays ascending. For the list 5, 5 the
    // second pass finds its own order at the back and adds nothing.
    if (walls.empty() || walls.back() != order) walls.push_back(order);
  }
}

void Wallen::AbortListenWall(const WaitCallback& callbackToRemove, std::span<const int32_t> idOperations) {
  Tables& tables = State();
  for (auto wall = tables.WaitingWalls.begin(); wall != tables.WaitingWalls.end(); ++wall) {
    if (wall->second.callback == callbackToRemove &&
        std::ranges::equal(wall->second.operations, idOperations)) {
      Forget(tables, wall);
      // Forget has erased the element the iterator points to, so the loop must not advance.
      return;
    }
  }
}

std::vector<int32_t> Wallen::GetActiveOperations() {
  const auto& active = State().ActiveAnimations;
  return std::vector<int32_t>(active.begin(), active.end());
}

std::vector<std::vector<int32_t>> Wallen::GetListenedWalls() {
  std::vector<std::vector<int32_t>> walls;
  for (const auto& [order, wall] : State().WaitingWalls) walls.push_back(wall.operations);
  return walls;
}

}  // namespace Morvane::Library
