/*
 * Keeps posted calls in one queue and runs those that are due whenever the engine raises its
 * service-answers event. Post stamps each call with its due time, the current round and a running
 * number, and Deliver selects and orders by these stamps.
 */
#include "sdk/Dispatcher.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace sdk {

Dispatcher::Dispatcher() : engine_(&engine::Engine::Current()) {
  token_ = engine_->onServiceAnswers.AddListener([this] { Deliver(); });
}

Dispatcher::~Dispatcher() {
  // The token belongs to engine_, so it is only given back while that same engine is the current
  // one.
  if (engine::Engine::Exists() && &engine::Engine::Current() == engine_)
    engine_->onServiceAnswers.RemoveListener(token_);
}

void Dispatcher::Post(double delay, std::function<void()> fn) {
  if (!engine::Engine::Exists()) {
    engine::LogError("[sdk] An answer was posted without a running engine; it is dropped.");
    return;
  }
  Dispatcher& d = engine::Engine::Current().Service<Dispatcher>();
  const double due = engine::Time::realtimeSinceStartup() + std::max(0.0, delay);
  d.items_.push_back({due, d.round_, ++d.seq_, std::move(fn)});
}

size_t Dispatcher::Pending() {
  if (!engine::Engine::Exists()) return 0;
  auto* d = engine::Engine::Current().FindService<Dispatcher>();
  return d ? d->items_.size() : 0;
}

void Dispatcher::Deliver() {
  ++round_;
  const double now = engine::Time::realtimeSinceStartup();
  auto firstDue = std::stable_partition(items_.begin(), items_.end(), [&](const Item& item) {
    return item.round >= round_ || item.due > now + 1e-9;
  });
  // Due calls leave items_ before any runs, because a call may Post and so grow the vector.
  std::vector<Item> due(std::make_move_iterator(firstDue), std::make_move_iterator(items_.end()));
  items_.erase(firstDue, items_.end());
  std::sort(due.begin(), due.end(), [](const Item& a, const Item& b) {
    return a.due != b.due ? a.due < b.due : a.seq < b.seq;
  });
  // Answers posted while these run carry this round and wait for the next frame.
  for (auto& item : due)
    item.fn();
}

}  // namespace sdk
