/*
 * Releases waiting callbacks once the declared animations they depend on have stopped. Settings
 * gathers ids and walls in tables of its own, and Apply puts them in force; only then can starts,
 * ends and waits name them. A wait calls back at once when nothing holds it, or else is stored
 * under its animation or wall id. AnimationEnded collects what it releases, settles the shared
 * tables and then runs the callbacks.
 */
#include "foundation/waller/waller.h"

#include <algorithm>
#include <exception>
#include <string>

#include "host/errors/exceptions.h"
#include "foundation/waller/run_callbacks.h"

namespace Morvane::Library {

Waller::Tables& Waller::State() {
  static Tables tables;
  return tables;
}

void Waller::CheckAnimationId(int32_t idAnimation) {
  if (!State().totalAnimations.contains(idAnimation)) {
    throw System::ArgumentException("Animation '" + std::to_string(idAnimation) + "' not declared");
  }
}

void Waller::CheckWallId(int32_t idWall) {
  if (!State().wallStructures.contains(idWall)) {
    throw System::ArgumentException("Wall '" + std::to_string(idWall) + "' not declared");
  }
}

void Waller::CheckCallback(const WaitCallback& callback) {
  if (!callback) throw System::ArgumentException("The callback can not be null");
}

// The lookup with at() needs a declared id: WaitForWall checks it first, and ids from
// animToWallsBijector were entered together with their wall. A wall without animations is never
// erected.
bool Waller::IsWallErected(const Tables& tables, int32_t idWall) {
  const auto& animations = tables.wallStructures.at(idWall);
  return std::any_of(animations.begin(), animations.end(),
                     [&](int32_t id) { return tables.activeAnimations.contains(id); });
}

// The linear search keeps the order of adding, and a callback that waits twice in one set is
// called once.
void Waller::AddCallback(CallbackSet& set, const WaitCallback& callback) {
  if (std::find(set.begin(), set.end(), callback) == set.end()) set.push_back(callback);
}

// Removing a callback that is not waiting does nothing. Emptied sets are erased, so the table
// holds only ids somebody waits for.
void Waller::RemoveCallback(std::unordered_map<int32_t, CallbackSet>& table, int32_t id, const WaitCallback& callback) {
  const auto entry = table.find(id);
  if (entry == table.end()) return;
  std::erase(entry->second, callback);
  if (entry->second.empty()) table.erase(entry);
}

void Waller::AnimationStarted(int32_t idAnimation) {
  CheckAnimationId(idAnimation);
  State().activeAnimations.insert(idAnimation);
}

void Waller::AnimationEnded(int32_t idAnimation) {
  CheckAnimationId(idAnimation);
  Tables& tables = State();
  // Must come before the wall checks below, which would otherwise still see this animation
  // running.
  tables.activeAnimations.erase(idAnimation);

  // Every table change happens before the first callback runs, so a callback that waits
  // again on this id runs at once.
  CallbackSet released;
  // Callbacks waiting on the animation itself go first, followed by those of its walls in the
  // order the walls were added.
  if (const auto thin = tables.thinWallCallbacks.find(idAnimation); thin != tables.thinWallCallbacks.end()) {
    released = std::move(thin->second);
    tables.thinWallCallbacks.erase(thin);
  }
  if (const auto walls = tables.animToWallsBijector.find(idAnimation); walls != tables.animToWallsBijector.end()) {
    for (int32_t idWall : walls->second) {
      const auto waiting = tables.wallCallbacks.find(idWall);
      // With a wall of animations 1 and 2, the end of 1 keeps its callbacks stored as long as 2
      // runs.
      if (waiting == tables.wallCallbacks.end() || IsWallErected(tables, idWall)) continue;
      // A callback waiting on both the animation and one of its walls is merged here and runs
      // once.
      for (const WaitCallback& callback : waiting->second) AddCallback(released, callback);
      tables.wallCallbacks.erase(waiting);
    }
  }
  // The list is local, so a callback may end further animations without disturbing this loop. The
  // Kill methods edit only the tables and no longer reach a callback that is already in this list.
  RunCallbacks(released, "Waller");
}

void Waller::WaitForThinWall(int32_t idAnimation, const WaitCallback& onComplete) {
  CheckAnimationId(idAnimation);
  CheckCallback(onComplete);
  Tables& tables = State();
  if (tables.activeAnimations.contains(idAnimation)) {
    AddCallback(tables.thinWallCallbacks[idAnimation], onComplete);
  } else if (onComplete.IsAlive()) {
    onComplete();
  }
}

void Waller::WaitForWall(int32_t idWall, const WaitCallback& onComplete) {
  CheckWallId(idWall);
  CheckCallback(onComplete);
  Tables& tables = State();
  if (IsWallErected(tables, idWall)) {
    AddCallback(tables.wallCallbacks[idWall], onComplete);
  } else if (onComplete.IsAlive()) {
    onComplete();
  }
}

// Withdrawing is harmless when the callback has already run or never waited, but the id must still
// be declared.
void Waller::KillThinWallCall(int32_t idAnimation, const WaitCallback& callbackToRemove) {
  CheckAnimationId(idAnimation);
  CheckCallback(callbackToRemove);
  RemoveCallback(State().thinWallCallbacks, idAnimation, callbackToRemove);
}

void Waller::KillWallCall(int32_t idWall, const WaitCallback& callbackToRemove) {
  CheckWallId(idWall);
  CheckCallback(callbackToRemove);
  RemoveCallback(State().wallCallbacks, idWall, callbackToRemove);
}

std::vector<int32_t> Waller::GetErectedThinWalls() {
  const auto& active = State().activeAnimations;
  return std::vector<int32_t>(active.begin(), active.end());
}

// Goes from the running animations to their walls, so idle walls never come up. The order follows
// an unordered set and must not be relied on.
std::vector<int32_t> Waller::GetErectedWalls() {
  const Tables& tables = State();
  std::vector<int32_t> walls;
  for (int32_t idAnimation : tables.activeAnimations) {
    const auto entry = tables.animToWallsBijector.find(idAnimation);
    if (entry == tables.animToWallsBijector.end()) continue;
    for (int32_t idWall : entry->second) {
      // Two running animations may share a wall, which is listed once.
      if (std::find(walls.begin(), walls.end(), idWall) == walls.end()) walls.push_back(idWall);
    }
  }
  return walls;
}

// Unlike the start and end calls, this accepts an undeclared id and answers false.
bool Waller::IsAnimationRunning(int32_t idAnimation) { return State().activeAnimations.contains(idAnimation); }

// Changes only the pending tables; repeated ids collapse in the set. Animations must be declared
// before AddWall names them.
Waller::Settings& Waller::Settings::DeclareAnimations(std::span<const int32_t> animations) {
  tables_.totalAnimations.insert(animations.begin(), animations.end());
  return *this;
}

Waller::Settings& Waller::Settings::AddWall(int32_t idWall, std::span<const int32_t> idAnimations) {
  // Both checks come before the first insertion, so a rejected wall leaves the settings as they
  // were.
  if (tables_.wallStructures.contains(idWall)) {
    throw System::ArgumentException("Wall '" + std::to_string(idWall) + "' already added");
  }
  for (int32_t id : idAnimations) {
    if (!tables_.totalAnimations.contains(id)) {
      throw System::ArgumentException("Wrong animation set. The set contains not delcared animations");
    }
  }
  tables_.wallStructures[idWall].insert(idAnimations.begin(), idAnimations.end());
  // Walks the stored set instead of the argument, so an animation listed twice gets this wall only
  // once in its index entry.
  for (int32_t id : tables_.wallStructures[idWall]) tables_.animToWallsBijector[id].push_back(idWall);
  return *this;
}

void Waller::Settings::Apply() {
  tables_.activeAnimations.clear();
  tables_.thinWallCallbacks.clear();
  tables_.wallCallbacks.clear();
  State() = std::move(tables_);
  // Moved-from containers hold unspecified contents, so a fresh value leaves this object empty for
  // reuse. Applying again without new declarations would leave Waller with no declared ids.
  tables_ = Tables{};
}

}  // namespace Morvane::Library
