#pragma once
// The one road by which every local service answers: a queue of calls delivered on the main
// thread at the start of a frame (the engine's service-answers step, after input), after a delay of
// real time. An answer is never delivered inside the call that posted it, and never in the frame it
// was posted from: what a phone's services do, and what the game's handlers are written for.

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Engine.h"

namespace sdk {

class Dispatcher : public engine::Service {
 public:
  Dispatcher();
  ~Dispatcher() override;

  /// Queues fn for a later frame, once `delay` real seconds have passed (0: the next frame).
  static void Post(double delay, std::function<void()> fn);
  /// Returns the number of answers queued and not yet delivered.
  static size_t Pending();

 private:
  struct Item {
    double due;
    uint64_t round;  // delivery round in which it was posted
    uint64_t seq;
    std::function<void()> fn;
  };
  void Deliver();

  std::vector<Item> items_;
  engine::ListenerToken token_ = 0;
  engine::Engine* engine_ = nullptr;
  uint64_t round_ = 0;
  uint64_t seq_ = 0;
};

}  // namespace sdk
