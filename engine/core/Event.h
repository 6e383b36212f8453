#pragma once
// Events with listeners. Scene bindings (button presses, tween arrivals, animation events,
// pool notices, contact relays) are AddListener calls in the scene builders.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

using ListenerToken = uint64_t;

template <class... Args>
class Event {
 public:
  using Listener = std::function<void(Args...)>;

  /// Adds a listener; returns the token that removes it.
  ListenerToken AddListener(Listener fn) {
    listeners_.push_back({++lastToken_, std::make_shared<Listener>(std::move(fn))});
    return lastToken_;
  }
  /// Removes one listener; safe from inside Invoke, even the listener removing itself.
  void RemoveListener(ListenerToken token) {
    for (auto& l : listeners_)
      if (l.token == token) {
        l.token = 0;
        removed_ = true;
      }
    if (depth_ == 0) Compact();
  }
  /// Removes every listener.
  void RemoveAllListeners() {
    for (auto& l : listeners_)
      l.token = 0;
    removed_ = true;
    if (depth_ == 0) Compact();
  }
  /// Calls the listeners present when the call began, in the order they were added.
  void Invoke(Args... args) {
    ++depth_;
    const size_t n = listeners_.size();
    for (size_t i = 0; i < n; ++i) {
      if (listeners_[i].token == 0) continue;
      // Held while it runs: the listener may remove itself, or add others (which may move the
      // list). Sharing it copies no captures, so a call allocates nothing.
      const std::shared_ptr<Listener> fn = listeners_[i].fn;
      (*fn)(args...);
    }
    --depth_;
    if (depth_ == 0 && removed_) Compact();
  }
  size_t listenerCount() const {
    size_t n = 0;
    for (auto& l : listeners_)
      n += l.token != 0;
    return n;
  }

 private:
  struct Entry {
    ListenerToken token;
    std::shared_ptr<Listener> fn;
  };
  void Compact() {
    std::erase_if(listeners_, [](const Entry& e) { return e.token == 0; });
    removed_ = false;
  }
  std::vector<Entry> listeners_;
  ListenerToken lastToken_ = 0;
  int depth_ = 0;
  bool removed_ = false;
};

}  // namespace engine
