#include "engine/util/NoRepeatPicker.h"

#include <algorithm>

#include "engine/core/Random.h"

namespace engine {

int PickWeighted(const std::vector<float>& weights, int exclude) {
  double total = 0;
  int lastPickable = -1;
  for (int i = 0; i < static_cast<int>(weights.size()); ++i) {
    if (i == exclude || !(weights[i] > 0)) continue;
    total += weights[i];
    lastPickable = i;
  }
  if (lastPickable < 0) return -1;
  // Random::Value includes 1, so a draw at the very top falls to the last pickable index.
  const double r = static_cast<double>(Random::Value()) * total;
  double upTo = 0;
  for (int i = 0; i < lastPickable; ++i) {
    if (i == exclude || !(weights[i] > 0)) continue;
    upTo += weights[i];
    if (r < upTo) return i;
  }
  return lastPickable;
}

void NoRepeatPicker::SetCount(int count) {
  count_ = std::max(count, 0);
  weights_.clear();
  last_ = -1;
}

void NoRepeatPicker::SetWeights(std::vector<float> weights) {
  count_ = static_cast<int>(weights.size());
  weights_ = std::move(weights);
  last_ = -1;
}

int NoRepeatPicker::Next() {
  if (count_ <= 0) return -1;
  if (count_ == 1) return last_ = 0;
  const bool hasLast = last_ >= 0 && last_ < count_;
  int pick = -1;
  if (!weights_.empty()) pick = PickWeighted(weights_, hasLast ? last_ : -1);
  if (pick < 0) {
    // Equal odds: draw among the others and step over the previous pick.
    pick = Random::Range(0, hasLast ? count_ - 1 : count_);
    if (hasLast && pick >= last_) ++pick;
  }
  return last_ = pick;
}

}  // namespace engine
