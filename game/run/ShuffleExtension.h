#pragma once
// The cheap shuffle of the valley path, the stampede's free lanes and the bird flock: a given
// number of swaps of the first element with a random other one. Not a uniform permutation.

#include <array>
#include <cstddef>
#include <utility>
#include <vector>

#include "engine/core/Random.h"

class ShuffleExtension {
 public:
  /// Swaps element 0 with one drawn from [1, n), `shuffleAccuracy` times. Lists of fewer than
  /// two elements are left as they are.
  template <class T>
  static void Shuffle(std::vector<T>& list, int shuffleAccuracy) {
    SwapFirst(list.data(), list.size(), shuffleAccuracy);
  }
  template <class T, std::size_t N>
  static void Shuffle(std::array<T, N>& array, int shuffleAccuracy) {
    SwapFirst(array.data(), N, shuffleAccuracy);
  }

 private:
  template <class T>
  static void SwapFirst(T* items, std::size_t count, int shuffleAccuracy) {
    if (count < 2) return;
    const int n = static_cast<int>(count);
    for (int i = 0; i < shuffleAccuracy; ++i)
      std::swap(items[0], items[engine::Random::Range(1, n)]);
  }
};
