#pragma once
// The routine and delayed-call scheduler of the engine (used through Component's API).
// Waiting entries sit in heaps by due time, so thousands of pending routines and calls cost
// nothing until they are due, and the steady state allocates nothing per frame.

#include <coroutine>
#include <functional>
#include <memory>
#include <queue>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Routine.h"

namespace engine {

class Component;

class Scheduler {
 public:
  Scheduler();
  ~Scheduler();

  // Routines.
  RoutineHandle Start(Component& owner, std::string_view name, Routine routine);
  void Stop(RoutineHandle h);
  void StopByName(const Component& owner, std::string_view name);
  void StopAll(const Component& owner);
  /// Counts the owner's running routines under a name (every one for an empty name).
  int Count(const Component& owner, std::string_view name) const;
  void Suspend(std::coroutine_handle<> leaf, WaitKind kind, double amount,
               std::function<bool()> pred);

  // Delayed calls (game time).
  void Call(Component& owner, std::string_view name, double first, double period,
            std::function<void()> fn);
  /// Cancels the owner's calls under a name, or all of them when `name` is null.
  void Cancel(const Component& owner, const std::string_view* name);
  bool IsCalling(const Component& owner, std::string_view name) const;

  // Frame phases.
  /// Sets the clocks that new waits and calls count from.
  void SetNow(double gameTime, double realTime, int64_t frame);
  void RunDueCalls(double gameTime);
  void RunDueRoutines(double gameTime, double realTime, int64_t frame);
  void RunFixedStepRoutines();
  void RunEndOfFrameRoutines();
  /// Drops every entry (engine shutdown).
  void Clear();

  size_t pendingRoutines() const;
  size_t pendingCalls() const;

 private:
  struct RoutineEntry;
  struct CallEntry;
  struct HeapItem {
    double due;
    uint32_t slot;
    uint32_t generation;
    bool operator>(const HeapItem& o) const {
      return due > o.due || (due == o.due && slot > o.slot);
    }
  };
  using MinHeap = std::priority_queue<HeapItem, std::vector<HeapItem>, std::greater<HeapItem>>;

  /// A routine's or call's name, held in its record, so that naming one allocates nothing; a
  /// name longer than the record holds is kept once in `longNames_`.
  struct Name {
    static constexpr size_t kHeld = 47;
    char text[kHeld + 1] = {};
    uint8_t size = 0;
    const std::string* longer = nullptr;
    std::string_view view() const {
      return longer ? std::string_view(*longer) : std::string_view(text, size);
    }
  };
  void SetName(Name& held, std::string_view name);
  void Resume(uint32_t slot);
  void ResumeItems(std::vector<HeapItem>& items);
  void File(uint32_t slot);
  void Finish(uint32_t slot);
  bool OwnerGone(const RoutineEntry& e) const;

  std::vector<RoutineEntry> routines_;
  std::vector<uint32_t> freeRoutines_;
  MinHeap gameWaits_, realWaits_, frameWaits_;
  std::vector<HeapItem> predicateWaits_, fixedWaits_, endWaits_, scratch_, scratch2_;
  int32_t current_ = -1;  // slot of the routine running now
  uint32_t nextGeneration_ = 1;
  double nowGame_ = 0, nowReal_ = 0;
  int64_t nowFrame_ = 0;

  static constexpr size_t kRoomFor = 1024;  // pending routines and calls made room for at once
  std::set<std::string, std::less<>> longNames_;

  std::vector<CallEntry> calls_;
  std::vector<uint32_t> freeCalls_;
  MinHeap callHeap_;
  std::vector<HeapItem> dueCalls_;
};

}  // namespace engine
