#pragma once

#include <cstdint>
#include <span>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "foundation/waller/callback.h"

namespace Morvane::Library {

// Holds flows until declared animations have ended. Each declared animation is a thin
// wall, erected while it runs; a wall is a declared set of animations, erected while any
// of them runs. Marks are not counted: one end ends an animation however often it was
// started. Every misuse (an undeclared id, no callback) throws System::ArgumentException
// before any table changes.
class Waller {
 public:
  class Settings;

  static void AnimationStarted(int32_t idAnimation);
  static void AnimationEnded(int32_t idAnimation);
  static void WaitForThinWall(int32_t idAnimation, const WaitCallback& onComplete);
  static void WaitForWall(int32_t idWall, const WaitCallback& onComplete);
  static void KillThinWallCall(int32_t idAnimation, const WaitCallback& callbackToRemove);
  static void KillWallCall(int32_t idWall, const WaitCallback& callbackToRemove);

  static std::vector<int32_t> GetErectedThinWalls();
  static std::vector<int32_t> GetErectedWalls();
  static bool IsAnimationRunning(int32_t idAnimation);

 private:
  using CallbackSet = std::vector<WaitCallback>;  // in order of adding, each callback once

  struct Tables {
    std::unordered_set<int32_t> totalAnimations;
    std::unordered_set<int32_t> activeAnimations;
    std::unordered_map<int32_t, std::unordered_set<int32_t>> wallStructures;
    std::unordered_map<int32_t, std::vector<int32_t>> animToWallsBijector;  // walls in order of adding
    std::unordered_map<int32_t, CallbackSet> thinWallCallbacks;
    std::unordered_map<int32_t, CallbackSet> wallCallbacks;
  };

  static Tables& State();
  static bool IsWallErected(const Tables& tables, int32_t idWall);
  static void CheckAnimationId(int32_t idAnimation);
  static void CheckWallId(int32_t idWall);
  static void CheckCallback(const WaitCallback& callback);
  static void AddCallback(CallbackSet& set, const WaitCallback& callback);
  static void RemoveCallback(std::unordered_map<int32_t, CallbackSet>& table, int32_t id, const WaitCallback& callback);
};

// Builds the declared animations and walls and hands them to Waller in one step.
class Waller::Settings {
 public:
  Settings& DeclareAnimations(std::span<const int32_t> animations);
  Settings& DeclareAnimations(std::initializer_list<int32_t> animations) {
    return DeclareAnimations(std::span<const int32_t>(animations.begin(), animations.size()));
  }
  Settings& AddWall(int32_t idWall, std::span<const int32_t> idAnimations);
  Settings& AddWall(int32_t idWall, std::initializer_list<int32_t> idAnimations) {
    return AddWall(idWall, std::span<const int32_t>(idAnimations.begin(), idAnimations.size()));
  }
  // Replaces everything Waller held: running marks and waiting callbacks are dropped.
  void Apply();

 private:
  Tables tables_;
};

}  // namespace Morvane::Library
