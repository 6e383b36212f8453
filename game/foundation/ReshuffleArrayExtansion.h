#pragma once
// Shuffles a list in place (every order equally likely) and then runs an action.

#include <functional>
#include <utility>
#include <vector>

#include "engine/core/Random.h"

class ReshuffleArrayExtansion {
 public:
  /// Swaps each element i with one drawn from [i, n), then calls `action`.
  template <class T>
  static void Reshuffle(std::vector<T>& array, const std::function<void()>& action = {}) {
    const int n = static_cast<int>(array.size());
    for (int i = 0; i < n; ++i)
      std::swap(array[i], array[engine::Random::Range(i, n)]);
    if (action) action();
  }
};
