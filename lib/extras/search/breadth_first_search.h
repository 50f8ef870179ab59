/*
 * Searches a graph breadth first, one level per call or all at once, with user functions supplying
 * the neighbours and filtering them. Elements wait in one queue per level; processing a level
 * drains its queue and puts accepted neighbours into the next one. The searched and waiting sets
 * keep an element from being queued twice, while the search map remembers where each was reached
 * from. The first step only queues the source, so a caller stepping by hand needs one extra call
 * before any element is processed.
 */
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "host/errors/exceptions.h"
#include "host/log/log.h"
#include "host/schedule/routine.h"
#include "host/util/event.h"

namespace Morvane::Library::Collections {

// Walks a graph given by a neighbour function level by level from a source, under rules
// that decide which neighbours are searched, how deep, and where an action applies. The
// search reports where the action applies; running the routine it returns is the
// caller's business.
template <class T, class Hash = std::hash<T>>
class BreadthFirstSearch {
 public:
  using Adjacent = std::function<std::vector<T>(const T&)>;
  using ShouldSearch = std::function<bool(const T& source, const T& current, const T& adjacent)>;
  using ShouldDoOnCurrent = std::function<bool(const T& source, const T& current)>;
  using DoOnCurrent = std::function<host::Routine(const T& source, const T& current)>;
  using ElementEvent = host::Event<BreadthFirstSearch&, const T&>;

  BreadthFirstSearch(T sourceElement, Adjacent getAdjacentElements, ShouldSearch shouldSearch,
                     ShouldDoOnCurrent shouldDoOnCurrent, DoOnCurrent doOnCurrent, int searchLevels)
      : sourceElement_(std::move(sourceElement)),
        getAdjacentElements_(std::move(getAdjacentElements)),
        shouldExecuteOnElement_(std::move(shouldDoOnCurrent)),
        executeOnElement_(std::move(doOnCurrent)),
        searchLevels_(searchLevels) {
    if (shouldSearch) shouldSearchElement_.push_back(std::move(shouldSearch));
    // The null check is compiled only for element types that can be compared with nullptr. It logs
    // and carries on; construction still succeeds.
    if constexpr (requires { sourceElement_ == nullptr; }) {
      if (sourceElement_ == nullptr) host::Log::Error("Created a breadth first search algorithm with no start element");
    }
  }

  ElementEvent& OnEnqueued() { return onEnqueued_; }
  ElementEvent& OnDequeued() { return onDequeued_; }

  // Rules are combined with "and", in the order added: one refusal keeps the neighbour out.
  void AddShouldSearchRule(ShouldSearch rule) { shouldSearchElement_.push_back(std::move(rule)); }

  const T& SourceElement() const { return sourceElement_; }
  bool StartedExecution() const { return currentLevel_ >= 0; }
  const std::unordered_map<T, T, Hash>& SearchMap() const { return searchMap_; }
  int CurrentLevel() const { return currentLevel_; }

  int ElementsToSearch() const {
    if (!StartedExecution()) {
      throw System::InvalidOperationException("Elements to search was queried before the BFS was executed.");
    }
    size_t waiting = 0;
    // Counts from the current level upwards, so in the middle of a level it covers both the rest
    // of that level and the neighbours already queued for the next.
    for (auto level = levelElementMap_.lower_bound(currentLevel_); level != levelElementMap_.end(); ++level) {
      waiting += level->second.size();
    }
    return static_cast<int>(waiting);
  }

  // Also true before the first step, so a loop that runs while this is false would never start;
  // Execute tests the level itself for that reason.
  bool DoneSearching() const { return !StartedExecution() || ElementsToSearch() == 0; }

  void Execute() {
    while (currentLevel_ == -1 || ElementsToSearch() > 0) ExecuteNewLevel();
  }

  // Processes one level; true when the action applies to at least one of its elements.
  bool ExecuteNewLevel() {
    if (currentLevel_ == -1) {
      // Enqueue files under currentLevel_ + 1, so the source lands in level 0 only because the
      // level is still -1 here. It is recorded as its own predecessor.
      Enqueue(sourceElement_, sourceElement_);
      currentLevel_ = 0;
      return false;
    }
    bool applied = false;
    // The reference stays valid while neighbours are queued, since inserting another key into a
    // std::map does not move existing entries.
    auto& queue = levelElementMap_[currentLevel_];
    while (!queue.empty()) {
      T element = std::move(queue.front());
      queue.pop_front();
      waiting_.erase(element);
      onDequeued_.Raise(*this, element);
      // Marked before its neighbours are examined, so an element adjacent to itself is not queued
      // again.
      searchedElements_.insert(element);
      // The predicate is asked about the source as well, but the source never makes the result
      // true.
      if (shouldExecuteOnElement_ && executeOnElement_ && shouldExecuteOnElement_(sourceElement_, element) &&
          !(element == sourceElement_)) {
        applied = true;
      }
      AddNeighbours(element);
    }
    ++currentLevel_;
    return applied;
  }

 private:
  void AddNeighbours(const T& element) {
    // With no rule at all nothing is expanded, so the search ends at the source.
    if (!getAdjacentElements_ || shouldSearchElement_.empty()) return;
    for (const T& adjacent : getAdjacentElements_(element)) {
      if (searchedElements_.count(adjacent) != 0 || waiting_.count(adjacent) != 0) continue;
      // A negative limit means no limit. Otherwise elements up to level searchLevels_ are
      // expanded, so a limit of 1 still reaches elements on level 2. A refused neighbour is not
      // remembered and may be accepted later from another element.
      bool allowed = searchLevels_ < 0 || searchLevels_ >= currentLevel_;
      for (const ShouldSearch& rule : shouldSearchElement_) {
        if (!allowed) break;
        allowed = rule(sourceElement_, element, adjacent);
      }
      if (allowed) Enqueue(adjacent, element);
    }
  }

  void Enqueue(const T& element, const T& from) {
    levelElementMap_[currentLevel_ + 1].push_back(element);
    waiting_.insert(element);
    onEnqueued_.Raise(*this, element);
    // Following the entries from a found element leads back to the source, which maps to itself.
    // The entry is written after the event, so OnEnqueued handlers do not see it yet.
    searchMap_[element] = from;
  }

  std::unordered_set<T, Hash> searchedElements_;
  std::unordered_set<T, Hash> waiting_;  // every element sitting in some level queue
  std::map<int, std::deque<T>> levelElementMap_;
  std::unordered_map<T, T, Hash> searchMap_;
  int currentLevel_ = -1;
  T sourceElement_;
  Adjacent getAdjacentElements_;
  std::vector<ShouldSearch> shouldSearchElement_;
  ShouldDoOnCurrent shouldExecuteOnElement_;
  DoOnCurrent executeOnElement_;
  int searchLevels_;
  ElementEvent onEnqueued_;
  ElementEvent onDequeued_;
};

}  // namespace Morvane::Library::Collections
