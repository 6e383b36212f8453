#pragma once
// Random picks among a few choices that never give the same index twice in a row, each choice
// with an optional weight. Draws come from engine::Random, the game's one seeded generator.

#include <vector>

namespace engine {

/// Returns an index drawn by weight (weights below 0 count as 0), never `exclude`; -1 when no
/// index other than `exclude` has a weight above 0.
int PickWeighted(const std::vector<float>& weights, int exclude = -1);

class NoRepeatPicker {
 public:
  NoRepeatPicker() = default;
  /// Makes a picker over `count` equally likely choices.
  explicit NoRepeatPicker(int count) { SetCount(count); }
  /// Makes a picker over one choice per weight.
  explicit NoRepeatPicker(std::vector<float> weights) { SetWeights(std::move(weights)); }

  /// Sets `count` equally likely choices and forgets the previous pick.
  void SetCount(int count);
  /// Sets one choice per weight and forgets the previous pick.
  void SetWeights(std::vector<float> weights);
  int count() const { return count_; }

  /// Returns an index in [0, count) other than the previous pick (with two choices or more);
  /// 0 with one choice, -1 with none. With two or more choices and weight left only on the
  /// previous pick, the others are drawn as equally likely.
  int Next();
  /// The previous pick, -1 before the first.
  int last() const { return last_; }
  /// Makes `index` count as the previous pick (-1: none).
  void SetLast(int index) { last_ = index; }

 private:
  int count_ = 0;
  std::vector<float> weights_;  // empty: all choices equally likely
  int last_ = -1;
};

}  // namespace engine
