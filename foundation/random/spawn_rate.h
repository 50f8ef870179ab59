#pragma once

#include <functional>
#include <utility>

namespace Morvane::Library::Random {

// A weighted entry: the element and its relative weight (zero or more; weights need not
// add up to anything).
template <class T>
struct SpawnRate {
  SpawnRate() = default;
  SpawnRate(T element, float rate) : Element(std::move(element)), Rate(rate) {}

  T Element{};
  float Rate = 0.0f;
};

// A weighted entry that is only taken when its element passes its own test.
template <class T>
struct ConditionalSpawnRate : SpawnRate<T> {
  ConditionalSpawnRate() = default;
  ConditionalSpawnRate(T element, float rate, std::function<bool(const T&)> condition)
      : SpawnRate<T>(std::move(element), rate), Condition(std::move(condition)) {}
  // Takes the element and rate of an existing entry.
  ConditionalSpawnRate(const SpawnRate<T>& spawnRate, std::function<bool(const T&)> condition)
      : SpawnRate<T>(spawnRate), Condition(std::move(condition)) {}

  std::function<bool(const T&)> Condition;
};

}  // namespace Morvane::Library::Random
